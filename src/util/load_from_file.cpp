/*
 * Loads a picture from the data folder into a new texture and returns null at whichever step
 * fails. The cheap checks on name, file kind, size and earlier failures come before reading and
 * decoding. The state kept between calls is a table of files that would not decode.
 */
#include "util/load_from_file.h"

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/resources/image_codec.h"
#include "platform/resources/texture2d.h"
#include "platform/store/data_folder.h"

namespace util {
namespace fs = std::filesystem;
using platform::Log;

std::shared_ptr<platform::Texture2D> LoadFromFile::LoadTexture(std::string_view fileName) {
  auto path = platform::DataFolder::PathOf(fileName);  // logs a refused name
  if (!path) return nullptr;
  std::error_code ec;
  // A file that does not exist gives null without a log entry.
  if (!fs::is_regular_file(*path, ec)) return nullptr;
  const std::uintmax_t size = fs::file_size(*path, ec);
  // Checked before ReadBytes, so an oversized file is not read into memory.
  if (ec || size > kMaxFileSize) {
    Log::Warning("LoadFromFile: " + path->string() + " is too large for a picture");
    return nullptr;
  }
  // A damaged picture is reported once, not at every screen that shows it: it is read again
  // only when its size or time changes.
  static std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type::rep>> failed;
  const auto time = fs::last_write_time(*path, ec).time_since_epoch().count();
  const auto stamp = std::make_pair(size, time);
  if (auto it = failed.find(path->string()); it != failed.end() && it->second == stamp) return nullptr;
  auto bytes = platform::DataFolder::ReadBytes(fileName);
  if (!bytes) return nullptr;
  platform::Image image;
  if (!platform::ImageCodec::Decode(*bytes, image, "LoadFromFile: " + path->string())) {
    // Only a decoding failure is remembered; a failed read is tried again on the next call.
    failed[path->string()] = stamp;
    return nullptr;
  }
  failed.erase(path->string());
  auto texture = std::make_shared<platform::Texture2D>();
  if (!texture->Assign(std::move(image))) return nullptr;
  // The stem drops folder and extension, so "a/pic.png" is named "pic".
  texture->name = path->stem().string();
  return texture;
}

}  // namespace util
