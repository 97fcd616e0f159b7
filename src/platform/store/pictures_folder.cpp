#include "platform/store/pictures_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "platform/core/log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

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
    if (value.rfind("$HOME/", 0) == 0) return home / value.substr(6);
    if (!value.empty() && value[0] == '/') return fs::path(value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> PicturesFolder::Folder() {
  if (const char* dir = std::getenv("XDG_PICTURES_DIR"); dir && dir[0] == '/') return fs::path(dir) / kSubfolder;
  auto home = Home();
  if (!home) return std::nullopt;
  if (auto fromFile = FromUserDirs(*home)) return *fromFile / kSubfolder;
  return *home / "Pictures" / kSubfolder;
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
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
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
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      Log::Warning("PicturesFolder: cannot write " + path.string() + ": " + std::strerror(errno));
      return std::nullopt;
    }
    std::size_t done = 0;
    bool ok = true;
    while (done < png.size()) {
      ssize_t w = ::write(fd, png.data() + done, png.size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += static_cast<std::size_t>(w);
    }
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
      Log::Warning("PicturesFolder: writing " + path.string() + " failed; removed");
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
