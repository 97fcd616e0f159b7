#include "scenes/scenes.h"

#include "platform/core/scene_manager.h"
#include "scenes/main_scene.h"

namespace scenes {

void RegisterAll() {
  using platform::SceneManager;
  SceneManager::RegisterScene("Main", BuildMain);
}

}  // namespace scenes
