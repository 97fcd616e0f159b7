#pragma once
// The persistent data folder: files the game keeps between runs, named relative to one root.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The root is --data-dir (SetRoot), else $XDG_DATA_HOME/paillette, else
// ~/.local/share/paillette; it is created when something is written. Names are relative to it:
// a leading "/" ("/Picture_3") still means inside the folder, and so does a full path that
// starts with the root. A name with a ".." part, or one that names the root itself, is refused
// with an error line. Writes are atomic: a temporary file beside the target, synced, then
// renamed over it, so a reader sees the old content or the new, never a part.
// A missing file reads as nullopt without a log line; other failures are logged.
class DataFolder {
 public:
  // An empty path goes back to the default; a relative one is taken from the current folder.
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path Root();
  static std::filesystem::path DefaultRoot();
  // Creates the root if needed; false (logged) when it cannot.
  static bool EnsureRoot();

  // The full path of a name, or nullopt (logged) for a refused name.
  static std::optional<std::filesystem::path> PathOf(std::string_view name);

  static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view name);
  static std::optional<std::string> ReadText(std::string_view name);
  static bool WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes);
  static bool WriteText(std::string_view name, std::string_view text);
  static bool Exists(std::string_view name);
  // True when a file was removed; a folder is not removed.
  static bool Delete(std::string_view name);
};

}  // namespace platform
