#pragma once
// The glass game as its level tools see it: the main drawing the hint drawer switches off and
// on, the view the pointer maps into, the level loaded, and reloading or forcing a level after
// the tools changed it. The glass scene implements it in its level-tools mode and registers it
// in IAquaLevelToolsHost::current.
#include <filesystem>

#include "platform/core/service.h"
#include "platform/math/vector2.h"

namespace glass {

class IAquaLevelToolsHost {
 public:
  virtual ~IAquaLevelToolsHost() = default;

  // Aqua_Draw.isDrawEnabled; switching it off also forgets the last pointer position.
  virtual void SetMainDrawing(bool enabled) = 0;
  // The world extent the screen shows (Aqua_Draw.worldSize).
  virtual platform::Vector2 ViewSize() const = 0;
  // The number of the level file on screen (0 when none).
  virtual int LoadedLevel() const = 0;
  // Stores n as the level to play and loads it.
  virtual void ForceLevel(int n) = 0;
  // Loads the level on screen again from its file.
  virtual void ReloadLevel() = 0;
  // Where the level files are (the assets folder's Glass/).
  virtual std::filesystem::path LevelFolder() const = 0;
  // Where drawn hints are also recorded for the level generator (empty: nowhere).
  virtual std::filesystem::path HintRecordFile() const = 0;
  // The pointer is over the tools' own panel (presses there are the panel's, not hints).
  virtual bool PointerOverTools(platform::Vector2 screen) const = 0;

  static inline platform::ServiceLink<IAquaLevelToolsHost> current;
};

}  // namespace glass
