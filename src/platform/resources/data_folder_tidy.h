#pragma once
// Care of the data folder at start: the temporaries an interrupted atomic write left behind
// ("Design3.png.tmp-4242-0" of a process that no longer runs) are removed, and the folder's size
// is logged, so a folder that keeps growing shows in the log.
#include <cstdint>
#include <filesystem>

namespace platform {

struct DataFolderTidyResult {
  std::uintmax_t files = 0;  // files left, and their bytes
  std::uintmax_t bytes = 0;
  std::uintmax_t removed = 0;  // stale temporaries removed, and their bytes
  std::uintmax_t removedBytes = 0;
};

// Walks the folder (default: the data folder's root) and logs one line with the figures.
DataFolderTidyResult TidyDataFolder(const std::filesystem::path& root = {});

}  // namespace platform
