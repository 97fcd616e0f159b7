/*
 * Shows one level's saved progress and starts the level when tapped. The category list sets index
 * and default looks first; OnEnable then overlays what the preferences hold for the shell's
 * current quizMode, and UpdateLvl turns the result into visible objects. StartLevel passes the
 * choice to the quiz scene through the preferences, so it depends on quizMode still being the
 * category on show.
 */
#include "puzzles/quiz/quiz_level_item.h"

#include <algorithm>

#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/store/prefs.h"
#include "platform/ui/tween_scale.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "puzzles/quiz/quiz_keys.h"
#include "services/scene_controller.h"
#include "shell/game.h"

namespace quiz {

using platform::Prefs;

// Each button hears its own presses (a handler copied from a template would start the
// template's level).
void QuizLevelItem::Awake() {
  if (auto* button = GetComponent<platform::UIButton>()) clickHandle = button->onClick.Add([this] { StartLevel(); });
}

void QuizLevelItem::OnDestroy() {
  if (auto* button = GetComponent<platform::UIButton>()) button->onClick.Remove(clickHandle);
}

void QuizLevelItem::OnEnable() {
  shell::Game* game = shell::Game::I.Get();
  if (!game) return;
  // Keys count levels from 1 while index counts from 0: index 2 in the category with value 120
  // reads "State3120" and "Stars3120".
  const int n = index + 1;
  const int v = QuizKeys::Value(game->quizMode);
  // A stored 1 means closed and any other number opened. Without a key the value set by the list
  // stands.
  if (const std::string key = QuizKeys::State(n, v); Prefs::HasKey(key))
    lvlType = Prefs::GetInt(key) == 1 ? LvlType::Closed : LvlType::Opened;
  // Clamped to 0..3 because UpdateLvl uses the number to index the three star objects.
  if (const std::string key = QuizKeys::Stars(n, v); Prefs::HasKey(key))
    stars = static_cast<Stars>(std::clamp(Prefs::GetInt(key), 0, 3));
  UpdateLvl();
}

// A copy of the level-button template shows its own looks, not the template's.
void QuizLevelItem::OnCloned(const platform::CloneMap& map) {
  for (auto& o : lvlTypeObjs) o = map.Remap(o);
  for (auto& o : starsObjs) o = map.Remap(o);
  number = map.Remap(number);
}

void QuizLevelItem::UpdateLvl() {
  for (const auto& o : lvlTypeObjs)
    if (o) o->SetActive(false);
  if (const auto& look = lvlTypeObjs[static_cast<int>(lvlType)]) look->SetActive(true);
  for (const auto& o : starsObjs)
    if (o) o->SetActive(false);
  // Each star count has its own object, so two stars show only starsObjs[1], and zero shows none.
  const int s = static_cast<int>(stars);
  if (s > 0)
    if (const auto& o = starsObjs[s - 1]) o->SetActive(true);
}

void QuizLevelItem::StartLevel() {
  if (lvlType == LvlType::Closed) {
    // A closed level is not played: its lock gives a short shake and the store's "no" sound.
    if (const auto& look = lvlTypeObjs[1]) {
      // One swing out takes 0.12 s and the way back another 0.12 s, so stopping at 0.24 s ends a
      // single shake. The callback holds a Ref and tests it, since the button may be gone by then,
      // and it sets the scale back to one in case the tween stopped slightly off.
      auto* shake = platform::TweenScale::Begin(look.Get(), 0.12f, {1.25f, 1.25f, 1.0f});
      if (shake) {
        shake->from = platform::Vector3::One();
        shake->style = platform::TweenStyle::PingPong;
        platform::Ref<platform::GameObject> target(look.Get());
        Invoke("StopShake", 0.24f, [target] {
          if (!target) return;
          if (auto* t = target->GetComponent<platform::TweenScale>()) t->SetEnabled(false);
          target->transform.SetLocalScale(platform::Vector3::One());
        });
      }
    }
    if (auto* store = economy::RewardedVideoController::Instance.Get()) store->PlayDeny();
    return;
  }
  shell::Game* game = shell::Game::I.Get();
  if (!game) {
    platform::Log::Error("Quiz: no shell to start level " + std::to_string(index + 1));
    return;
  }
  // The mode and level are stored before the scene load is requested, so they are in place when
  // the quiz scene starts. The level goes in as the index from 0, unlike the star and state keys.
  game->SaveMode();
  Prefs::SetInt(QuizKeys::Level(QuizKeys::Name(game->quizMode)), index);
  if (auto* controller = services::SceneController::Instance.Get()) controller->ShowLoadingScreen();
  platform::SceneManager::LoadScene(kQuizScene);
}

}  // namespace quiz
