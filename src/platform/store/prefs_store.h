#pragma once
// Key-value preferences: int, float and string values by key, kept in a SQLite file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/pref_value.h"
#include "platform/store/prefs_database.h"
#include "platform/store/prefs_writer.h"

namespace platform {

// Reads come from memory and see every change at once. A write changes memory and is queued;
// EndFrame, which the engine calls at the end of every frame, hands the frame's changes to a
// writer thread (PrefsWriter) for the price of a short lock, so no frame waits on the disk. The
// writer commits within commitInterval (20 ms): a change is in the database file, safe from a
// killed process, within 50 ms of the frame that made it. Flush hands over and waits for the
// commit, for the moments that must not lose a change (a purchase, a claim, leaving the game).
// Each key holds one type at a time: a set of another type replaces it, and a get of another
// type gives the default. If the file can only be read, the store shows what it holds and keeps
// changes in memory (IsReadOnly); if it cannot be used at all, the store works in memory only
// (both logged). Main thread only.
class PrefsStore {
 public:
  // Opens or creates the database file (its folder too). Never null.
  static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& path,
                                          const PrefsCheckpointOptions& options = {});
  // A store that keeps nothing on disk.
  static std::unique_ptr<PrefsStore> InMemory();
  // Commits what is still queued and waits for it.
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

  // Hands the queued changes to the writer thread without waiting for the disk.
  void EndFrame();
  // Hands the queued changes over and waits until they are committed. False (logged once) when
  // the file refused them: they stay queued on the writer, which tries again; so does the next
  // flush. True at once for a store that keeps nothing on disk.
  bool Flush();
  // Changes made since the last hand-over.
  std::size_t PendingChanges() const { return pending.size() + (clearAll ? 1 : 0); }
  bool IsPersistent() const { return writer != nullptr; }
  // The file could be read but not written: its entries are shown, changes live in memory.
  bool IsReadOnly() const { return readOnly; }
  // The database file; empty for an in-memory store.
  std::filesystem::path Path() const { return path; }
  // Checkpoints done so far in the background and by the writer (for benchmarks and tests).
  int CheckpointCount() const;
  int WriterCheckpointCount() const;
  // The background has copied every commit so far into the database file (tests wait for it).
  bool LogCopiedBack() const;

 private:
  PrefsStore() = default;
  void Set(std::string_view key, PrefValue value);
  const PrefValue* Find(std::string_view key) const;

  PrefMap values;
  PrefChanges pending;
  bool clearAll = false;
  bool readOnly = false;
  std::filesystem::path path;
  std::uint64_t lastHandover = 0;
  std::unique_ptr<PrefsWriter> writer;
};

}  // namespace platform
