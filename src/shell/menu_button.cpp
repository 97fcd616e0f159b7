/*
 * Turns a click into a way out of the present screen. UpdateMenu first settles whether an unsaved
 * design needs a question, and Leave then does the leaving: ad, sound stop, a step chosen by the
 * shell's menuState, and last the scene load. Lists in the same scene are switched through Game
 * directly. For a return through a scene change, a number is left in the preferences under
 * kMenuStateKey, which ModeLists::UpdateSelectMode reads to pick the list to open.
 */
#include "shell/menu_button.h"

#include "services/loop_sound_player.h"
#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "services/scene_controller.h"
#include "shell/game.h"
#include "shell/interstitial_ads.h"
#include "shell/quiz_stars.h"
#include "shell/time_counter_link.h"

namespace shell {

using platform::Prefs;
using MenuState = Game::MenuState;

void MenuButton::Awake() {
  if (auto* button = GetComponent<platform::UIButton>())
    clickHandle = button->onClick.Add([this] { UpdateMenu(); });
  else
    platform::Log::Warning("MenuButton on \"" + gameObject->name + "\" has no UIButton to hear");
}

void MenuButton::OnDestroy() {
  // The handler captures this, so it has to come off the button before the component is gone.
  if (auto* button = GetComponent<platform::UIButton>()) button->onClick.Remove(clickHandle);
}

namespace {

void RestoreChosenMask() {
  if (!Prefs::HasKey(Game::kMaskNumberKey)) return;
  board::Segmenting* board = board::Segmenting::I.Get();
  if (!board) return;
  // The 0 is fixed text, not padding: number 3 gives "Masks/Mask03", "Masks/Mask03_1" and
  // "Masks/Mask03_shadow", while 12 would give "Masks/Mask012".
  std::string base = "Masks/Mask0" + std::to_string(Prefs::GetInt(Game::kMaskNumberKey));
  auto mask = platform::Resources::Load<platform::Texture2D>(base);
  auto mask2 = platform::Resources::Load<platform::Texture2D>(base + "_1");
  auto shadow = platform::Resources::Load<platform::Texture2D>(base + "_shadow");
  if (!mask || !mask2 || !shadow) {
    // A half-found set would give the two faces different shapes: keep the board's masks.
    platform::Log::Warning("MenuButton: mask set \"" + base + "\" is incomplete; the board keeps its mask");
    return;
  }
  board->SetMask(mask, mask2, shadow);
}

}  // namespace

void MenuButton::UpdateMenu() {
  if (leaveDialog) {
    // A second press (or the back key) while the question shows is "stay".
    if (leaveDialog->ActiveSelf()) {
      leaveDialog->SetActive(false);
      return;
    }
    Game* game = Game::I.Get();
    // Only the Make screen with unsaved work asks; without a Game object, or in another state, the
    // press leaves at once.
    if (game && game->menuState == MenuState::Make && game->HasUnsavedDesign()) {
      leaveDialog->SetActive(true);
      return;
    }
  }
  Leave();
}

void MenuButton::Leave() {
  if (leaveDialog) leaveDialog->SetActive(false);
  ShowPacedInterstitial();
  if (auto* sounds = services::ILoopSoundPlayer::current.Get()) sounds->StopLoopSound("");

  if (Game* game = Game::I.Get()) {
    switch (game->menuState) {
      case MenuState::Main:
        // This test must stay ahead of the QuizLevels one. ModeLists::OpenQuizMenu sets the mode
        // to Quiz, so in the other order one press in a level list would step back two lists.
        if (game->mode == Game::Mode::Quiz) {
          game->CloseQuizCategories();
          game->OpenMiniGamesMenu();
          if (game->menuBtn) game->menuBtn->SetActive(true);
        }
        if (game->mode == Game::Mode::QuizLevels) {
          game->CloseQuizCategories();
          game->OpenQuizMenu();
        }
        break;
      case MenuState::Make:
        Prefs::SetInt(Game::kMenuStateKey, 2);
        break;
      case MenuState::Game:
        game->ShowMain(true);
        if (game->menuBtn) game->menuBtn->SetActive(true);
        if (auto* counter = ITimeCounter::current.Get()) counter->ChangeType(TimeCounterType::None);
        if (auto* sc = board::SequinsController::I.Get()) sc->StopSounds();
        break;
      case MenuState::Photo:
      case MenuState::Painter:
        game->ShowMain(true);
        break;
      case MenuState::Symmetry:
        // UpdateSelectMode answers 6 by looking at kMenuModeKey as well, so the stored mode
        // decides between the hard, easy and make lists.
        Prefs::SetInt(Game::kMenuStateKey, 6);
        break;
      case MenuState::Quiz:
        Prefs::SetInt(Game::kMenuStateKey, 7);
        // Has to come before the scene load below, after which the running quiz may be gone.
        if (auto* quiz = IQuizStars::current.Get()) quiz->SaveStars();
        break;
      case MenuState::ColorsByNumbers:
        Prefs::SetInt(Game::kMenuStateKey, 9);
        RestoreChosenMask();
        break;
      case MenuState::Couple:
        Prefs::SetInt(Game::kMenuStateKey, 10);
        if (auto* counter = ITimeCounter::current.Get()) counter->ChangeType(TimeCounterType::None);
        break;
      case MenuState::Menu:
      case MenuState::MaskSelect:
        break;
    }
  }

  // The loading panel belongs to a scene change; a button that stays in its scene shows none.
  if (sceneName.empty()) return;
  if (auto* controller = services::SceneController::Instance.Get()) controller->ShowLoadingScreen();
  platform::SceneManager::LoadScene(sceneName);
}

}  // namespace shell
