// Saving and loading object files in the data folder: what reaches the disk, what the log says,
// and that a bad file only ever gives "nothing".
#include "util/serialization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "support/temp_dir.h"
#include "util/object_file.h"

namespace util {
namespace {

namespace fs = std::filesystem;
using platform::DataFolder;
using platform::LogCapture;
using platform::LogLevel;

class UtilSerialization : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::SetRoot(root); }
  void TearDown() override { DataFolder::SetRoot({}); }

  std::vector<std::uint8_t> FileBytes(const std::string& name) const {
    std::ifstream in(root / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    fs::create_directories(root);
    std::ofstream(root / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  testsupport::TempDir dir;
  fs::path root = dir.Path() / "data";  // created by the first save
};

TEST_F(UtilSerialization, SavesTheArrayAndLoadsItBack) {
  LogCapture log;
  const std::vector<bool> progress = {true, false, true};
  ASSERT_TRUE(Serialization::SaveToBinnary("/Picture_3", progress));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Serialization success"));

  const auto bytes = FileBytes("Picture_3");
  ASSERT_EQ(bytes.size(), 31u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<std::uint8_t>{1, 0, 1, 11}));

  std::optional<std::vector<bool>> loaded;
  EXPECT_TRUE(Serialization::LoadFromBinnary("/Picture_3", loaded));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Deserialization success"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, progress);

  // The full path form names the same file; a new save replaces the old one entirely.
  ASSERT_TRUE(Serialization::SaveToBinnary((root / "Picture_3").string(), std::vector<bool>{false}));
  EXPECT_EQ(FileBytes("Picture_3").size(), 29u);
  EXPECT_TRUE(Serialization::LoadFromBinnary<std::vector<bool>>("Picture_3", loaded));
  EXPECT_EQ(*loaded, std::vector<bool>{false});
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(root)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(UtilSerialization, MissingFileOrFolderIsAWarningAndNothing) {
  ASSERT_TRUE(Serialization::SaveToBinnary("Other", std::vector<bool>{true}));
  struct Case {
    const char* name;
    const char* line;
  };
  const Case cases[] = {
      {"/Picture_9", "File not found!"},
      {"/Levels/Picture_9", "Directory not found!"},
      {"/Other/Picture_9", "Directory not found!"},  // "Other" is a file, not a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    std::optional<std::vector<bool>> loaded = std::vector<bool>{true};  // must be cleared
    EXPECT_FALSE(Serialization::LoadFromBinnary(c.name, loaded));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.line));
  }

  // With no data folder at all yet.
  DataFolder::SetRoot(dir.Path() / "never-made");
  LogCapture log;
  std::optional<std::vector<bool>> loaded;
  EXPECT_FALSE(Serialization::LoadFromBinnary("/Picture_1", loaded));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Directory not found!"));
}

TEST_F(UtilSerialization, RandomBytesFailDeserializationAndLeaveTheFile) {
  std::mt19937 random(5);
  std::vector<std::uint8_t> junk(300);
  for (auto& b : junk) b = static_cast<std::uint8_t>(random());
  junk[0] = 0x42;  // whatever the seed, not a header
  WriteFile("Picture_1", junk);

  LogCapture log;
  std::optional<std::vector<bool>> loaded;
  EXPECT_FALSE(Serialization::LoadFromBinnary("/Picture_1", loaded));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed deserialization"));
  EXPECT_FALSE(log.Contains("Deserialization success"));
  EXPECT_EQ(FileBytes("Picture_1"), junk);  // reading never changes what is there
}

TEST_F(UtilSerialization, TruncatedSaveAtEveryLengthLoadsAsNothing) {
  const auto full = *ObjectFile::EncodeBoolArray({true, true, false, true});
  for (std::size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    WriteFile("Picture_2", std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
    LogCapture log;
    std::optional<std::vector<bool>> loaded;
    EXPECT_FALSE(Serialization::LoadFromBinnary("Picture_2", loaded));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed deserialization"));
  }
}

TEST_F(UtilSerialization, AStreamOfAnotherTypeIsAWarningNamingIt) {
  // A valid stream whose root is an Int32 array.
  WriteFile("Picture_4", {0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0,
                          0x0f, 1, 0, 0, 0, 1, 0, 0, 0, 0x08, 7, 0, 0, 0, 0x0b});
  LogCapture log;
  std::optional<std::vector<bool>> loaded;
  EXPECT_FALSE(Serialization::LoadFromBinnary("Picture_4", loaded));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "System.Int32[]"));
  EXPECT_FALSE(log.Contains("Failed deserialization"));
}

TEST_F(UtilSerialization, NamesThatLeaveTheDataFolderAreRefused) {
  const fs::path outside = dir.Path() / "outside";
  for (const char* name : {"../outside", "/Levels/../../outside", ".."}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(Serialization::SaveToBinnary(name, std::vector<bool>{true}));
    std::optional<std::vector<bool>> loaded;
    EXPECT_FALSE(Serialization::LoadFromBinnary(name, loaded));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
  }
  EXPECT_FALSE(fs::exists(outside));
}

TEST_F(UtilSerialization, AFailedSaveKeepsThePreviousFile) {
  // A name so long that the temporary file beside it cannot be made (its name would pass the
  // file system's limit), so the save fails before the rename that would replace the file.
  const std::string name = "Picture_" + std::string(240, '7');
  const auto before = *ObjectFile::EncodeBoolArray({true, true});
  WriteFile(name, before);
  LogCapture log;
  EXPECT_FALSE(Serialization::SaveToBinnary(name, std::vector<bool>{false}));
  EXPECT_FALSE(log.Contains("Serialization success"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
  EXPECT_EQ(FileBytes(name), before);
  std::optional<std::vector<bool>> loaded;
  EXPECT_TRUE(Serialization::LoadFromBinnary(name, loaded));
  EXPECT_EQ(*loaded, (std::vector<bool>{true, true}));
}

TEST_F(UtilSerialization, OversizedFilesAreNotRead) {
  fs::create_directories(root);
  {
    std::ofstream out(root / "Picture_6", std::ios::binary);
    out.seekp(static_cast<std::streamoff>(Serialization::kMaxFileSize));
    out.put(0);  // sparse: cheap to make
  }
  LogCapture log;
  std::optional<std::vector<bool>> loaded;
  EXPECT_FALSE(Serialization::LoadFromBinnary("Picture_6", loaded));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "too large"));
}

}  // namespace
}  // namespace util
