/*
 * Finds the pictures folder, lists and reads the picture files in it and its subfolder, and saves
 * new PNGs into that subfolder. Root() is worked out again on each call from the override, the
 * environment and the user-dirs file, and the other operations build their paths on it. List()
 * hands out names in the very form Read() accepts, so a listed name can be passed back unchanged.
 * Failures come back as empty results rather than as exceptions from the filesystem calls, which
 * mostly take an error code.
 */
#include "platform/store/pictures_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Shared by SetRoot and Root without a lock; an empty path means no override.
fs::path& Override() {
  static fs::path root;
  return root;
}

bool IsPictureName(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  // The character is taken as unsigned because std::tolower is undefined for negative values other
  // than EOF, which bytes of a UTF-8 name can be.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == "png" || ext == "jpg" || ext == "jpeg";
}

// Both slash kinds are refused, as are "." and "..", so joining the name to a folder cannot step
// out of that folder.
bool IsBareName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != "..";
}

using Found = std::vector<std::pair<fs::file_time_type, std::string>>;

void Collect(const fs::path& folder, const std::string& prefix, Found& found) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code per file: trouble with one entry skips or defaults only that entry,
    // while an error in `ec` ends the whole walk.
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc) || fileEc) continue;
    const std::string name = it->path().filename().string();
    if (!IsPictureName(name)) continue;
    auto when = it->last_write_time(fileEc);
    // A file whose time cannot be read is still listed, under a default time.
    found.emplace_back(fileEc ? fs::file_time_type{} : when, prefix + name);
  }
}

std::optional<fs::path> Home() {
  const char* home = std::getenv("HOME");
  if (!home || !*home || home[0] != '/') return std::nullopt;
  return fs::path(home);
}

// XDG_PICTURES_DIR="$HOME/Pictures" as user-dirs.dirs writes it: only "$HOME/..." or an
// absolute path count.
std::optional<fs::path> FromUserDirs(const fs::path& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path file = (config && config[0] == '/') ? fs::path(config) / "user-dirs.dirs" : home / ".config/user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    const std::string value(line.begin() + static_cast<std::ptrdiff_t>(key.size()), line.end() - 1);
    // Dropping six characters removes the slash too: "$HOME/Pictures" leaves "Pictures". With a
    // leading slash, the path join would discard `home` and keep only the right-hand side.
    if (value.rfind("$HOME/", 0) == 0) return home / value.substr(6);
    if (!value.empty() && value[0] == '/') return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

void PicturesFolder::SetRoot(const fs::path& root) { Override() = root; }

fs::path PicturesFolder::Root() {
  if (!Override().empty()) return Override();
  if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && dir[0] == '/') return fs::path(dir);
  auto home = Home();
  if (!home) return {};
  if (auto fromFile = FromUserDirs(*home)) return *fromFile;
  return *home / "Pictures";
}

std::optional<fs::path> PicturesFolder::Folder() {
  fs::path root = Root();
  if (root.empty()) return std::nullopt;
  return root / kSubfolder;
}

std::vector<std::string> PicturesFolder::List(std::size_t limit) {
  Found found;
  const fs::path root = Root();
  if (root.empty()) return {};
  Collect(root, "", found);
  Collect(root / kSubfolder, std::string(kSubfolder) + "/", found);
  // Sorting comes before the cut to `limit`, so the cut drops the oldest. Equal times fall back to
  // the name, which keeps the order the same from call to call.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < found.size() && names.size() < limit; ++i) names.push_back(found[i].second);
  return names;
}

std::optional<std::vector<std::uint8_t>> PicturesFolder::Read(std::string_view name, std::size_t maxBytes) {
  const std::string text(name);
  const std::string ours = std::string(kSubfolder) + "/";
  // The subfolder prefix is taken off once, for the check only: "Paillette/a.png" is judged as
  // "a.png", but "Paillette/x/a.png" leaves "x/a.png" and is refused. The path below uses the full
  // text.
  const std::string bare = text.rfind(ours, 0) == 0 ? text.substr(ours.size()) : text;
  if (!IsBareName(bare) || !IsPictureName(bare)) {
    Log::Warning("Pictures folder: \"" + text + "\" is not a picture of the folder; not read");
    return std::nullopt;
  }
  const fs::path path = Root() / text;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || !fs::is_regular_file(path, ec)) {
    Log::Warning("Pictures folder: cannot read \"" + text + "\"");
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
  // exactly maxBytes is accepted.
  if (size > maxBytes) {
    Log::Warning("Pictures folder: \"" + text + "\" is larger than " + std::to_string(maxBytes) + " bytes; not read");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // Fails also when the file has shrunk since its size was taken. An empty file gives an empty
  // vector, not nullopt.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    Log::Warning("Pictures folder: cannot read \"" + text + "\"");
    return std::nullopt;
  }
  return bytes;
}

std::optional<fs::path> PicturesFolder::SavePng(const std::string& prefix, std::span<const std::uint8_t> png) {
  auto folder = Folder();
  if (!folder) {
    Log::Warning("PicturesFolder: no home folder; the picture is not saved");
    return std::nullopt;
  }
  std::error_code ec;
  fs::create_directories(*folder, ec);
  if (ec) {
    Log::Warning("PicturesFolder: cannot create " + folder->string() + ": " + ec.message());
    return std::nullopt;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  // The stamp is local time and is taken once, so all the names tried below differ only in their
  // number.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // The first try has no number, then "-1" to "-99" follow, which allows 100 names for one prefix
  // and second.
  for (int n = 0; n < 100; ++n) {
    std::string name = prefix;
    name += '-';
    name += stamp;
    if (n > 0) {
      name += '-';
      name += std::to_string(n);
    }
    name += ".png";
    const fs::path path = *folder / name;
    // O_EXCL: a picture saved before is never overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a taken name moves on to the next number; other errors, such as a full disk, would not
    // be cured by a new name.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      Log::Warning("PicturesFolder: cannot write " + path.string() + ": " + std::strerror(errno));
      return std::nullopt;
    }
    std::size_t done = 0;
    bool ok = true;
    // One write may take fewer bytes than asked, so `done` advances by what was accepted. An
    // interrupted call is repeated; a result of zero counts as failure, or the loop might never
    // end.
    while (done < png.size()) {
      ssize_t w = ::write(fd, png.data() + done, png.size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += static_cast<std::size_t>(w);
    }
    // close() stands first so that it runs even after a failed write, and its own error also
    // counts as a failed save.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      Log::Warning("PicturesFolder: writing " + path.string() + " failed; removed");
      // A partly written file would otherwise stay behind and show up in List() as a picture.
      fs::remove(path, ec);
      return std::nullopt;
    }
    Log::Info("PicturesFolder: saved " + path.string());
    return path;
  }
  Log::Warning("PicturesFolder: too many pictures saved this second");
  return std::nullopt;
}

}  // namespace platform
