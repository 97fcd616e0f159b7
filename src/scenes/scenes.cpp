#include "scenes/scenes.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace scenes {

void RegisterAll() {
  using platform::SceneManager;
  // The boot scene; the shell's screens are assembled here as they are built.
  SceneManager::RegisterScene("Main", [] { platform::GameObject::Create("Main Camera")->tag = "MainCamera"; });
}

}  // namespace scenes
