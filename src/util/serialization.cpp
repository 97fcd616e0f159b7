/*
 * Saves boolean arrays as object files in the data folder and loads them back, logging how each
 * attempt ended. Saving encodes the whole array in memory before anything is written. Loading
 * checks the name, the file's kind and its size in that order, and only then reads and decodes the
 * bytes.
 */
#include "util/serialization.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "util/object_file.h"

namespace util {
namespace fs = std::filesystem;
using platform::DataFolder;
using platform::Log;

bool Serialization::SaveBoolArray(std::string_view fileName, const std::vector<bool>& values) {
  auto path = DataFolder::PathOf(fileName);  // logs a refused name
  if (!path) return false;
  auto bytes = ObjectFile::EncodeBoolArray(values);
  if (!bytes) {
    // Nothing is written: the previous save stays as it was.
    Log::Error("Failed serialization: " + path->string() + ": " + std::to_string(values.size()) +
               " values are more than the format can count");
    return false;
  }
  if (!DataFolder::WriteBytes(fileName, *bytes)) return false;  // logs why
  Log::Info("Serialization success: " + path->string());
  return true;
}

bool Serialization::LoadBoolArray(std::string_view fileName, std::optional<std::vector<bool>>& result) {
  // Cleared first, so every false return leaves it empty. A stored array of length zero returns
  // true with an empty vector, which differs from no result.
  result.reset();
  auto path = DataFolder::PathOf(fileName);  // logs a refused name
  if (!path) {
    Log::Warning("Cannot load \"" + std::string(fileName) + "\": the name is refused");
    return false;
  }
  const std::string shown = path->string();

  std::error_code ec;
  const fs::file_status status = fs::status(*path, ec);
  // A path whose status cannot be determined also counts as not existing, so it ends here. The
  // folder is then looked at only to choose the message.
  if (!fs::exists(status)) {
    std::error_code folderError;
    if (!fs::is_directory(path->parent_path(), folderError))
      Log::Warning("Directory not found! " + shown);
    else
      Log::Warning("File not found! " + shown);
    return false;
  }
  if (!fs::is_regular_file(status)) {
    Log::Warning("Cannot load " + shown + ": it is not a file");
    return false;
  }
  const std::uintmax_t size = fs::file_size(*path, ec);
  if (ec) {
    Log::Warning("Cannot load " + shown + ": " + ec.message());
    return false;
  }
  // Checked before reading, so an oversized file is never brought into memory.
  if (size > kMaxFileSize) {
    Log::Warning("Cannot load " + shown + ": " + std::to_string(size) + " bytes is too large for an object file");
    return false;
  }
  auto bytes = DataFolder::ReadBytes(fileName);
  if (!bytes) {
    // Removed between the checks and the read, or unreadable (the data folder logged why).
    Log::Warning("Cannot load " + shown + ": the file could not be read");
    return false;
  }

  ObjectFileContent content = ObjectFile::Read(*bytes);
  switch (content.kind) {
    case ObjectFileContent::Kind::BoolArray:
      result = std::move(content.values);
      Log::Info("Deserialization success: " + shown);
      return true;
    // A well-formed file with another root is only a warning, while a malformed stream is logged
    // as an error below.
    case ObjectFileContent::Kind::Other:
      Log::Warning("Cannot load " + shown + ": it holds " + content.description + ", not System.Boolean[]");
      return false;
    case ObjectFileContent::Kind::Invalid:
      break;
  }
  Log::Error("Failed deserialization: " + shown + ": " + content.description);
  return false;
}

}  // namespace util
