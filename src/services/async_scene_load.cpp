#include "services/async_scene_load.h"

#include "platform/core/scene_manager.h"
#include "services/loading_screen.h"

namespace services {

platform::Routine LoadSceneAsyncRoutine(std::string levelName) {
  auto operation = platform::SceneManager::LoadSceneAsync(levelName);
  if (!operation) co_return;  // not a registered scene (logged)
  LoadingScreen* screen = LoadingScreen::Instance.Get();
  if (!screen) co_return;  // the load completes by itself
  screen->LabelUpdate();
  co_await platform::WaitFor(operation);
}

}  // namespace services
