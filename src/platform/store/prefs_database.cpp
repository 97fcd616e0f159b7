#include "platform/store/prefs_database.h"

#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/store/prefs_salvage.h"
#include "platform/store/prefs_writer.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
// While opening, wait a little for another process that holds the file.
constexpr int kOpenBusyMs = 1000;

// RAII for one prepared statement used during opening.
class Query {
 public:
  Query(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Query() { sqlite3_finalize(stmt); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  // True while there is a row; afterwards Code() is SQLITE_DONE or the error.
  bool Next() {
    if (rc != SQLITE_OK && rc != SQLITE_ROW) return false;
    rc = sqlite3_step(stmt);
    return rc == SQLITE_ROW;
  }
  int Code() const { return rc == SQLITE_ROW ? SQLITE_OK : rc; }
  bool Finished() const { return rc == SQLITE_DONE; }
  std::string Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
  }
  sqlite3_stmt* Stmt() const { return stmt; }

 private:
  sqlite3_stmt* stmt = nullptr;
  int rc = SQLITE_OK;
};

std::optional<PrefValue> ReadValue(sqlite3_stmt* stmt, int column, const std::string& type) {
  const int storage = sqlite3_column_type(stmt, column);
  if (type == "int") {
    if (storage != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue(static_cast<int>(v));
  }
  if (type == "float") {
    // SQLite keeps NaN as NULL.
    if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
    if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
    return PrefValue(static_cast<float>(sqlite3_column_double(stmt, column)));
  }
  if (type == "string") {
    if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) return std::nullopt;
    const auto* bytes = static_cast<const char*>(storage == SQLITE_TEXT
                                                     ? static_cast<const void*>(sqlite3_column_text(stmt, column))
                                                     : sqlite3_column_blob(stmt, column));
    return PrefValue(std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
  }
  return std::nullopt;
}

// The bytes of a regular file; empty when it cannot be read.
std::string ReadWhole(const fs::path& path) {
  std::error_code ec;
  std::string bytes;
  if (!fs::is_regular_file(path, ec)) return bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char buffer[65536];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

// Short sleeps while another connection holds the write lock: SQLite's own busy handler sleeps
// a whole millisecond or more at the first conflict.
int WaitBriefly(void* budgetMicros, int attempt) {
  constexpr int kStepMicros = 50;
  if (attempt * kStepMicros >= *static_cast<int*>(budgetMicros)) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(kStepMicros));
  return 1;
}

}  // namespace

// Copies the write-ahead log into the database file on its own thread and connection, when the
// log has grown past the threshold or the interval has passed with new commits. Passive
// checkpoints take no lock the writer waits for, so commits go on meanwhile.
// Once the whole log is copied, the next write starts it over and SQLite syncs its header then;
// this thread makes that write itself (it rewrites the user_version, a one-page change) so the
// sync is not a commit's. It works right after a commit, when the writer is furthest from its
// next one.
class PrefsDatabase::Checkpointer {
 public:
  Checkpointer(sqlite3* connection, const PrefsCheckpointOptions& options, fs::path path)
      : db(connection), options(options), path(std::move(path)) {
    sqlite3_busy_handler(db, &WaitBriefly, &busyBudgetMicros);
    thread = std::thread([this] { Run(); });
    LetFramesGoFirst(thread);
  }

  ~Checkpointer() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_one();
    thread.join();
    sqlite3_close_v2(db);
  }

  // After each commit, on the writer's thread: must stay cheap (no lock, rarely a wake-up).
  void Committed(int walPages) {
    commits.fetch_add(1, std::memory_order_relaxed);
    if ((walPages >= options.walPages || wakeOnCommit.load(std::memory_order_relaxed)) && !urgent.exchange(true))
      wake.notify_one();
  }

  int Count() const { return completed.load(); }
  bool CaughtUp() const { return coveredCommits.load() == commits.load(); }

 private:
  void Run() {
    std::uint64_t covered = 0;  // commits that the last complete checkpoint copied
    bool reported = false;
    std::unique_lock lock(mutex);
    while (!stop) {
      const bool signalled = wake.wait_for(lock, options.interval, [this] { return stop || urgent.load(); });
      if (stop) break;
      urgent = false;
      if (commits.load() == covered) continue;
      if (!signalled) {
        // Time is up with commits to copy: wait for the next commit unless
        // the game has gone quiet, then nothing collides anyway.
        wakeOnCommit = true;
        wake.wait_for(lock, options.interval, [this] { return stop || urgent.load(); });
        wakeOnCommit = false;
        urgent = false;
        if (stop) break;
      }
      const std::uint64_t seen = commits.load();
      lock.unlock();
      int logFrames = 0, copied = 0;
      const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
      const bool complete = rc == SQLITE_OK && copied >= logFrames;
      if (complete && logFrames > 0 && commits.load() == seen) RestartLog();
      lock.lock();
      if (rc == SQLITE_OK) {
        ++completed;
        if (complete) {
          covered = seen;
          coveredCommits = seen;
        }
        reported = false;
      } else if ((rc & 0xff) != SQLITE_BUSY && !reported) {
        reported = true;
        Log::Error("Prefs: checkpoint of " + path.string() + " failed: " + sqlite3_errmsg(db));
      }
    }
  }

  // A write that changes nothing: the first after a complete checkpoint, it restarts the log.
  // If the writer got there first it restarted the log itself, which is only slower.
  void RestartLog() {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    int version = 0;
    {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int(stmt, 0);
      sqlite3_finalize(stmt);
    }
    const std::string sql = "PRAGMA user_version=" + std::to_string(version);
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }

  sqlite3* db;
  PrefsCheckpointOptions options;
  fs::path path;
  int busyBudgetMicros = 2000;
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::atomic<bool> urgent{false};
  std::atomic<bool> wakeOnCommit{false};
  std::atomic<std::uint64_t> commits{0};
  std::atomic<int> completed{0};
  std::atomic<std::uint64_t> coveredCommits{0};
  std::thread thread;
};

PrefsDatabase::PrefsDatabase(fs::path path, const PrefsCheckpointOptions& options)
    : path(std::move(path)), options(options) {}

PrefsDatabase::~PrefsDatabase() {
  checkpointer.reset();
  // The last connection to close copies the log back and removes it.
  CloseConnection();
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const fs::path& path, const PrefsCheckpointOptions& options,
                                                   PrefMap& entries, PrefsOpenMode& mode) {
  mode = PrefsOpenMode::Memory;
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec)
    Log::Warning("Prefs: " + path.string() + " is empty (0 bytes); starting it as a new preference file");
  std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(path, options));
  PrefMap salvaged;
  for (int attempt = 0; attempt < 2; ++attempt) {
    entries.clear();
    std::string reason;
    const OpenResult result = database->TryOpen(entries, reason);
    if (result == OpenResult::Ok) {
      const bool restored = salvaged.empty() || database->Restore(salvaged);
      for (auto& [key, value] : salvaged) entries.insert_or_assign(key, std::move(value));
      mode = restored ? PrefsOpenMode::Writable : PrefsOpenMode::ReadOnly;
      if (!restored) database.reset();
      return database;
    }
    database->CloseConnection();
    // A file we may not write is never set aside: the player's progress is read from it as it is.
    if (database->existed && attempt == 0 &&
        (result != OpenResult::Unusable || !database->CanWrite())) {
      std::string readReason;
      entries.clear();
      if (database->LoadReadOnly(entries, readReason)) {
        Log::Warning("Prefs: " + path.string() + " can only be read (" + reason +
                     "); the saved progress is shown, but changes made this run cannot be saved");
        mode = PrefsOpenMode::ReadOnly;
        return nullptr;
      }
      reason += "; reading it failed too: " + readReason;
    }
    if (result != OpenResult::Unusable || attempt == 1) {
      Log::Error("Prefs: cannot open " + path.string() + " (" + reason +
                 "); preferences will not be saved this run");
      // What was rescued from a file set aside still serves this run.
      entries = std::move(salvaged);
      if (!entries.empty()) mode = PrefsOpenMode::ReadOnly;
      return nullptr;
    }
    // The rows SQLite could read before it met the damage see the write-ahead log too, so they
    // win over the same keys read from the file's pages.
    PrefMap readable = std::move(entries);
    salvaged = SalvagePrefs(ReadWhole(path)).entries;
    for (auto& [key, value] : readable) salvaged.insert_or_assign(key, std::move(value));
    if (!database->SetAside(reason, salvaged.size())) {
      entries = std::move(salvaged);
      if (!entries.empty()) mode = PrefsOpenMode::ReadOnly;
      return nullptr;
    }
  }
  return nullptr;
}

bool PrefsDatabase::CanWrite() const {
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  return access(path.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK | X_OK) == 0;
}

// Reads the entries without writing a byte beside the file: read-only where SQLite can, else
// from a private copy (a log cannot be read without its index file, which a read-only folder
// cannot hold), else the file alone as it stands.
bool PrefsDatabase::LoadReadOnly(PrefMap& entries, std::string& reason) {
  auto attempt = [&](const std::string& name, int flags) {
    sqlite3* connection = nullptr;
    bool ok = sqlite3_open_v2(name.c_str(), &connection, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
              LoadFrom(connection, entries, reason);
    if (!ok && connection) reason = sqlite3_errmsg(connection);
    sqlite3_close_v2(connection);
    if (!ok) entries.clear();
    return ok;
  };
  if (attempt(path.string(), SQLITE_OPEN_READONLY)) return true;

  static std::atomic<int> copies{0};
  std::error_code ec;
  const fs::path copyDir = fs::temp_directory_path(ec) /
                           ("paillette-prefs-" + std::to_string(getpid()) + "-" + std::to_string(copies++));
  bool ok = false;
  if (!ec && fs::create_directories(copyDir, ec)) {
    const fs::path copy = copyDir / path.filename();
    fs::copy_file(path, copy, ec);
    fs::path wal = path, walCopy = copy;
    wal += "-wal";
    walCopy += "-wal";
    if (!ec && fs::exists(wal, ec)) fs::copy_file(wal, walCopy, ec);
    ok = !ec && attempt(copy.string(), SQLITE_OPEN_READWRITE);
    fs::remove_all(copyDir, ec);
  }
  if (ok) return true;

  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return attempt(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

bool PrefsDatabase::LoadFrom(sqlite3* connection, PrefMap& entries, std::string& reason) {
  sqlite3* own = db;
  db = connection;
  bool empty = false;
  bool ok = CheckSchema(reason, empty) == OpenResult::Ok && (empty || Load(entries));
  if (!ok && reason.empty()) reason = ErrorText();
  db = own;
  return ok;
}

bool PrefsDatabase::Restore(const PrefMap& salvaged) {
  PrefChanges changes;
  for (const auto& [key, value] : salvaged) changes.emplace(key, value);
  return Commit(false, changes);
}

PrefsDatabase::OpenResult PrefsDatabase::Classify(int rc) const {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
      return OpenResult::Failed;  // the file may be fine: leave it where it is
    case SQLITE_IOERR:
      return rc == SQLITE_IOERR_SHORT_READ ? OpenResult::Unusable : OpenResult::Failed;
    case SQLITE_CANTOPEN:
      return existed ? OpenResult::Unusable : OpenResult::Failed;
    default:
      return OpenResult::Unusable;
  }
}

PrefsDatabase::OpenResult PrefsDatabase::TryOpen(PrefMap& entries, std::string& reason) {
  std::error_code ec;
  existed = fs::exists(fs::symlink_status(path, ec));
  auto fail = [&](int rc) {
    reason = db ? ErrorText() : sqlite3_errstr(rc);
    return Classify(rc);
  };

  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kOpenBusyMs);

  // The schema is read before anything is written, so a file set aside is left as it was found.
  bool empty = false;
  if (const OpenResult schema = CheckSchema(reason, empty); schema != OpenResult::Ok) return schema;
  if (sqlite3_db_readonly(db, "main") == 1) {
    reason = "the file is read-only";
    return OpenResult::ReadOnly;
  }
  {
    Query mode(db, "PRAGMA journal_mode=WAL");
    if (!mode.Next()) return fail(mode.Code());
    if (mode.Text(0) != "wal")
      Log::Warning("Prefs: " + path.string() + " runs without a write-ahead log (journal mode " +
                   mode.Text(0) + "); saving will be slower");
  }
  if (empty && !Exec(kCreateTable)) return fail(sqlite3_extended_errcode(db));
  // Loaded before the check, so what can be read of a damaged file is at hand to rescue.
  if (!Load(entries)) return fail(sqlite3_extended_errcode(db));
  {
    Query check(db, "PRAGMA quick_check(1)");
    if (!check.Next()) return fail(check.Code());
    if (check.Text(0) != "ok") {
      reason = "damaged: " + check.Text(0);
      return OpenResult::Unusable;
    }
  }

  // Order matters: the pragma installs SQLite's own hook, which ours then replaces.
  if (!Exec("PRAGMA synchronous=NORMAL") || !Exec("PRAGMA wal_autocheckpoint=0"))
    return fail(sqlite3_extended_errcode(db));
  sqlite3_wal_hook(db, &PrefsDatabase::OnCommit, this);
  struct Prepared {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  for (const Prepared& p : {Prepared{&beginStmt, "BEGIN IMMEDIATE"}, Prepared{&commitStmt, "COMMIT"},
                            Prepared{&upsertStmt, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
                            Prepared{&deleteStmt, "DELETE FROM prefs WHERE key = ?1"},
                            Prepared{&clearStmt, "DELETE FROM prefs"}}) {
    rc = sqlite3_prepare_v3(db, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }

  sqlite3* background = nullptr;
  rc = sqlite3_open_v2(path.c_str(), &background, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    // Its checkpoints sync the log and the file, which the writer's commits never wait for.
    // The read makes it see the file in WAL mode: until then a checkpoint does nothing.
    sqlite3_exec(background, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; SELECT count(*) FROM sqlite_master",
                 nullptr, nullptr, nullptr);
    checkpointer = std::make_unique<Checkpointer>(background, options, path);
  } else {
    // Still correct without it, only the log is never copied back during the run.
    Log::Warning("Prefs: no background checkpoints for " + path.string() + ": " + sqlite3_errmsg(background));
    sqlite3_close_v2(background);
  }
  commitBusyMicros = static_cast<int>(std::chrono::microseconds(options.busyTimeout).count());
  sqlite3_busy_handler(db, &WaitBriefly, &commitBusyMicros);
  return OpenResult::Ok;
}

// Unusable with a reason when the file holds something other than our table; `empty` when it
// holds no table at all (a new file).
PrefsDatabase::OpenResult PrefsDatabase::CheckSchema(std::string& reason, bool& empty) {
  auto sqliteError = [&] {
    reason = ErrorText();
    return Classify(sqlite3_extended_errcode(db));
  };
  std::vector<std::string> tables;
  {
    Query query(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'");
    while (query.Next()) tables.push_back(query.Text(0));
    if (!query.Finished()) return sqliteError();
  }
  empty = tables.empty();
  if (empty) return OpenResult::Ok;
  bool hasPrefs = false;
  std::string names;
  for (const auto& t : tables) {
    hasPrefs = hasPrefs || t == "prefs";
    names += (names.empty() ? "" : ", ") + t;
  }
  if (!hasPrefs) {
    reason = "no prefs table; it holds " + names;
    return OpenResult::Unusable;
  }
  std::string columns;
  {
    Query query(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    while (query.Next()) columns += (columns.empty() ? "" : ", ") + query.Text(0) + (query.Text(1) == "1" ? " key" : "");
    if (!query.Finished()) return sqliteError();
  }
  if (columns != "key key, type, value") {
    reason = "table prefs has the columns (" + columns + ")";
    return OpenResult::Unusable;
  }
  return OpenResult::Ok;
}

bool PrefsDatabase::Load(PrefMap& entries) {
  Query query(db, "SELECT key, type, value FROM prefs");
  int skipped = 0;
  std::string firstSkipped;
  while (query.Next()) {
    if (sqlite3_column_type(query.Stmt(), 0) == SQLITE_NULL) continue;
    std::string key = query.Text(0);
    auto value = ReadValue(query.Stmt(), 2, query.Text(1));
    if (!value) {
      if (skipped++ == 0) firstSkipped = key;
      continue;
    }
    entries.insert_or_assign(std::move(key), std::move(*value));
  }
  if (!query.Finished()) return false;
  if (skipped > 0)
    Log::Warning("Prefs: ignored " + std::to_string(skipped) + " unreadable entries in " + path.string() +
                 " (first: \"" + firstSkipped + "\")");
  return true;
}

bool PrefsDatabase::SetAside(const std::string& reason, std::size_t salvaged) {
  std::error_code ec;
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = path;
    aside += ".corrupt-" + std::to_string(n);
    fs::path asideWal = aside;
    asideWal += "-wal";
    if (!fs::exists(fs::symlink_status(aside, ec)) && !fs::exists(fs::symlink_status(asideWal, ec))) break;
  }
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Error("Prefs: " + path.string() + " is not a usable preference file (" + reason +
               ") and cannot be moved aside (" + ec.message() + "); preferences will not be saved this run");
    return false;
  }
  // The log and journal belong to the old file; beside a new one SQLite would replay them.
  for (const char* suffix : {"-wal", "-journal"}) {
    fs::path from = path, to = aside;
    from += suffix;
    to += suffix;
    if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, to, ec);
  }
  fs::path shm = path;
  shm += "-shm";
  fs::remove(shm, ec);
  Log::Error("Prefs: " + path.string() + " is not a usable preference file (" + reason + "); moved it to " +
             aside.string() +
             (salvaged > 0 ? " and kept the " + std::to_string(salvaged) + " entries that could still be read"
                           : " and started with no preferences"));
  return true;
}

void PrefsDatabase::CloseConnection() {
  for (sqlite3_stmt** stmt : {&beginStmt, &commitStmt, &upsertStmt, &deleteStmt, &clearStmt}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close_v2(db);
  db = nullptr;
}

bool PrefsDatabase::Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string PrefsDatabase::ErrorText() const { return db ? sqlite3_errmsg(db) : "no connection"; }

int PrefsDatabase::OnCommit(void* self, sqlite3*, const char*, int walPages) {
  auto* database = static_cast<PrefsDatabase*>(self);
  database->walPages = walPages;
  if (database->checkpointer) database->checkpointer->Committed(walPages);
  return SQLITE_OK;
}

int PrefsDatabase::CheckpointCount() const { return checkpointer ? checkpointer->Count() : 0; }
bool PrefsDatabase::LogCopiedBack() const { return checkpointer && checkpointer->CaughtUp(); }

bool PrefsDatabase::Commit(bool clearAll, const PrefChanges& changes) {
  std::string error;
  auto run = [&](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) error = ErrorText();
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
  };
  bool ok = run(beginStmt);
  if (ok && clearAll) ok = run(clearStmt);
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const auto& [key, value] = *it;
    // The strings outlive the step, so SQLite need not copy them.
    const auto keyBytes = static_cast<int>(key.size());
    if (!value) {
      sqlite3_bind_text(deleteStmt, 1, key.data(), keyBytes, SQLITE_STATIC);
      ok = run(deleteStmt);
      continue;
    }
    sqlite3_bind_text(upsertStmt, 1, key.data(), keyBytes, SQLITE_STATIC);
    sqlite3_bind_text(upsertStmt, 2, PrefTypeName(TypeOf(*value)), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&*value))
      sqlite3_bind_int(upsertStmt, 3, *i);
    else if (const float* f = std::get_if<float>(&*value))
      sqlite3_bind_double(upsertStmt, 3, static_cast<double>(*f));
    else {
      const auto& s = std::get<std::string>(*value);
      sqlite3_bind_text(upsertStmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    ok = run(upsertStmt);
  }
  if (ok) ok = run(commitStmt);
  if (!ok) {
    if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
    if (!commitFailing)
      Log::Error("Prefs: cannot save to " + path.string() + " (" + error + "); retrying");
    commitFailing = true;
    return false;
  }
  if (commitFailing) Log::Info("Prefs: saving to " + path.string() + " works again");
  commitFailing = false;
  // Commits closer together than a checkpoint takes never leave the background a moment when
  // the whole log is copied, and only then can the log start over. Past the limit the writer
  // copies the rest itself; at the writer's pace the background keeps the log far below it.
  if (walPages >= options.walPagesLimit &&
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
    writerCheckpoints.fetch_add(1, std::memory_order_relaxed);
  return true;
}

}  // namespace platform
