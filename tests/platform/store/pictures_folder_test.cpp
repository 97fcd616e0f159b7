// Where saved pictures go: the XDG pictures folder (from the environment, user-dirs.dirs or
// ~/Pictures) with our own folder inside; a new name for every picture, never overwriting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/store/pictures_folder.h"
#include "support/temp_dir.h"

namespace {

using platform::PicturesFolder;

// Sets an environment variable for the test's duration.
class Env {
 public:
  // Reads the old value before changing it, so the destructor can put it back. Just the pointer to
  // the name is kept, so the name must outlive the object; the callers here pass literals.
  Env(const char* name, const std::optional<std::string>& value) : name(name) {
    if (const char* v = std::getenv(name)) old = v;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~Env() {
    if (old)
      ::setenv(name, old->c_str(), 1);
    else
      ::unsetenv(name);
  }

 private:
  const char* name;
  std::optional<std::string> old;
};

TEST(StorePictures, TheFolderComesFromTheEnvironmentThenUserDirsThenHome) {
  testsupport::TempDir dir;
  const std::string home = dir.File("home");
  std::filesystem::create_directories(home + "/.config");
  Env h("HOME", home), config("XDG_CONFIG_HOME", std::nullopt);
  {
    // The inner scope ends this override before the next one begins, so the later Env saves the
    // outer value, not "mine".
    Env pictures("XDG_PICTURES_DIR", dir.File("mine"));
    EXPECT_EQ(PicturesFolder::Folder(), std::filesystem::path(dir.File("mine")) / "Paillette");
  }
  Env pictures("XDG_PICTURES_DIR", std::nullopt);
  EXPECT_EQ(PicturesFolder::Folder(), std::filesystem::path(home) / "Pictures" / "Paillette");
  // The temporary stream closes at the end of the statement, so the file is complete before
  // Folder() reads it. The comment line in it must be skipped by the parser.
  std::ofstream(home + "/.config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                     "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(PicturesFolder::Folder(), std::filesystem::path(home) / "Bilder" / "Paillette");
  // Opening the stream again truncates the file, so the Bilder entry is gone and the fallback to
  // ~/Pictures is really tested.
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"relative/place\"\n";
  EXPECT_EQ(PicturesFolder::Folder(), std::filesystem::path(home) / "Pictures" / "Paillette")
      << "a folder that is neither absolute nor under $HOME is not used";
}

TEST(StorePictures, EverySaveGetsANewFileAndNoneIsOverwritten) {
  testsupport::TempDir dir;
  Env pictures("XDG_PICTURES_DIR", dir.File("pics"));
  const std::uint8_t a[] = {1, 2, 3}, b[] = {4, 5};
  auto first = PicturesFolder::SavePng("Paillette", a);
  auto second = PicturesFolder::SavePng("Paillette", b);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->parent_path(), std::filesystem::path(dir.File("pics")) / "Paillette");
  EXPECT_EQ(first->extension(), ".png");
  // The two pictures differ in length, 3 and 2 bytes, so a second save written over the first
  // would show here.
  EXPECT_EQ(std::filesystem::file_size(*first), 3u);
  EXPECT_EQ(std::filesystem::file_size(*second), 2u);
}

TEST(StorePictures, ASavedPictureIsOfferedAndReadBackUnderOurFolder) {
  testsupport::TempDir dir;
  // The root is shared by the process, hence the reset on the last line of the test.
  PicturesFolder::SetRoot(dir.File("pics"));
  const std::uint8_t png[] = {7, 8, 9};
  auto saved = PicturesFolder::SavePng("Paillette", png);
  ASSERT_TRUE(saved);
  const auto names = PicturesFolder::List(10);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], std::string("Paillette/") + saved->filename().string());
  auto bytes = PicturesFolder::Read(names[0], 100);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 3u);
  // Refused in turn: a name that climbs out with "..", one with no file name, and one in a folder
  // other than ours.
  for (const char* refused : {"Paillette/../x.png", "Paillette/", "Other/x.png"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(PicturesFolder::Read(refused, 100));
  }
  PicturesFolder::SetRoot({});
}

}  // namespace
