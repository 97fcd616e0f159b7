/*
 * Runs the level tools' whole-folder commands and keeps the stored level choice, leaving the file
 * work to AquaLevelFile and the scene to the registered host. Commands that touch files need that
 * host for the level folder and end by having it reload the level, since the one on screen may
 * have been rewritten. Forcing a level works without a host: the number is stored and only the
 * loading is left out.
 */
#include "minigames/glass/tools/aqua_debug.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "minigames/glass/tools/aqua_level_tools_host.h"
#include "platform/core/log.h"
#include "platform/core/service.h"
#include "platform/store/prefs.h"

namespace glass {

namespace fs = std::filesystem;
using platform::Log;

void Aqua_Debug::Awake() {
  platform::ClaimInstance(Instance, this);
  if (LEVEL > 0) platform::Prefs::SetInt(kCurrentLevelKey, LEVEL);
}

void Aqua_Debug::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Aqua_Debug::ForceLevel(int n) {
  LEVEL = std::max(1, n);
  platform::Prefs::SetInt(kCurrentLevelKey, LEVEL);
  if (IAquaLevelToolsHost* host = IAquaLevelToolsHost::current.Get()) host->ForceLevel(LEVEL);
}

int Aqua_Debug::FixTriangles() {
  IAquaLevelToolsHost* host = IAquaLevelToolsHost::current.Get();
  if (!host) {
    Log::Error("Aqua_Debug: no level folder to fix");
    return 0;
  }
  const int written = AquaLevelFile::FixAll(host->LevelFolder(), fix);
  host->ReloadLevel();
  return written;
}

std::vector<fs::path> Aqua_Debug2::LevelFiles(const fs::path& folder) {
  // Keyed by number, so Aqua_Level_10 comes after Aqua_Level_2, which sorting by name would
  // reverse; a folder that cannot be opened gives an empty list.
  std::map<int, fs::path> byNumber;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (std::optional<int> n = AquaLevelFile::NumberOf(entry.path())) byNumber[*n] = entry.path();
  std::vector<fs::path> out;
  for (auto& [n, path] : byNumber) out.push_back(path);
  return out;
}

bool Aqua_Debug2::Rename() {
  IAquaLevelToolsHost* host = IAquaLevelToolsHost::current.Get();
  if (!host) {
    Log::Error("Aqua_Debug2: no level folder to renumber");
    return false;
  }
  const fs::path folder = host->LevelFolder();
  const std::vector<fs::path> files = objects.empty() ? LevelFiles(folder) : objects;
  if (!AquaLevelFile::Renumber(folder, files)) return false;
  host->ReloadLevel();
  return true;
}

}  // namespace glass
