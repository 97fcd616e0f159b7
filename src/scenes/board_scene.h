#pragma once
// The frame every sequin scene is built in: the services that live across scenes, the board's
// camera, the interface root with its camera, the rectangle that takes strokes, the shell
// (`Game`) in the given screen state, and the board with its clicks and its tilt-driven sheen.
#include "shell/game.h"

namespace platform {
class Camera;
class GameObject;
class Transform;
class Widget;
}  // namespace platform

namespace scenes {

struct BoardScene {
  platform::Camera* camera = nullptr;
  platform::GameObject* uiObject = nullptr;
  platform::Transform* root = nullptr;  // the interface root's transform
  platform::Widget* strokes = nullptr;
  shell::Game* game = nullptr;
};

BoardScene BuildBoardScene(shell::Game::MenuState state);

}  // namespace scenes
