/*
 * Tests the mapping of names to paths below a data root, and the reading, writing and deleting
 * done through it. The root is shared static state: the fixture points it into a temporary folder
 * before each test and clears it afterwards. Absent files show up as false or an empty optional,
 * while refused names and failed writes also log an error.
 */
#include "platform/store/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class StoreDataFolder : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::SetRoot(root); }
  // An empty path returns the folder to its default root, which the last test also relies on.
  void TearDown() override { DataFolder::SetRoot({}); }

  // Must stay declared before root: members are initialised in declaration order, and root's
  // initialiser calls Path() on this one.
  testsupport::TempDir dir;
  fs::path root = dir.Path() / "data";  // not created yet: the first write makes it
};

TEST_F(StoreDataFolder, NamesAreRelativeToTheRootAndEscapesAreRefused) {
  struct Accepted {
    std::string name;
    fs::path expected;
  };
  // A leading slash means the data root, not the file system's, yet a full path already below the
  // root is accepted unchanged.
  const Accepted accepted[] = {
      {"Picture_3", root / "Picture_3"},
      {"/Picture_3", root / "Picture_3"},
      {"Designs/one.png", root / "Designs" / "one.png"},
      {"./a//b", root / "a" / "b"},
      {(root / "full.bin").string(), root / "full.bin"},
  };
  for (const Accepted& c : accepted) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DataFolder::PathOf(c.name), c.expected);
  }
  // Some of these climb out; others, such as "a/.." and ".", resolve to the root itself, which
  // cannot be a file.
  for (const char* name : {"..", "../outside", "a/../../outside", "/../outside", "a/..", "", "/", "."}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_EQ(DataFolder::PathOf(name), std::nullopt);
    EXPECT_FALSE(DataFolder::WriteText(name, "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
  }
  EXPECT_FALSE(fs::exists(dir.Path() / "outside"));
}

TEST_F(StoreDataFolder, WritesReplaceFilesWhole) {
  EXPECT_FALSE(DataFolder::Exists("/Picture_0"));
  EXPECT_EQ(DataFolder::ReadBytes("/Picture_0"), std::nullopt);

  // The zero bytes would expose any handling that stops at a terminator.
  const std::vector<std::uint8_t> bytes = {0, 1, 0, 1, 11, 255};
  ASSERT_TRUE(DataFolder::WriteBytes("/Picture_0", bytes));
  EXPECT_TRUE(DataFolder::Exists("Picture_0"));
  EXPECT_EQ(DataFolder::ReadBytes("Picture_0"), bytes);

  ASSERT_TRUE(DataFolder::WriteText("Designs/d.txt", "a longer first version"));
  // The second text is shorter, so a leftover tail of the first would show.
  ASSERT_TRUE(DataFolder::WriteText("Designs/d.txt", "short"));
  EXPECT_EQ(DataFolder::ReadText("Designs/d.txt"), "short");

  // A write that cannot land leaves the target and no temporary file behind.
  fs::create_directories(root / "occupied");
  LogCapture log;
  // A directory already holds this name, so the file cannot take its place.
  EXPECT_FALSE(DataFolder::WriteText("occupied", "x"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "occupied"));
  EXPECT_TRUE(fs::is_directory(root / "occupied"));
  EXPECT_EQ(DataFolder::ReadText("occupied"), std::nullopt);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();

  EXPECT_TRUE(DataFolder::Delete("/Picture_0"));
  EXPECT_FALSE(DataFolder::Exists("Picture_0"));
  EXPECT_FALSE(DataFolder::Delete("Picture_0"));
  EXPECT_FALSE(DataFolder::Delete("occupied"));
}

TEST_F(StoreDataFolder, DefaultRootFollowsTheEnvironment) {
  // Optionals keep an unset variable apart from an empty one, so each can be put back as it was.
  std::optional<std::string> xdg, home;
  if (const char* v = std::getenv("XDG_DATA_HOME")) xdg = v;
  if (const char* v = std::getenv("HOME")) home = v;
  setenv("HOME", "/home/player", 1);

  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/data/xdg/paillette"));
  // A relative value is ignored, and the folder under HOME is used instead.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/player/.local/share/paillette"));
  unsetenv("XDG_DATA_HOME");
  DataFolder::SetRoot({});
  EXPECT_EQ(DataFolder::Root(), fs::path("/home/player/.local/share/paillette"));

  if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);
  if (home) setenv("HOME", home->c_str(), 1); else unsetenv("HOME");
}

}  // namespace
}  // namespace platform
