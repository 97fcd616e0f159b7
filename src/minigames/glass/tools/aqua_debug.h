#pragma once
// The level tools' level forcing and fixing (Aqua_Debug) and renamer (Aqua_Debug2), for the
// level-tools mode of the glass scene. Aqua_Debug stores LEVEL as the level to play when it is
// created (0: nothing is forced) and can force another at any time; FixTriangles() normalises
// every level file and loads the level on screen again. Aqua_Debug2 gives level files
// consecutive numbers.
#include <filesystem>
#include <memory>
#include <vector>

#include "minigames/glass/tools/aqua_level_file.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace glass {

class Aqua_Debug : public platform::Component {
 public:
  static constexpr const char* kCurrentLevelKey = "Aqua_Controller_CurrentLevel";
  static inline platform::Ref<Aqua_Debug> Instance;

  int LEVEL = 0;
  AquaLevelFile::FixSettings fix;

  // Stores n (at least 1) as the level to play and loads it.
  void ForceLevel(int n);
  // The number of level files written.
  int FixTriangles();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

class Aqua_Debug2 : public platform::Component {
 public:
  // The level files to renumber, in their new order; empty: every level file of the level
  // folder in the order of its number (closing the gaps).
  std::vector<std::filesystem::path> objects;

  bool Rename();
  // The level files of a folder in the order of their numbers.
  static std::vector<std::filesystem::path> LevelFiles(const std::filesystem::path& folder);
};

}  // namespace glass
