#include "scenes/scenes.h"

#include "platform/core/scene_manager.h"
#include "scenes/achievements_window.h"
#include "scenes/colors_by_numbers_scene.h"
#include "scenes/couple_scene.h"
#include "scenes/editor_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/helix_scene.h"
#include "scenes/looks_shop_scene.h"
#include "scenes/main_scene.h"
#include "scenes/make_scene.h"
#include "scenes/symmetry_scene.h"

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
  SceneManager::RegisterScene("Shop", BuildShop);
  SceneManager::RegisterScene("Symmetry", BuildSymmetry);
  SceneManager::RegisterScene("ColorsByNumbers", BuildColorsByNumbers);
  SceneManager::RegisterScene("Couple", BuildCouple);
  // A developer's tool, not reached from any screen.
  SceneManager::RegisterScene("Editor", BuildEditor);
}

}  // namespace scenes
