#pragma once
// Key-value preferences: int, float and string values by key, kept in a SQLite file.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/pref_value.h"
#include "platform/store/prefs_database.h"

namespace platform {

// Reads come from memory. A write changes memory at once and is queued; Flush, which the engine
// calls at the end of every frame, commits the frame's changes in one transaction, so a change
// is on disk (safe from a killed process) by the end of the frame that made it. Each key holds
// one type at a time: a set of another type replaces it, and a get of another type gives the
// default. If the file cannot be used at all the store works in memory only (logged).
// Main thread only.
class PrefsStore {
 public:
  // Opens or creates the database file (its folder too). Never null.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& path,
                                          const PrefsCheckpointOptions& options = {});
  // A store that keeps nothing on disk.
  static std::unique_ptr<PrefsStore> InMemory();
  // Commits what is still queued.
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Every key, sorted.
  std::vector<std::string> Keys() const;
  PrefType Type(std::string_view key) const;
  // "int", "float", "string"; "" when absent.
  std::string TypeName(std::string_view key) const { return PrefTypeName(Type(key)); }
  // The value as text: ints in decimal, floats in the shortest text that reads back to the same
  // float ("0.1", "3", "nan"), strings as they are; nullopt when absent.
  std::optional<std::string> ValueText(std::string_view key) const;

  // Commits the queued changes in one transaction. False (logged once) when the file refused
  // them: they stay queued and the next flush tries again.
  bool Flush();
  std::size_t PendingChanges() const { return pending.size() + (clearAll ? 1 : 0); }
  bool IsPersistent() const { return database != nullptr; }
  // The database file; empty for an in-memory store.
  std::filesystem::path Path() const;
  // Checkpoints done so far in the background and by the writer (for benchmarks and tests).
  int CheckpointCount() const;
  int WriterCheckpointCount() const;

 private:
  PrefsStore() = default;
  void Set(std::string_view key, PrefValue value);
  const PrefValue* Find(std::string_view key) const;

  PrefMap values;
  PrefChanges pending;
  bool clearAll = false;
  std::unique_ptr<PrefsDatabase> database;
};

}  // namespace platform
