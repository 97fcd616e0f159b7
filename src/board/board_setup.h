#pragma once
// Creates the board objects of a sequin scene: the "3D" root with the `def` and `mini` boards,
// the Segmenting board with its five shared materials and masks, and the SequinsController on
// the interface rectangle that catches strokes. Values come from assets/Data/board.json.
//
// The board survives scene loads: when a board already exists, Build only puts a new
// controller on the new scene's rectangle and hands the board to it.
#include <string_view>

#include "board/board_config.h"

namespace platform {
class Camera;
class GameObject;
class Widget;
}  // namespace platform

namespace board {

class Segmenting;
class SequinsController;

struct BoardObjects {
  platform::GameObject* root = nullptr;  // "3D"
  platform::GameObject* def = nullptr;
  platform::GameObject* mini = nullptr;
  Segmenting* segmenting = nullptr;
  SequinsController* controller = nullptr;
};

class BoardSetup {
 public:
  // mainCamera: the 3D camera looking down +Z at the board (framed to it when the data says
  // so). rectangle: the full-screen interface widget over the board; it is made a touch
  // target and carries the controller. Either may be null (logged): without a rectangle the
  // controller sits on an object of its own and hears no pointer events.
  static BoardObjects Build(platform::Camera* mainCamera, platform::Widget* rectangle,
                            std::string_view dataPath = BoardConfig::kPath);

  // Places a camera (unrotated, looking down +Z) so that its view of the board plane lies
  // inside the default board on both axes, whatever the screen's aspect.
  static void FitCamera(platform::Camera& camera, const Segmenting& board, float fieldOfView);
};

}  // namespace board
