#pragma once
// What the board needs of the shell of the sequin scenes: which screen is showing and its
// cameras. The shell's Game implements this and registers itself in IBoardShell::current at
// creation; the board skips everything shell-related while the slot is empty.
#include <vector>

#include "platform/core/service.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace board {

// The screens of the sequin scenes; the shell's Game.MenuState uses the same values.
enum class MenuState {
  Menu = 0,
  Main = 1,
  Make = 2,
  Game = 3,
  Photo = 4,
  Painter = 5,
  Symmetry = 6,
  Quiz = 7,
  MaskSelect = 8,
  ColorsByNumbers = 9,
};

class IBoardShell {
 public:
  virtual ~IBoardShell() = default;

  virtual MenuState GetMenuState() const = 0;
  // [0] is the 3D camera that looks at the board.
  virtual const std::vector<platform::Camera*>& Cams() const = 0;
  // The interface camera object (carries a Camera component).
  virtual platform::GameObject* UICam() const = 0;

  static inline platform::ServiceLink<IBoardShell> current;
};

}  // namespace board
