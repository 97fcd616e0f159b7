#include "util/load_from_file.h"

#include <filesystem>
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
  if (!fs::is_regular_file(*path, ec)) return nullptr;
  const std::uintmax_t size = fs::file_size(*path, ec);
  if (ec || size > kMaxFileSize) {
    Log::Warning("LoadFromFile: " + path->string() + " is too large for a picture");
    return nullptr;
  }
  auto bytes = platform::DataFolder::ReadBytes(fileName);
  if (!bytes) return nullptr;
  platform::Image image;
  if (!platform::ImageCodec::Decode(*bytes, image, "LoadFromFile: " + path->string())) return nullptr;
  auto texture = std::make_shared<platform::Texture2D>();
  if (!texture->Assign(std::move(image))) return nullptr;
  texture->name = path->stem().string();
  return texture;
}

}  // namespace util
