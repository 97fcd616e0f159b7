#include "scenes/scenes.h"

#include "platform/core/scene_manager.h"
#include "scenes/achievements_window.h"
#include "scenes/gallery_scene.h"
#include "scenes/helix_scene.h"
#include "scenes/looks_shop_scene.h"
#include "scenes/main_scene.h"
#include "scenes/make_scene.h"

namespace scenes {

void RegisterAll() {
  using platform::SceneManager;
  SceneManager::RegisterScene("Main", BuildMain);
  // The scenes whose play reports achievements count them even without the window.
  SceneManager::RegisterScene("Make", [] {
    BuildMake();
    AddAchievementsCounter();
  });
  SceneManager::RegisterScene("Gallery", BuildGallery);
  SceneManager::RegisterScene("Helix", [] {
    BuildHelix();
    AddAchievementsCounter();
  });
  SceneManager::RegisterScene("Shop", [] {
    BuildShop();
    AddAchievementsCounter();
  });
}

}  // namespace scenes
