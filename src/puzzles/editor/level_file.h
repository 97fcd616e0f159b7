#pragma once
// Writes a symmetry level object as a level file in the object-template format the game loads
// ("SymmetryPrefabs/Lvl (2х2) #" + k): the object tree with names, activity and local
// positions, the LevelSprite of every object and the level's SymmetryLevel with its references
// written as paths below the level. Loading the file gives back the same level.
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class GameObject;
}

namespace puzzles {

class LevelFile {
 public:
  static nlohmann::json Describe(const platform::GameObject& level);
  // Writes "<folder>/<level name>.prefab.json"; false (logged) when it cannot be written.
  static bool Write(const platform::GameObject& level, const std::string& folder);
  // The file Write would make.
  static std::string FileFor(const platform::GameObject& level, const std::string& folder);
};

}  // namespace puzzles
