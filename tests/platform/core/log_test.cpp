// The log file's place and its bound on growth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "support/game_run.h"
#include "support/temp_dir.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// Keeps a variable's value at construction and puts it back at destruction, also when a test ends
// early. The optional tells an unset variable from an empty one, and the value is copied because a
// later setenv may invalidate the pointer from getenv. The name is held only as a pointer, so it
// must outlive the guard.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(const char* name) : name(name) {
    if (const char* v = std::getenv(name)) saved = v;
  }
  ~EnvironmentGuard() {
    if (saved)
      setenv(name, saved->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  const char* name;
  std::optional<std::string> saved;
};

TEST(CoreLog, DefaultFileFollowsTheStateHome) {
  EnvironmentGuard state("XDG_STATE_HOME"), home("HOME");
  setenv("HOME", "/home/player", 1);
  // Only an absolute state home is used. A relative, empty or unset one falls back to .local/state
  // under HOME.
  struct Case {
    const char* stateHome;  // nullptr: unset
    const char* expected;
  } cases[] = {
      {"/var/state", "/var/state/paillette/paillette.log"},
      {"relative/ignored", "/home/player/.local/state/paillette/paillette.log"},
      {"", "/home/player/.local/state/paillette/paillette.log"},
      {nullptr, "/home/player/.local/state/paillette/paillette.log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stateHome ? c.stateHome : "(unset)");
    if (c.stateHome)
      setenv("XDG_STATE_HOME", c.stateHome, 1);
    else
      unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(Log::DefaultFile(), fs::path(c.expected));
  }
}

TEST(CoreLog, OpenFileCreatesItsFolderAppendsAndMovesALongLogAside) {
  testsupport::TempDir dir;
  const fs::path file = dir.Path() / "state" / "paillette" / "paillette.log";
  Log::SetConsole(false);
  ASSERT_TRUE(Log::OpenFile(file, 64));
  Log::Info("first run");
  ASSERT_TRUE(Log::OpenFile(file, 64));  // still small: the second run appends
  // The first line takes 10 bytes with its newline and this one 62, so the file reaches 72. The
  // limit of 64 acts when the file is opened, not during writing, so both lines end up in the
  // older file.
  Log::Info("second run, long enough to pass the limit of sixty-four bytes");
  ASSERT_TRUE(Log::OpenFile(file, 64));  // now past it: moved aside, a fresh file begun
  Log::Info("third run");
  Log::SetFile("");
  Log::SetConsole(true);

  fs::path older = file;
  // Appends to the file name itself, giving paillette.log.1; the / operator would name an entry
  // inside a folder.
  older += ".1";
  const std::string kept = testsupport::ReadFile(older.string());
  EXPECT_NE(kept.find("first run"), std::string::npos) << kept;
  EXPECT_NE(kept.find("second run"), std::string::npos) << kept;
  EXPECT_EQ(testsupport::ReadFile(file.string()), "third run\n");
}

TEST(CoreLog, AFileThatCannotBeOpenedIsReported) {
  testsupport::TempDir dir;
  LogCapture capture;
  Log::SetConsole(false);
  // A file where the log's folder should be.
  std::ofstream(dir.File("blocked")) << "x";
  // A regular file stands where a folder is needed, so this fails whatever rights the user running
  // the tests has.
  EXPECT_FALSE(Log::OpenFile(dir.Path() / "blocked" / "paillette.log"));
  Log::SetConsole(true);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Log: cannot"));
}

}  // namespace
}  // namespace platform
