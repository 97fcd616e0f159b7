/*
 * Passes a show request on to the live LoadingScreen, doing nothing when there is none, and
 * creates the controller on its own object.
 */
#include "services/scene_controller.h"

#include "platform/core/game_object.h"
#include "services/loading_screen.h"

namespace services {

void SceneController::ShowLoadingScreen() {
  if (LoadingScreen* screen = LoadingScreen::Instance.Get()) screen->Show();
}

SceneController* SceneController::Create(platform::Transform* parent) {
  return platform::GameObject::Create("SceneController", parent)->AddComponent<SceneController>();
}

}  // namespace services
