#pragma once
// The SQLite file behind a preference store.
#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/store/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// When the background checkpointer copies the write-ahead log into the database file.
struct PrefsCheckpointOptions {
  // WAL size in pages (4 KiB) that wakes the checkpointer at once.
  int walPages = 512;
  // Otherwise it checkpoints whatever was committed after this long. Each round costs three
  // syncs, so rounds are kept rare.
  std::chrono::milliseconds interval{5000};
  // WAL size at which the writer checkpoints itself (see Commit).
  int walPagesLimit = 2048;
};

// Table prefs(key TEXT PRIMARY KEY, type TEXT, value) in WAL mode with synchronous=NORMAL, so a
// commit is a write to the log with no sync and survives a killed process once it returns.
// SQLite's automatic checkpoint is off: it would stall the committing frame for milliseconds.
// A thread with its own connection runs passive checkpoints instead, which never block the
// writer. When the whole log has been copied, the next write starts it over and SQLite syncs
// its header then (so a power cut cannot mix old and new frames); the checkpointer makes that
// write itself, so the sync is not a frame's. If commits come so fast that the background never
// copies the whole log, the writer checkpoints itself past walPagesLimit, so the log stays
// bounded; at interactive frame rates that does not happen. The log file is not cut back when it
// restarts (truncating it costs the writer ~10 ms); it goes when the store closes.
// A file that is not a usable preference database (not SQLite, damaged, another schema) is
// renamed to "<file>.corrupt-<n>" with an error line and replaced by an empty database.
// Use from one thread (the checkpointer has its own connection).
class PrefsDatabase {
 public:
  // Opens or creates the file and loads its entries into `entries`. nullptr (logged) when no
  // database can be used there: the store then runs in memory.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& path,
                                             const PrefsCheckpointOptions& options, PrefMap& entries);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Applies the changes (after removing every key when clearAll) in one transaction. False
  // (logged) when it failed; the file then holds none of them.
  bool Commit(bool clearAll, const PrefChanges& changes);

  const std::filesystem::path& Path() const { return path; }
  // Checkpoints completed by the background thread so far.
  int CheckpointCount() const;
  // Checkpoints the writer had to run itself (see walPagesLimit).
  int WriterCheckpointCount() const { return writerCheckpoints; }

 private:
  class Checkpointer;
  enum class OpenResult { Ok, Unusable, Failed };

  PrefsDatabase(std::filesystem::path path, const PrefsCheckpointOptions& options);
  OpenResult TryOpen(PrefMap& entries, std::string& reason);
  OpenResult CheckSchema(std::string& reason, bool& empty);
  OpenResult Classify(int sqliteCode) const;
  bool Load(PrefMap& entries);
  bool SetAside(const std::string& reason);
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
  // How long a flush waits for the checkpointer's short write (one fsync, normally long done by
  // the next frame) or for another process, before it fails and retries next frame.
  int frameBusyMicros = 200'000;
  int writerCheckpoints = 0;
};

}  // namespace platform
