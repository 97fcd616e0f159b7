#pragma once
// The engine's current preference store, reachable from anywhere: Prefs::GetInt("MenuState", 0).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/prefs_store.h"

namespace platform {

// Static access to one PrefsStore. Until Open (or after Close) it forwards to a store in memory,
// so code that runs early never finds the store missing. Main thread only.
class Prefs {
 public:
  // Opens the file as the current store (committing the previous one first). True when changes
  // are saved to the file; false when they live in memory only (logged): the file could only be
  // read (IsReadOnly, its entries are there) or not used at all.
  static bool Open(const std::filesystem::path& path);
  // Open on DataFolder::Root() / FileName.
  static bool OpenInDataFolder();
  static constexpr const char* FileName = "prefs.sqlite";
  static void Use(std::unique_ptr<PrefsStore> store);
  // Commits (and waits for it) and closes the current store; an empty in-memory store takes its
  // place.
  static void Close();
  static PrefsStore& Store();

  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static std::vector<std::string> Keys() { return Store().Keys(); }
  static std::string TypeName(std::string_view key) { return Store().TypeName(key); }
  static std::optional<std::string> ValueText(std::string_view key) { return Store().ValueText(key); }
  // The engine calls this at the end of every frame: the frame's changes go to the writer
  // thread, in the file within 50 ms, and the frame never waits for the disk.
  static void EndFrame() { Store().EndFrame(); }
  // Waits until every change so far is in the file. Call it where a change must not be lost to
  // a killed process (a purchase, a claim); the engine does on focus loss and scene changes.
  static bool Flush() { return Store().Flush(); }
  // The saved progress could be read but nothing can be saved this run (a read-only folder).
  static bool IsReadOnly() { return Store().IsReadOnly(); }
};

}  // namespace platform
