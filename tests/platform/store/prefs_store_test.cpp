/*
 * Tests the preference store against real SQLite files in temporary folders: typed values,
 * flushing, reopening, and what happens when a process is killed or a file is locked, damaged or
 * read-only. Most tests follow one path: write through a store, close or flush it, disturb the
 * file from outside with raw SQL, byte edits or permissions, then open it again and compare
 * entries, log messages and set-aside copies. Closing a store before its file is touched or
 * reopened matters, because recent commits may still sit in the write-ahead log. Crash and
 * permission checks run in forked children.
 */
#include "platform/store/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class StorePrefs : public ::testing::Test {
 protected:
  std::unique_ptr<PrefsStore> Open() { return PrefsStore::Open(path); }

  // Must stay declared before path, whose initialiser uses it; members are built in declaration
  // order.
  testsupport::TempDir dir;
  fs::path path = dir.Path() / "prefs.sqlite";
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns void because the ASSERT macros leave a function with a plain return.
void Sql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(StorePrefs, EachKeyHoldsOneTypeAndOtherTypesReadAsTheDefault) {
  auto store = Open();
  store->SetInt("i", 7);
  store->SetFloat("f", 2.5f);
  store->SetString("s", "text");
  store->SetInt("replaced", 1);
  store->SetString("replaced", "now a string");

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
    const char* type;
  };
  const Case cases[] = {
      {"i", 7, -1.0f, "dflt", "int"},
      {"f", -1, 2.5f, "dflt", "float"},
      {"s", -1, -1.0f, "text", "string"},
      {"replaced", -1, -1.0f, "now a string", "string"},
      {"missing", -1, -1.0f, "dflt", ""},
  };
  // The fallbacks passed here differ from the built-in ones (0 and an empty string), so a read of
  // the wrong type is seen to return the caller's default. An empty type in the table marks the
  // key as absent.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(store->GetString(c.key, "dflt"), c.asString);
    EXPECT_EQ(store->TypeName(c.key), c.type);
    EXPECT_EQ(store->HasKey(c.key), c.type[0] != '\0');
  }
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetString("missing"), "");
}

TEST_F(StorePrefs, DeleteKeyAndDeleteAllReachTheFile) {
  {
    auto store = Open();
    for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
    // Flushed first, so that deleting "b" has to remove a row already in the file, not just a
    // change still waiting.
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("b");
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->Flush());
  }
  {
    auto store = Open();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
    // Cleared and written again within one frame: only the new key survives.
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    store->SetString("fresh", "x");
    EXPECT_TRUE(store->Flush());
  }
  auto store = Open();
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"fresh"});
}

TEST_F(StorePrefs, ReopenSeesExactlyWhatWasFlushed) {
  // The explicit length keeps the NUL and the "b"; built from the literal alone, the string would
  // end after "a".
  const std::string withNul("a\0b", 3);
  const std::string big(100'000, 'x');
  struct Case {
    std::string key;
    PrefValue value;
  };
  const std::vector<Case> cases = {
      {"int-min", std::numeric_limits<int>::min()},
      {"int-max", std::numeric_limits<int>::max()},
      {"float-tenth", 0.1f},
      {"float-negative-zero", -0.0f},
      {"float-infinity", std::numeric_limits<float>::infinity()},
      {"float-denormal", 1e-40f},
      {"float-nan", std::numeric_limits<float>::quiet_NaN()},
      {"string-empty", std::string()},
      {"string-unicode", std::string("Бесплатно через: ✓")},
      {"string-with-nul", withNul},
      {"string-large", big},
      {"", std::string("empty key")},
  };
  {
    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    for (const Case& c : cases) {
      // A variant holds one alternative at a time, so exactly one of these three calls runs for
      // each case.
      if (auto* i = std::get_if<int>(&c.value)) store->SetInt(c.key, *i);
      if (auto* f = std::get_if<float>(&c.value)) store->SetFloat(c.key, *f);
      if (auto* s = std::get_if<std::string>(&c.value)) store->SetString(c.key, *s);
    }
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->PendingChanges(), 0u);
  }
  auto store = Open();
  EXPECT_EQ(store->Keys().size(), cases.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(store->Type(c.key), TypeOf(c.value));
    if (auto* i = std::get_if<int>(&c.value)) {
      EXPECT_EQ(store->GetInt(c.key), *i);
    }
    if (auto* s = std::get_if<std::string>(&c.value)) {
      // Compared inside EXPECT_TRUE, so a mismatch does not print the 100,000-character value.
      EXPECT_TRUE(store->GetString(c.key) == *s);
    }
    if (auto* f = std::get_if<float>(&c.value)) {
      const float back = store->GetFloat(c.key);
      // NaN compares unequal to itself, so it needs a check of its own. The other floats are
      // compared by their bits, which also tells -0.0 from 0.0.
      if (std::isnan(*f)) {
        EXPECT_TRUE(std::isnan(back));
      } else {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(*f));
      }
    }
  }
}

TEST_F(StorePrefs, ValueTextAndSortedKeysForDumps) {
  // The keys go in out of order, "b" before "a", so the sorted list below is the store's doing.
  auto store = PrefsStore::InMemory();
  store->SetString("b", "raw text");
  store->SetInt("a", -42);
  store->SetFloat("c", 0.1f);
  store->SetFloat("d", 3.0f);
  store->SetFloat("e", 1e-7f);
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  struct Case {
    const char* key;
    const char* text;
  };
  for (const Case& c : {Case{"a", "-42"}, Case{"b", "raw text"}, Case{"c", "0.1"}, Case{"d", "3"}, Case{"e", "1e-07"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->ValueText(c.key), c.text);
  }
  // A missing key gives no text at all, which a dump can tell from a stored empty string.
  EXPECT_EQ(store->ValueText("missing"), std::nullopt);
}

// The child writes a counter every frame, handing each frame to the writer as the engine does,
// tells the parent its last frame and is killed at once: a flushed frame must be in the file as
// soon as Flush returns (here while checkpoints run), any frame within 50 ms without a flush.
TEST_F(StorePrefs, ChangesSurviveSigkillOnceFlushedOrWithin50ms) {
  struct Case {
    const char* name;
    bool flushLast;
    PrefsCheckpointOptions options;
  };
  const Case cases[] = {
      {"flushed", true, PrefsCheckpointOptions{.walPages = 8, .interval = std::chrono::milliseconds(5)}},
      {"50 ms after the frame", false, PrefsCheckpointOptions{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir caseDir;
    const fs::path file = caseDir.Path() / "prefs.sqlite";
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      Log::SetConsole(false);
      // Opened after the fork, because a SQLite connection must not be carried from a parent into
      // its child.
      auto store = PrefsStore::Open(file, c.options);
      int frame = 0;
      for (; frame < 400; ++frame) {
        store->SetInt("Frame", frame);
        // Seven names are reused in turn. The last frame is 399 and 399 % 7 is 0, so the parent
        // expects "value 399" under Name0, and eight keys in all with "Frame".
        store->SetString("Name" + std::to_string(frame % 7), "value " + std::to_string(frame));
        store->EndFrame();
        // Flushes at frames 0, 50 and so on up to 350. In the case without a final flush, frames
        // 351 to 399 therefore reach the file through the background writer alone.
        if (frame % 50 == 0 && !store->Flush()) _exit(2);
        std::this_thread::sleep_for(std::chrono::microseconds(frame % 10 == 0 ? 2000 : 100));
      }
      const int last = frame - 1;
      if (c.flushLast) {
        if (!store->Flush()) _exit(2);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (write(pipeFds[1], &last, sizeof last) != sizeof last) _exit(3);
      // Waits for the kill with the store still open, so no destructor gets the chance to save
      // anything late.
      pause();
      _exit(0);
    }
    // With the parent's copy of the write end closed, a child that exits early makes the read
    // below return 0 instead of blocking for good.
    close(pipeFds[1]);
    int last = -1;
    const ssize_t got = read(pipeFds[0], &last, sizeof last);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof last)) << "the child failed before its last frame";
    // Proves the child was ended by the signal and did not exit by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("Frame", -1), last);
    EXPECT_EQ(store->GetString("Name" + std::to_string(last % 7)), "value " + std::to_string(last));
    EXPECT_EQ(store->Keys().size(), 8u);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  }
}

// A commit the file refuses (another process holds the lock) keeps its changes: the flush says
// so, and they reach the file once the lock is gone, together with what came after.
TEST_F(StorePrefs, RefusedCommitIsKeptAndRetried) {
  // A short busy timeout makes the refused commit fail after about 20 ms instead of holding up the
  // test.
  auto store = PrefsStore::Open(path, PrefsCheckpointOptions{.busyTimeout = std::chrono::milliseconds(20)});
  store->SetInt("Coins", 1);
  ASSERT_TRUE(store->Flush());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Takes the write lock at once without changing anything, so the store's next commit is refused
  // until the ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    store->SetInt("Coins", 2);
    store->SetString("Name", "kept");
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot save"));
    // The failed flush does not undo the change for readers: memory still holds the new value.
    EXPECT_EQ(store->GetInt("Coins"), 2);
  }
  // Replaces the refused 2 while the lock is still held. After the retry the file must hold this 3
  // as well as the "Name" from the refused commit.
  store->SetInt("Coins", 3);
  store->EndFrame();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->Flush());
  // Closed before the next line, since a plain assignment would open the second store first and
  // destroy the old one afterwards.
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("Coins"), 3);
  EXPECT_EQ(store->GetString("Name"), "kept");
}

// Set aside with every entry that can still be read: none of a file that is no preference
// database, the first half of a truncated one.
TEST_F(StorePrefs, UnusableFileIsSetAsideAndWhatCanBeReadIsKept) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool setAside;
    bool keepsSome = false;
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& p) {
         // The fixed start value gives the same bytes on each run, so a failure can be repeated.
         // Each byte is the top eight bits of the 32-bit state, whose overflow wraps by
         // definition.
         std::string bytes(8192, '\0');
         std::uint32_t x = 12345;
         for (char& c : bytes) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
         WriteFile(p, bytes);
       },
       true},
      {"text", [](const fs::path& p) { WriteFile(p, "MenuState=3\n"); }, true},
      {"database of another program",
       [](const fs::path& p) { Sql(p, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1)"); },
       true},
      {"prefs table of another shape", [](const fs::path& p) { Sql(p, "CREATE TABLE prefs(name TEXT, data BLOB)"); }, true},
      {"truncated",
       [](const fs::path& p) {
         {
           // The inner scope closes the store before the file is measured and cut, so the entries
           // are in the main file and not left in a log.
           auto store = PrefsStore::Open(p);
           for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
         }
         fs::resize_file(p, fs::file_size(p) / 2);
       },
       true, true},
      {"folder in its place", [](const fs::path& p) { fs::create_directory(p); }, true},
      {"empty file", [](const fs::path& p) { WriteFile(p, ""); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir caseDir;
    const fs::path file = caseDir.Path() / "prefs.sqlite";
    const fs::path aside = caseDir.Path() / "prefs.sqlite.corrupt-1";
    c.make(file);
    // Recorded before Open, which may move the file away and put a new one in its place. A folder
    // has no bytes to compare, so its original stays empty and wasFile keeps it apart from the
    // empty file.
    const bool wasFile = fs::is_regular_file(file);
    const std::string original = wasFile ? ReadFile(file) : std::string();
    {
      LogCapture log;
      auto store = PrefsStore::Open(file);
      ASSERT_TRUE(store->IsPersistent());
      const auto keys = store->Keys();
      EXPECT_EQ(keys.empty(), !c.keepsSome);
      // A rescued entry must be whole: a value cut short by the truncation would fail here.
      for (const auto& key : keys) EXPECT_EQ(store->GetString(key), std::string(200, 'v')) << key;
      EXPECT_EQ(log.Contains(LogLevel::Error, file.string()), c.setAside);
      EXPECT_EQ(log.Contains(LogLevel::Error, "could still be read"), c.keepsSome);
      EXPECT_EQ(log.Contains(LogLevel::Warning, "is empty (0 bytes)"), wasFile && original.empty());
      EXPECT_EQ(fs::exists(aside), c.setAside);
      if (c.setAside && wasFile) {
        EXPECT_TRUE(ReadFile(aside) == original) << "the set-aside file was changed";
      }
      // The replacement file has to be a working database: this write must still be there on the
      // next opening.
      store->SetInt("MenuState", 3);
      EXPECT_TRUE(store->Flush());
    }
    // A fresh capture, so the errors of the first opening do not count against the second. The
    // store opened next must find a healthy file.
    LogCapture log;
    auto store = PrefsStore::Open(file);
    EXPECT_EQ(store->GetInt("MenuState"), 3);
    EXPECT_EQ(store->Keys().size() > 1, c.keepsSome) << "the rescued entries were not written to the new file";
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  }
}

// Lists the table's pages of one type with the number of cells on each, as a flat run of pairs. It
// reads SQLite's dbstat table, which the library must be built with; without it the list comes
// back empty, which the callers catch by asserting at least two numbers.
std::vector<int> PagesOfTheTable(const fs::path& path, const char* pageType) {
  std::vector<int> pages;
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT pageno, ncell FROM dbstat WHERE name = 'prefs' AND pagetype = ?1 ORDER BY pageno", -1,
                     &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, pageType, -1, SQLITE_STATIC);
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    pages.push_back(sqlite3_column_int(stmt, 0));
    pages.push_back(sqlite3_column_int(stmt, 1));
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return pages;  // page, cells, page, cells...
}

// One damaged page (a leaf in the middle, or the inner page above the leaves) costs the entries
// stored on it, not the others.
TEST_F(StorePrefs, DamagedPageCostsOnlyItsOwnEntries) {
  constexpr int kKeys = 1500;
  // Values can be recomputed from the key's number, and their lengths vary by 0 to 89 characters,
  // so the pages hold differing numbers of entries.
  auto valueOf = [](int i) { return "value of key " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 90), '+'); };
  for (const char* pageType : {"leaf", "internal"}) {
    SCOPED_TRACE(pageType);
    testsupport::TempDir caseDir;
    const fs::path file = caseDir.Path() / "prefs.sqlite";
    {
      auto store = PrefsStore::Open(file);
      for (int i = 0; i < kKeys; ++i) {
        if (i % 3 == 0) store->SetInt("int" + std::to_string(i), i * 7 - 3000);
        // Dividing by 8 is exact in binary floating point for these numbers, so the values can be
        // compared with plain equality later.
        if (i % 3 == 1) store->SetFloat("float" + std::to_string(i), static_cast<float>(i) / 8.0f);
        if (i % 3 == 2) store->SetString("string" + std::to_string(i), valueOf(i));
      }
      store->SetString("long", std::string(20'000, 'L'));  // spills onto overflow pages
    }
    const std::vector<int> pages = PagesOfTheTable(file, pageType);
    ASSERT_GE(pages.size(), 2u);
    // Picks the middle pair and lands on its page number, which has an even index. With five pages
    // the list has ten numbers: 10 / 2 is 5, 5 / 2 is 2, and 2 * 2 gives index 4, the third page.
    const std::size_t pick = (pages.size() / 2) / 2 * 2;
    const int page = pages[pick], cellsOnIt = pages[pick + 1];
    {
      // Opened for reading and writing so the rest of the file stays; an output stream alone would
      // truncate it.
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      // SQLite numbers pages from 1, so page 3 starts at byte 8192. The offset relies on pages of
      // 4096 bytes.
      f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
      const std::string junk(4096, '\x5a');
      f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const std::string damaged = ReadFile(file);

    LogCapture log;
    auto store = PrefsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    // There are 1501 entries with "long", and each cell on the damaged page costs one. This holds
    // for the inner page too, because the tree of a table WITHOUT ROWID keeps entries in its inner
    // cells. With 20 cells on the page, 1481 entries must remain.
    EXPECT_EQ(static_cast<int>(store->Keys().size()), kKeys + 1 - cellsOnIt);
    for (const std::string& key : store->Keys()) {
      SCOPED_TRACE(key);
      if (key == "long") {
        EXPECT_EQ(store->GetString(key), std::string(20'000, 'L'));
        continue;
      }
      // The number follows the type word, so "float16" gives 16 and the expected value is 2.0.
      const int i = std::stoi(key.substr(key.find_first_of("0123456789")));
      if (key.starts_with("int")) {
        // The default 1 cannot pass for a stored value: i * 7 - 3000 would need 3001 to be a
        // multiple of 7.
        EXPECT_EQ(store->GetInt(key, 1), i * 7 - 3000);
      } else if (key.starts_with("float")) {
        EXPECT_EQ(store->GetFloat(key), static_cast<float>(i) / 8.0f);
      } else {
        EXPECT_EQ(store->GetString(key), valueOf(i));
      }
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept the " + std::to_string(kKeys + 1 - cellsOnIt) + " entries"));
    EXPECT_TRUE(ReadFile(caseDir.Path() / "prefs.sqlite.corrupt-1") == damaged);
    store.reset();
    // The new file holds them for good.
    LogCapture reopened;
    EXPECT_EQ(static_cast<int>(PrefsStore::Open(file)->Keys().size()), kKeys + 1 - cellsOnIt);
    EXPECT_FALSE(reopened.Contains(LogLevel::Error, ""));
  }
}

// Pages freed by deleted entries keep their old bytes where the library does not zero them:
// a rescue must not bring those entries back.
TEST_F(StorePrefs, RescueNeverBringsBackDeletedEntries) {
  // Built with raw SQL so that secure_delete can be off. Rows are ordered by key, so the 2000
  // "gone" entries sit together on neighbouring pages, and deleting them frees whole pages with
  // the old bytes still in them.
  Sql(path,
      "PRAGMA secure_delete=OFF;"
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID;"
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999)"
      "  INSERT INTO prefs SELECT printf('kept%04d', i), 'string', printf('%0100d', i) FROM n;"
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999)"
      "  INSERT INTO prefs SELECT printf('gone%04d', i), 'int', i FROM n;"
      "DELETE FROM prefs WHERE key LIKE 'gone%';");
  {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA freelist_count", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    ASSERT_GT(sqlite3_column_int(stmt, 0), 3) << "the fixture must leave freed pages";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  const std::vector<int> leaves = PagesOfTheTable(path, "leaf");
  ASSERT_GE(leaves.size(), 2u);
  {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // The first leaf in the list is wiped, to force a rescue; leaves[0] is its page number and
    // leaves[1] the count of entries lost with it.
    f.seekp(static_cast<std::streamoff>(leaves[0] - 1) * 4096);
    const std::string junk(4096, '\0');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  auto store = Open();
  const auto keys = store->Keys();
  // Just the entries of the wiped leaf may be missing. A larger count would mean that rows were
  // taken from the freed pages.
  EXPECT_EQ(static_cast<int>(keys.size()), 2000 - leaves[1]);
  for (const auto& key : keys) EXPECT_TRUE(key.starts_with("kept")) << key;
}

TEST_F(StorePrefs, EarlierSetAsideFilesAreKept) {
  WriteFile(path, "first bad file");
  // The returned store is destroyed at the end of the statement, so the file is closed before the
  // next bad one is written over it.
  PrefsStore::Open(path);
  WriteFile(path, "second bad file");
  PrefsStore::Open(path);
  EXPECT_EQ(ReadFile(dir.Path() / "prefs.sqlite.corrupt-1"), "first bad file");
  EXPECT_EQ(ReadFile(dir.Path() / "prefs.sqlite.corrupt-2"), "second bad file");
}

// Bursts of commits with quiet moments between them, as play goes: the background copies the
// log back and restarts it, so the log file stays far smaller than all the commits written. A
// quiet moment lasts until the background has copied everything (on a loaded machine that takes
// longer, which must not matter).
TEST_F(StorePrefs, BackgroundCheckpointsKeepTheLogSmall) {
  constexpr int kBursts = 15, kFramesPerBurst = 20;
  // A small page limit and a 5 ms interval make the background checkpoint often enough for a short
  // test.
  auto store = PrefsStore::Open(path, PrefsCheckpointOptions{.walPages = 8, .interval = std::chrono::milliseconds(5)});
  int frame = 0;
  for (int burst = 0; burst < kBursts; ++burst) {
    for (int i = 0; i < kFramesPerBurst; ++i) {
      store->SetInt("Timer", frame++);
      ASSERT_TRUE(store->Flush());
    }
    // The limit only stops a hang; how long a burst takes to copy is not judged.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!store->LogCopiedBack()) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the background never copied burst " << burst;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_GE(store->CheckpointCount(), kBursts);
  // All the copying must be left to the background; a checkpoint by the writer would hold up the
  // commits.
  EXPECT_EQ(store->WriterCheckpointCount(), 0);
  // A frame in SQLite's write-ahead log is one page plus a 24-byte header. The limit below is 5 *
  // 20 * 4120 = 412,000 bytes, while the 300 commits at one page each would come to 1,236,000 if
  // the log were not restarted.
  constexpr std::uintmax_t kFrameBytes = 4096 + 24;
  EXPECT_LT(fs::file_size(path.string() + "-wal"), 5 * kFramesPerBurst * kFrameBytes);
  store.reset();
  EXPECT_EQ(Open()->GetInt("Timer", -1), frame - 1);
}

// Runs `check` in a child process that cannot write what its owner made read-only (a root
// process can, so the child runs as nobody then). Returns what the child reports: "" when fine.
std::string InChildThatObeysPermissions(const std::function<std::string()>& check) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipeFds[0]);
    Log::SetConsole(false);
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(4);
    // Runs on the child's copy of memory, so the report text is all that reaches the parent. A
    // gtest failure recorded in the child would be lost, which is why the check collects its
    // problems in a string.
    const std::string report = check();
    if (write(pipeFds[1], report.data(), report.size()) < 0) _exit(3);
    _exit(0);
  }
  // Needed for the loop below to end: read returns 0 once every write end is closed.
  close(pipeFds[1]);
  std::string report;
  char buffer[512];
  // Drained before waitpid, because a child blocked on a full pipe would not exit.
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that died or exited with an error adds its status, so an empty report is not mistaken
  // for success.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child status " + std::to_string(status) + ")";
  return report;
}

// Progress in a folder or file that cannot be written is shown as it is, with a warning, and
// the session goes on in memory; the files stay exactly as they were.
TEST_F(StorePrefs, ReadOnlyFileOrFolderShowsTheProgress) {
  struct Case {
    const char* name;
    bool folderReadOnly;
    bool logLeftByAKill;  // the last entries are still only in the write-ahead log
  };
  const Case cases[] = {
      {"read-only folder", true, false},
      {"read-only folder, log left by a killed run", true, true},
      {"read-only file", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir caseDir;
    const fs::path folder = caseDir.Path() / "data";
    const fs::path file = folder / "prefs.sqlite";
    fs::create_directory(folder);
    {
      auto store = PrefsStore::Open(file);
      store->SetInt("CustomCurrencyValue", 1250);
      store->SetString("MenuState", "Main");
      if (c.logLeftByAKill) {
        ASSERT_TRUE(store->Flush());
        store->SetInt("Stars", 7);
        ASSERT_TRUE(store->Flush());
        // What a killed run leaves: the file and its log, copied while the store is open.
        const fs::path copy = caseDir.Path() / "copy";
        fs::create_directory(copy);
        // Copied before the store closes, because closing the last connection normally moves the
        // log into the database and deletes it. "Stars" would then no longer depend on the log.
        fs::copy_file(file, copy / "prefs.sqlite");
        fs::copy_file(file.string() + "-wal", copy / "prefs.sqlite-wal");
        store.reset();
        fs::remove_all(folder);
        fs::rename(copy, folder);
      }
    }
    // Taken before the child runs, as file name to bytes, to be compared with the same map
    // afterwards.
    std::map<std::string, std::string> before;
    for (const auto& entry : fs::directory_iterator(folder)) before[entry.path().filename()] = ReadFile(entry.path());
    // The child may run as nobody, which has to pass through this folder to reach the data inside
    // it.
    fs::permissions(caseDir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    // In the case of the read-only file the folder is open to everyone, so it is the file's own
    // mode that stops the saving.
    fs::permissions(folder, c.folderReadOnly ? fs::perms(0555) : fs::perms(0777));
    fs::permissions(file, fs::perms(0444));

    const std::string report = InChildThatObeysPermissions([&]() -> std::string {
      LogCapture log;
      auto store = PrefsStore::Open(file);
      std::string problems;
      if (store->GetInt("CustomCurrencyValue") != 1250) problems += " coins " + std::to_string(store->GetInt("CustomCurrencyValue"));
      if (store->GetString("MenuState") != "Main") problems += " menu state lost;";
      if (c.logLeftByAKill && store->GetInt("Stars") != 7) problems += " the log's entry lost;";
      if (!store->IsReadOnly() || store->IsPersistent()) problems += " not read-only;";
      if (!log.Contains(LogLevel::Warning, "cannot be saved")) problems += " no warning;";
      if (log.Contains(LogLevel::Error, "")) problems += " an error logged;";
      store->SetInt("CustomCurrencyValue", 1300);
      // Flush reports success although nothing reaches the disk: the session is held in memory and
      // has nothing left to save.
      if (!store->Flush() || store->GetInt("CustomCurrencyValue") != 1300) problems += " the change is not kept in memory;";
      return problems;
    });
    EXPECT_EQ(report, "");
    // Makes the folder writable for its owner again, without which its entries could not be
    // deleted.
    fs::permissions(folder, fs::perms(0755));
    std::map<std::string, std::string> after;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // Where it may, SQLite keeps its index file and an empty log beside a file it reads.
      const std::string name = entry.path().filename();
      if (!c.folderReadOnly && (name == "prefs.sqlite-shm" || (name == "prefs.sqlite-wal" && fs::file_size(entry.path()) == 0)))
        continue;
      after[entry.path().filename()] = ReadFile(entry.path());
    }
    before.erase("prefs.sqlite-shm");
    EXPECT_TRUE(after == before) << "the files were changed";
  }
}

TEST_F(StorePrefs, UnopenableFileFallsBackToMemory) {
  // A path under a regular file can never be created.
  WriteFile(dir.Path() / "plain-file", "x");
  LogCapture log;
  auto store = PrefsStore::Open(dir.Path() / "plain-file" / "prefs.sqlite");
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "plain-file"));
  store->SetInt("k", 1);
  // True here does not mean saved to disk; IsPersistent is what tells the two apart.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->GetInt("k"), 1);
}

TEST_F(StorePrefs, FacadeForwardsToTheOpenStoreAndFallsBackToMemory) {
  // The facade is shared by the process, so the test starts by closing whatever may be open.
  Prefs::Close();
  Prefs::SetInt("early", 1);
  EXPECT_EQ(Prefs::GetInt("early"), 1);

  ASSERT_TRUE(Prefs::Open(path));
  // What was set while no file was open stays in memory and is not carried into the opened store.
  EXPECT_FALSE(Prefs::HasKey("early"));
  Prefs::SetString("MenuState", "Main");
  EXPECT_EQ(Prefs::Store().Path(), path);
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("MenuState"));

  // Closing committed the write without a flush of its own.
  DataFolder::SetRoot(dir.Path());
  // Finds the same file as before, so the data folder's store must be named prefs.sqlite, directly
  // under the root.
  ASSERT_TRUE(Prefs::OpenInDataFolder());
  EXPECT_EQ(Prefs::GetString("MenuState"), "Main");
  Prefs::Close();
  DataFolder::SetRoot({});
}

}  // namespace
}  // namespace platform
