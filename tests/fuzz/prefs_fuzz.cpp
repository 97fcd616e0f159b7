// libFuzzer target for opening the preference store on an arbitrary file (a damaged or foreign
// file in the data folder): it opens, or is set aside for an empty store, and every key that
// opens reads back without a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = [] {
    platform::Log::SetConsole(false);
    std::string pattern = (fs::temp_directory_path() / "prefs-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  const fs::path file = folder / "prefs.sqlite";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::Prefs::Open(file);
  for (const std::string& key : platform::Prefs::Keys()) {
    platform::Prefs::ValueText(key);
    platform::Prefs::GetInt(key, 0);
    platform::Prefs::GetString(key);
  }
  platform::Prefs::SetInt("fuzz", 1);
  platform::Prefs::Flush();
  platform::Prefs::Close();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
  return 0;
}
