/*
 * Maps names to paths below one root folder and reads, writes, tests and deletes the files there.
 * Every file operation first passes its name through PathOf, which turns it into a path under the
 * root or refuses it. Writing also creates the folders it needs and replaces the target by a
 * rename, so the order write, sync, close, rename, sync folder matters. The mutex guards just the
 * custom root; file operations run without a lock.
 */
#include "platform/store/data_folder.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Guards customRoot, where an empty path means that the default root applies.
std::mutex rootMutex;
fs::path customRoot;

std::string Quoted(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 2);
  text.append(1, '"').append(name).append(1, '"');
  return text;
}

std::string ErrnoText() { return std::strerror(errno); }

// Loops because write may take fewer bytes than asked or be interrupted by a signal. On false,
// errno still holds the reason, which WriteBytes reports.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a rename inside the folder survive a power cut, not only a killed process.
void SyncFolder(const fs::path& folder) {
  // Best effort: by now the rename has happened, so a folder that cannot be opened or synced does
  // not turn the write into a failure.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void DataFolder::SetRoot(const fs::path& root) {
  std::error_code ec;
  fs::path absolute = root.empty() ? fs::path() : fs::absolute(root, ec).lexically_normal();
  if (ec) absolute = root;
  // Drops a trailing slash, so "/data/save/" becomes "/data/save"; PathOf compares names with the
  // root text and expects the slash after it. The root "/" has no relative path and is kept.
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  std::lock_guard lock(rootMutex);
  customRoot = absolute;
}

fs::path DataFolder::Root() {
  {
    std::lock_guard lock(rootMutex);
    if (!customRoot.empty()) return customRoot;
  }
  return DefaultRoot();
}

fs::path DataFolder::DefaultRoot() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return fs::path(xdg) / "paillette";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    // Without HOME, the user database supplies the home folder; if that fails too, the current
    // folder is used.
    if (const passwd* entry = ::getpwuid(::getuid())) home = entry->pw_dir;
  }
  if (!home || !home[0]) return fs::current_path() / "paillette-data";
  return fs::path(home) / ".local" / "share" / "paillette";
}

bool DataFolder::EnsureRoot() {
  const fs::path root = Root();
  std::error_code ec;
  fs::create_directories(root, ec);
  // The return value of create_directories tells whether something new was made, not whether the
  // folder exists, so the error code and the folder itself are checked instead.
  if (ec || !fs::is_directory(root)) {
    Log::Error("DataFolder: cannot create " + root.string() + ": " + ec.message());
    return false;
  }
  return true;
}

// With the root "/data/save", the name "/data/save/a/b" loses the root, then its leading slash,
// and gives "/data/save/a/b" again. "/data/saves/a" does not match, as the character after the
// root text is "s" and not "/", so it becomes "/data/save/data/saves/a".
std::optional<fs::path> DataFolder::PathOf(std::string_view name) {
  const fs::path root = Root();
  std::string_view rest = name;
  const std::string rootText = root.string();
  if (rest.size() > rootText.size() && rest.substr(0, rootText.size()) == rootText &&
      rest[rootText.size()] == '/')
    rest.remove_prefix(rootText.size());
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);

  fs::path relative;
  // A zero byte would end the path early in the C calls, which would then open another file than
  // the one named.
  bool refused = rest.find('\0') != std::string_view::npos;
  for (const auto& part : fs::path(rest)) {
    // Refused wherever it stands, so "a/../b" fails too, although it would stay inside.
    if (part == "..") refused = true;
    if (part.empty() || part == ".") continue;
    relative /= part;
  }
  if (refused || relative.empty()) {
    Log::Error("DataFolder: refused the name " + Quoted(name) + ": it does not name a file inside " +
               rootText);
    return std::nullopt;
  }
  return root / relative;
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadBytes(std::string_view name) {
  auto path = PathOf(name);
  if (!path) return std::nullopt;
  int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is a plain file, so the wanted file is just as
    // missing as with ENOENT.
    if (errno != ENOENT && errno != ENOTDIR)
      Log::Error("DataFolder: cannot read " + path->string() + ": " + ErrnoText());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Log::Error("DataFolder: cannot read " + path->string() + ": " + ErrnoText());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) {
  auto bytes = ReadBytes(name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// An empty span is valid and leaves an empty file. After any failure the old target is untouched.
bool DataFolder::WriteBytes(std::string_view name, std::span<const std::uint8_t> bytes) {
  auto path = PathOf(name);
  if (!path || !EnsureRoot()) return false;
  const fs::path folder = path->parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Log::Error("DataFolder: cannot create " + folder.string() + ": " + ec.message());
    return false;
  }
  static std::atomic<unsigned> counter{0};
  fs::path temp = *path;
  // Process id and counter keep writers in other processes and threads on separate temporary
  // files; O_EXCL makes the open fail rather than reuse a leftover one. Staying in the target's
  // folder keeps the rename within one file system.
  temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("DataFolder: cannot write " + path->string() + ": " + ErrnoText());
    return false;
  }
  // The data must reach the disk before the rename; otherwise a power cut could leave the new name
  // on incomplete content.
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  // Saved at once, because the close and unlink below may change errno.
  std::string failure = ok ? std::string() : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), path->c_str()) != 0) {
    ok = false;
    failure = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error("DataFolder: cannot write " + path->string() + ": " + failure);
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) {
  return WriteBytes(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// True for a folder as well as a file.
bool DataFolder::Exists(std::string_view name) {
  auto path = PathOf(name);
  std::error_code ec;
  return path && fs::exists(*path, ec);
}

bool DataFolder::Delete(std::string_view name) {
  auto path = PathOf(name);
  if (!path) return false;
  std::error_code ec;
  // Looks at a symbolic link itself and not at its target, so a link to a folder is removed as a
  // link, and a dangling one can be deleted.
  const auto status = fs::symlink_status(*path, ec);
  if (!fs::exists(status)) return false;
  if (fs::is_directory(status)) {
    Log::Error("DataFolder: refused to delete the folder " + path->string());
    return false;
  }
  if (!fs::remove(*path, ec)) {
    Log::Error("DataFolder: cannot delete " + path->string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace platform
