#pragma once
// The player's pictures folder, where photos from the device end up: $XDG_PICTURES_DIR when
// set, else ~/Pictures (SetRoot overrides it, for tests). Only the picture files directly in it
// are offered, by bare file name; a name that is not one of them (a path, "..", another kind of
// file) is refused, so a name that came from outside never reaches another file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PicturesFolder {
 public:
  // An empty path goes back to the default.
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path Root();

  // PNG and JPEG files in the folder, newest first, at most `limit`; empty when the folder is
  // missing or unreadable (no log line: having no pictures is normal).
  static std::vector<std::string> List(std::size_t limit);
  // The bytes of a listed file; nullopt (logged) for a refused name, a file larger than
  // maxBytes or one that cannot be read.
  static std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::size_t maxBytes);
};

}  // namespace platform
