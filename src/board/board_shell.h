#pragma once
// What the board needs of the shell of the sequin scenes: the board layout the screen now
// showing wants, and its cameras. The shell's Game implements this and registers itself in
// IBoardShell::current at creation; the board skips everything shell-related while the slot is
// empty.
#include <vector>

#include "platform/core/service.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace board {

// The board a screen wants: the default board, the fine 20 x 20 board, or none shown (the
// board kept as it is behind a screen that covers it).
enum class BoardLayout { Default, Fine, Hidden };

class IBoardShell {
 public:
  virtual ~IBoardShell() = default;

  virtual BoardLayout LayoutForScreen() const = 0;
  // [0] is the 3D camera that looks at the board.
  virtual const std::vector<platform::Camera*>& Cams() const = 0;
  // The interface camera object (carries a Camera component).
  virtual platform::GameObject* UICam() const = 0;

  static inline platform::ServiceLink<IBoardShell> current;
};

}  // namespace board
