#include "scenes/scenes.h"

#include "platform/core/scene_manager.h"
#include "scenes/achievements_window.h"
#include "scenes/colors_by_numbers_scene.h"
#include "scenes/couple_scene.h"
#include "scenes/editor_scene.h"
#include "scenes/gallery_scene.h"
#include "scenes/glass_scene.h"
#include "scenes/helix_scene.h"
#include "scenes/looks_shop_scene.h"
#include "scenes/main_scene.h"
#include "scenes/make_scene.h"
#include "scenes/quiz_scene.h"
#include "scenes/symmetry_scene.h"

namespace scenes {

namespace {

// A play scene outside "Main" (which has the achievements window) still counts what its play
// reports to the achievements.
template <void (*Build)()>
void WithAchievements() {
  Build();
  AddAchievementsCounter();
}

}  // namespace

void RegisterAll() {
  using platform::SceneManager;
  SceneManager::RegisterScene("Main", BuildMain);
  SceneManager::RegisterScene("Make", WithAchievements<BuildMake>);
  SceneManager::RegisterScene("Gallery", BuildGallery);
  SceneManager::RegisterScene("Helix", WithAchievements<BuildHelix>);
  SceneManager::RegisterScene("Glass", WithAchievements<BuildGlass>);
  SceneManager::RegisterScene("Shop", WithAchievements<BuildShop>);
  SceneManager::RegisterScene("Symmetry", WithAchievements<BuildSymmetry>);
  SceneManager::RegisterScene("ColorsByNumbers", WithAchievements<BuildColorsByNumbers>);
  SceneManager::RegisterScene("Couple", WithAchievements<BuildCouple>);
  SceneManager::RegisterScene("Quiz", WithAchievements<BuildQuiz>);
  // A developer's tool, not reached from any screen.
  SceneManager::RegisterScene("Editor", BuildEditor);
}

}  // namespace scenes
