#pragma once
// The player's pictures folder: $XDG_PICTURES_DIR when it is absolute, else the one named in
// ~/.config/user-dirs.dirs, else ~/Pictures (SetRoot overrides it, for tests). The game saves
// the pictures the player asks for into a "Paillette" folder inside it, and offers the picture
// files of both folders by name: a bare file name, or "Paillette/" and a bare file name. Any
// other name (a path, "..", another kind of file) is refused, so a name that came from outside
// never reaches another file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PicturesFolder {
 public:
  static constexpr const char* kSubfolder = "Paillette";

  // An empty path goes back to the default.
  static void SetRoot(const std::filesystem::path& root);
  // The pictures folder; empty when no home folder is known.
  static std::filesystem::path Root();
  // The folder our pictures go to (not created); nullopt when no home folder is known.
  static std::optional<std::filesystem::path> Folder();

  // PNG and JPEG files of the folder and of ours inside it, newest first, at most `limit`;
  // empty when the folder is missing or unreadable (no log line: having no pictures is normal).
  static std::vector<std::string> List(std::size_t limit);
  // The bytes of a listed file; nullopt (logged) for a refused name, a file larger than
  // maxBytes or one that cannot be read.
  static std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::size_t maxBytes);

  // Writes a PNG into Folder() under a new name "<prefix>-<YYYYMMDD-HHMMSS>[-N].png" that takes
  // no existing file's place; the full path, or nullopt (logged) when it could not be written.
  static std::optional<std::filesystem::path> SavePng(const std::string& prefix, std::span<const std::uint8_t> png);
};

}  // namespace platform
