#include "scenes/scenes.h"

#include "platform/core/scene_manager.h"
#include "scenes/gallery_scene.h"
#include "scenes/glass_scene.h"
#include "scenes/helix_scene.h"
#include "scenes/looks_shop_scene.h"
#include "scenes/main_scene.h"
#include "scenes/make_scene.h"

namespace scenes {

void RegisterAll() {
  using platform::SceneManager;
  SceneManager::RegisterScene("Main", BuildMain);
  SceneManager::RegisterScene("Make", BuildMake);
  SceneManager::RegisterScene("Gallery", BuildGallery);
  SceneManager::RegisterScene("Helix", BuildHelix);
  SceneManager::RegisterScene("Glass", BuildGlass);
  SceneManager::RegisterScene("Shop", BuildShop);
}

}  // namespace scenes
