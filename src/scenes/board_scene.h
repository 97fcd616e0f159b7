#pragma once
// The frame every sequin scene is built in: the services that live across scenes, the board's
// camera, the interface root with its camera, the rectangle that takes strokes, the shell
// (`Game`) in the given screen state, and the board with its clicks and its tilt-driven sheen.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "shell/game.h"

namespace platform {
class Camera;
class GameObject;
class UIRoot;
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

// Frames the fine board in the band between the interface above it and the interface under
// it on every screen shape: the camera (the object this sits on) moves back or in until the
// board fits the band with a margin, centred in it. The band's edges are the lower edge of
// `above` and the upper edge of `below` when given, else bands of the given reference heights
// from the screen's top and bottom. Runs after the banner's own camera change (add it after).
class FitFineBoard : public platform::Component {
 public:
  platform::Ref<platform::UIRoot> root;
  platform::Ref<platform::Widget> above, below;
  float topReference = 220.0f, bottomReference = 410.0f;

 protected:
  void LateUpdate() override;
};

}  // namespace scenes
