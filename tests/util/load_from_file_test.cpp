/*
 * Checks loading a texture from a file in the data folder, where the content decides the format
 * and a failure gives no texture. Each test points the shared DataFolder root at its own temporary
 * folder and clears it afterwards, so the tests do not see each other's files.
 */
#include "util/load_from_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/resources/resources_fixture.h"
#include "platform/resources/texture2d.h"
#include "platform/store/data_folder.h"
#include "support/temp_dir.h"

namespace util {
namespace {

namespace fs = std::filesystem;
using platform::DataFolder;
using platform::LogCapture;
using platform::LogLevel;

class UtilLoadFromFile : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::SetRoot(dir.Path()); }
  void TearDown() override { DataFolder::SetRoot({}); }
  testsupport::TempDir dir;
};

TEST_F(UtilLoadFromFile, DecodesPngAndJpegWhateverTheName) {
  const platform::Texture2D source = platform::PatternTexture(5, 3);
  ASSERT_TRUE(DataFolder::WriteBytes("/photo.png", source.EncodeToPNG()));
  // Design screenshots are JPEG files that keep a ".png" name.
  ASSERT_TRUE(DataFolder::WriteBytes("/Design1.png", source.EncodeToJPG(100)));

  auto png = LoadFromFile::LoadTexture("/photo.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width(), 5);
  EXPECT_EQ(png->Height(), 3);
  // PNG is lossless, so the pixels must match exactly; JPEG is not, so only its width is compared
  // below.
  EXPECT_EQ(png->GetPixels32(), source.GetPixels32());
  EXPECT_EQ(png->name, "photo");

  // A full path inside the root works as well as a name relative to it.
  auto jpeg = LoadFromFile::LoadTexture((dir.Path() / "Design1.png").string());
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->Width(), 5);
  EXPECT_TRUE(jpeg->isReadable);
}

TEST_F(UtilLoadFromFile, MissingCorruptAndEscapingFilesGiveNone) {
  LogCapture log;
  EXPECT_FALSE(LoadFromFile::LoadTexture("/nothing.png"));
  EXPECT_TRUE(log.Records().empty());  // missing is the quiet case

  // The text starts like a PNG signature but holds no image. Unlike a missing file, this one must
  // leave a warning that names it.
  ASSERT_TRUE(DataFolder::WriteText("/broken.png", "\x89PNG but not really"));
  EXPECT_FALSE(LoadFromFile::LoadTexture("/broken.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken.png"));

  fs::create_directories(dir.Path() / "folder.png");
  EXPECT_FALSE(LoadFromFile::LoadTexture("/folder.png"));
  EXPECT_FALSE(LoadFromFile::LoadTexture("../outside.png"));
}

}  // namespace
}  // namespace util
