/*
 * Walks the data folder once, deletes temporaries whose writing process has ended, and logs what
 * remains. TidyDataFolder asks TemporaryOwner for the process id in each file name and Running
 * whether that process exists; a file is deleted only when an id is found and its process is gone.
 * File system errors are logged or skipped rather than thrown.
 */
#include "platform/resources/data_folder_tidy.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/data_folder.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// The writer's process id in "<name>.tmp-<pid>-<n>", or 0 when the name is not of that form.
long TemporaryOwner(std::string_view name) {
  // The last marker counts. In "Design3.png.tmp-4242-0" it is at 11, the rest is "4242-0", the
  // dash is at 4 and the id is 4242.
  const std::size_t at = name.rfind(".tmp-");
  if (at == std::string_view::npos || at == 0) return 0;
  std::string_view rest = name.substr(at + 5);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
  long pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  // The number must end exactly at the dash, so "42x-0" is refused, as is one too big for long.
  // Zero must not pass, because kill treats it as a process group.
  if (ec != std::errc() || end != rest.data() + dash || pid <= 0) return 0;
  for (char c : rest.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  return pid;
}

bool Running(long pid) {
  if (pid == static_cast<long>(::getpid())) return true;
  // Signal 0 delivers nothing and only tests for the process. Another user's process fails with
  // EPERM yet exists, so only ESRCH means gone.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

std::string Megabytes(std::uintmax_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

}  // namespace

DataFolderTidyResult TidyDataFolder(const fs::path& folder) {
  const fs::path root = folder.empty() ? DataFolder::Root() : folder;
  DataFolderTidyResult result;
  std::error_code ec;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fileEc;
    // is_regular_file follows links, so links need their own test or their target's size would be
    // counted.
    if (!it->is_regular_file(fileEc) || it->is_symlink(fileEc)) continue;
    // Read before the removal, when the size can still be asked.
    const std::uintmax_t size = it->file_size(fileEc);
    if (fileEc) continue;
    const long owner = TemporaryOwner(it->path().filename().string());
    if (owner != 0 && !Running(owner)) {
      if (fs::remove(it->path(), fileEc)) {
        ++result.removed;
        result.removedBytes += size;
        continue;
      }
      Log::Warning("Data folder: cannot remove the stale temporary " + it->path().string() + ": " + fileEc.message());
    }
    // A stale file that could not be removed also gets here and counts as left.
    ++result.files;
    result.bytes += size;
  }
  // A missing folder gives no warning, just totals of zero.
  if (ec && ec != std::errc::no_such_file_or_directory)
    Log::Warning("Data folder: cannot list " + root.string() + ": " + ec.message());
  std::string line = "Data folder " + root.string() + ": " + std::to_string(result.files) + " files, " +
                     Megabytes(result.bytes);
  if (result.removed > 0)
    line += "; removed " + std::to_string(result.removed) + " stale temporary files of interrupted writes (" +
            Megabytes(result.removedBytes) + ")";
  Log::Info(line);
  return result;
}

}  // namespace platform
