#pragma once
// The SQLite file behind a preference store.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// How the writer and the background checkpointer use the file.
struct PrefsCheckpointOptions {
  // The writer thread commits at most this often; the first change after a quiet spell goes at
  // once. Keeps a change's way to the file well inside 50 ms, and far fewer commits than frames.
  std::chrono::milliseconds commitInterval{20};
  // WAL size in pages (4 KiB) that wakes the checkpointer at once.
  int walPages = 512;
  // Otherwise it checkpoints whatever was committed after this long. Each round costs three
  // syncs, so rounds are kept rare.
  std::chrono::milliseconds interval{5000};
  // WAL size at which the writer checkpoints itself (see Commit).
  int walPagesLimit = 2048;
  // How long a commit waits for a lock held by the checkpointer's short write (one fsync) or by
  // another process before it fails and is retried. Only the writer thread waits.
  std::chrono::milliseconds busyTimeout{2000};
};

// What an open gave: a writable file, a file that can only be read, or nothing (memory only).
enum class PrefsOpenMode { Writable, ReadOnly, Memory };

// Table prefs(key TEXT PRIMARY KEY, type TEXT, value) in WAL mode with synchronous=NORMAL, so a
// commit is a write to the log with no sync and survives a killed process once it returns.
// SQLite's automatic checkpoint is off: it would stall a commit for milliseconds. A thread with
// its own connection runs passive checkpoints instead, which never block the writer. When the
// whole log has been copied, the next write starts it over and SQLite syncs its header then (so
// a power cut cannot mix old and new frames); the checkpointer makes that write itself, so the
// sync is not a commit's. If commits come so fast that the background never copies the whole
// log, the writer checkpoints itself past walPagesLimit, so the log stays bounded. The log file
// is not cut back when it restarts (truncating it costs ~10 ms); it goes when the store closes.
// A file that is not a usable preference database (not SQLite, damaged, another schema) is
// renamed to "<file>.corrupt-<n>" with an error line and replaced by a new database holding
// every entry that could still be read from it (see SalvagePrefs). A file that can be read but
// not written (a read-only file or folder) is read and left alone: the store shows its entries
// and keeps changes in memory, with a warning. An empty file is a new database (logged).
// Commit runs on the writer thread only (the checkpointer has its own connection).
class PrefsDatabase {
 public:
  // Opens or creates the file and loads its entries into `entries`. nullptr (logged) when no
  // database can be written there: `mode` then says whether the entries were read (ReadOnly) or
  // the store runs in memory from nothing (Memory).
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& path,
                                             const PrefsCheckpointOptions& options, PrefMap& entries,
                                             PrefsOpenMode& mode);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Applies the changes (after removing every key when clearAll) in one transaction. False
  // (logged) when it failed; the file then holds none of them.
  bool Commit(bool clearAll, const PrefChanges& changes);

  const std::filesystem::path& Path() const { return path; }
  // Checkpoints completed by the background thread so far.
  int CheckpointCount() const;
  // The background has copied every commit so far into the database file.
  bool LogCopiedBack() const;
  // Checkpoints the writer had to run itself (see walPagesLimit).
  int WriterCheckpointCount() const { return writerCheckpoints.load(std::memory_order_relaxed); }

 private:
  class Checkpointer;
  enum class OpenResult { Ok, Unusable, Failed, ReadOnly };

  PrefsDatabase(std::filesystem::path path, const PrefsCheckpointOptions& options);
  OpenResult TryOpen(PrefMap& entries, std::string& reason);
  OpenResult CheckSchema(std::string& reason, bool& empty);
  OpenResult Classify(int sqliteCode) const;
  bool Load(PrefMap& entries);
  bool CanWrite() const;
  bool LoadReadOnly(PrefMap& entries, std::string& reason);
  bool LoadFrom(sqlite3* connection, PrefMap& entries, std::string& reason);
  bool Restore(const PrefMap& salvaged);
  bool SetAside(const std::string& reason, std::size_t salvaged);
  void CloseConnection();
  bool Exec(const char* sql);
  static int OnCommit(void* self, sqlite3* db, const char* name, int walPages);
  std::string ErrorText() const;

  std::filesystem::path path;
  PrefsCheckpointOptions options;
  sqlite3* db = nullptr;
  sqlite3_stmt* beginStmt = nullptr;
  sqlite3_stmt* commitStmt = nullptr;
  sqlite3_stmt* upsertStmt = nullptr;
  sqlite3_stmt* deleteStmt = nullptr;
  sqlite3_stmt* clearStmt = nullptr;
  std::unique_ptr<Checkpointer> checkpointer;
  bool existed = false;  // the file was there before this open
  bool commitFailing = false;
  int walPages = 0;  // log size after the last commit
  int commitBusyMicros = 0;  // options.busyTimeout, for the busy handler
  std::atomic<int> writerCheckpoints{0};
};

}  // namespace platform
