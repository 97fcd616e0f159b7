#pragma once
// The player's own pictures folder, where the game saves pictures the player asked for: the
// XDG pictures folder ($XDG_PICTURES_DIR, else the one named in ~/.config/user-dirs.dirs, else
// ~/Pictures) with a "Paillette" folder inside.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform {

class PicturesFolder {
 public:
  static constexpr const char* kSubfolder = "Paillette";

  // The folder pictures go to (not created); nullopt when no home folder is known.
  static std::optional<std::filesystem::path> Folder();
  // Writes a PNG under a new name "<prefix>-<YYYYMMDD-HHMMSS>[-N].png" that takes no existing
  // file's place; the full path, or nullopt (logged) when it could not be written.
  static std::optional<std::filesystem::path> SavePng(const std::string& prefix, std::span<const std::uint8_t> png);
};

}  // namespace platform
