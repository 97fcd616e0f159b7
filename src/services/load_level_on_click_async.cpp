/*
 * Ties a scene load to the button on the same object, listening only while the component is
 * enabled.
 */
#include "services/load_level_on_click_async.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"
#include "services/async_scene_load.h"
#include "services/scene_controller.h"

namespace services {

void LoadLevelOnClickAsync::OnEnable() {
  if (auto* button = GetComponent<platform::UIButton>(); button && !clickHandle)
    clickHandle = button->onClick.Add([this] { OnClick(); });
}

void LoadLevelOnClickAsync::OnDisable() {
  if (auto* button = GetComponent<platform::UIButton>(); button && clickHandle) button->onClick.Remove(clickHandle);
  // Cleared so that the next OnEnable, which skips a set handle, subscribes again.
  clickHandle = {};
}

void LoadLevelOnClickAsync::OnClick() {
  if (SceneController* controller = SceneController::Instance.Get()) controller->ShowLoadingScreen();
  // An empty levelName starts no load.
  if (!levelName.empty() && !loading.IsRunning()) loading = StartRoutine(LoadSceneAsyncRoutine(levelName));
}

}  // namespace services
