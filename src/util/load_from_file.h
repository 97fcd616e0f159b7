#pragma once
// Loading a picture file from the persistent data folder as a texture.
#include <cstddef>
#include <memory>
#include <string_view>

namespace platform {
class Texture2D;
}

namespace util {

class LoadFromFile {
 public:
  // The PNG or JPEG file as a readable texture (it takes the picture's size), named after the
  // file. None when the file does not exist (no log line), when the name is refused (it would
  // leave the data folder), or when the bytes are not a picture we can decode (a warning, once
  // until the file changes).
  static std::shared_ptr<platform::Texture2D> LoadTexture(std::string_view fileName);

  // Pictures larger than this are refused unread.
  static constexpr std::size_t kMaxFileSize = 64u * 1024 * 1024;
};

}  // namespace util
