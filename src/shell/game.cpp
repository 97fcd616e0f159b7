/*
 * Routes the scene's screen changes and forwards the detailed work to the helper objects it owns,
 * which read and write its public state. Start prepares the board for the configured menuState and
 * then loads the design counter; after that, each frame handles the back key before stepping the
 * animations. The Show methods call one another with false to hide the other screens. Their true
 * branches are the ones that change menuState and call further screens, so these calls cannot
 * loop.
 */
#include "shell/game.h"

#include "board/segmenting.h"
#include "board/sequins_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "services/loop_sound_player.h"
#include "shell/back_key_action.h"
#include "shell/design_index.h"
#include "shell/interstitial_ads.h"
#include "shell/item.h"
#include "shell/mask_source.h"

namespace shell {

using board::Segmenting;
using board::SequinsController;
using platform::GameObject;
using platform::Log;
using platform::Prefs;

// ---- lifecycle ----

void Game::Awake() {
  I = this;
  platform::Time::fixedDeltaTime = 0.02f;
  board::IBoardShell::current.Set(this, this);
}

void Game::OnDestroy() {
  board::IBoardShell::current.Release(this);
  if (I.Get() == this) I = nullptr;
}

void Game::Start() {
  // Text that does not parse leaves quizMode as it was. Names match in any letter case and numbers
  // by value, so "110" selects Currency.
  if (Prefs::HasKey(kQuizModeKey)) {
    std::string stored = Prefs::GetString(kQuizModeKey);
    if (auto parsed = ParseQuizMode(stored))
      quizMode = *parsed;
    else
      Log::Warning("Game: stored quiz category \"" + stored + "\" is unknown; keeping " +
                   std::string(QuizModeName(quizMode)));
  }
  if (auto* sounds = services::ILoopSoundPlayer::current.Get()) sounds->StopLoopSound("");

  Segmenting* board = Segmenting::I.Get();
  if (menuState == MenuState::Menu) {
    poses.SetBoardColour(1, 0);
    poses.SetBoardColour(0, 1);
    if (board) {
      if (board->pat == 1)
        board->ChangePattern();
      else
        board->pat = 1;
    }
  }
  if (menuState == MenuState::Main && board) board->ChangePattern();
  if (menuState == MenuState::Make) ShowMake(true);
  if (menuState == MenuState::Painter) {
    ShowPainter(true);
    creative.SetBrushColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
  }
  if (menuState == MenuState::MaskSelect) {
    // The mask comes from the first component of the first chooser that implements IMaskSource. A
    // missing or empty chooser leaves source null, and the board's mask is then untouched.
    const IMaskSource* source = nullptr;
    if (!selectColorBtns.empty() && selectColorBtns[0]) {
      for (const auto& c : selectColorBtns[0]->Components())
        if ((source = dynamic_cast<const IMaskSource*>(c.get()))) break;
    }
    if (source && board) {
      MaskSet m = source->Masks();
      board->SetMask(m.mask, m.mask2, m.shadow);
    } else if (!source) {
      Log::Warning("Game: the first chooser carries no mask; the board keeps its mask");
    }
    poses.SetBoardColour(1, 1);
    poses.SetBoardColour(0, 6);
    BoardPoses::ChangePattern();
  }
  // Saving writes the next record at presetCounter + 1, so the counter has to match the records
  // before the player can save. With a last index of 4, the next record gets index 5 and its
  // picture number 6.
  presetCounter = CheckedPresetCounter(presetName);
}

void Game::Update() {
  HandleBackKey();
  animations.Step();
}

// The back key acts as the back button on screen, or the menu button when there is none.
void Game::HandleBackKey() {
  if (!platform::Input::GetKeyDown(platform::KeyCode::Escape) &&
      !platform::Input::GetKeyDown(platform::KeyCode::AcBack))
    return;
  // An advert gets the key first, then a window over the screen, then the buttons, so one press
  // acts on one layer. The frame number is kept so that other code can tell the press was already
  // used.
  if (IInterstitialAds* ads = IInterstitialAds::current.Get(); ads && ads->TakeBackKey()) {
    IInterstitialAds::backKeyTakenInFrame = platform::Time::frameCount;
    return;
  }
  if (BackKeyAction::HoldsBackKey()) return;  // the window over the screen closes itself
  // backBtn is tried before menuBtn. One that is hidden, disabled or has no button component is
  // passed over, and the return after Invoke keeps a single press from triggering both.
  for (GameObject* target : {backBtn.Get(), menuBtn.Get()}) {
    if (!target || !target->ActiveInHierarchy()) continue;
    auto* button = target->GetComponent<platform::UIButton>();
    if (!button || !button->IsActiveAndEnabled() || !button->IsEnabled()) continue;
    button->onClick.Invoke();
    return;
  }
}

// ---- board ----

board::BoardLayout Game::LayoutForScreen() const {
  switch (menuState) {
    case MenuState::Menu:
    case MenuState::Make:
    case MenuState::Game:
    case MenuState::Photo:
    case MenuState::Painter:
    case MenuState::MaskSelect:
    case MenuState::ColorsByNumbers:
      return board::BoardLayout::Default;
    case MenuState::Main:
      return board::BoardLayout::Hidden;
    default:
      return board::BoardLayout::Fine;
  }
}

// Empty references are dropped, so a position here can differ from the one in cams. The returned
// vector is the shared cache and the next call refills it; copy it if it must outlast that.
const std::vector<platform::Camera*>& Game::Cams() const {
  camCache.clear();
  for (const auto& c : cams)
    if (c) camCache.push_back(c.Get());
  return camCache;
}

int Game::ScreenWidth() const { return poses.ScreenWidth(); }
int Game::ScreenHeight() const { return poses.ScreenHeight(); }
void Game::PoseBoard(float screenY, float depth, float jitter) { poses.PoseBoard(screenY, depth, jitter); }
void Game::PoseBoardToCentre(float depth, float jitter) { poses.PoseBoardToCentre(depth, jitter); }
void Game::CheckActive() { BoardPoses::CheckActive(); }
void Game::PoseBoardSplit(float splitY, float depth, float jitter) { poses.PoseBoardSplit(splitY, depth, jitter); }
float Game::MakeSplitY() const { return poses.MakeSplitY(); }

// ---- lists ----

void Game::OpenHardMenu() { lists.OpenHardMenu(); }
void Game::OpenEasyMenu() { lists.OpenEasyMenu(); }
void Game::OpenMakeMenu() { lists.OpenMakeMenu(); }
void Game::OpenQuizMenu() { lists.OpenQuizMenu(); }
void Game::OpenQuizCategory(const std::string& categoryName) { lists.OpenQuizCategory(categoryName); }
void Game::OpenMiniGamesMenu() { lists.OpenMiniGamesMenu(); }
void Game::ShowColorsByNumbersGrid() { lists.ShowColorsByNumbersGrid(); }
void Game::OffAll() { lists.OffAll(); }
void Game::CloseQuizCategories() { lists.CloseQuizCategories(); }
void Game::ResetScroll() { lists.ResetScroll(); }
void Game::SaveMode() { lists.SaveMode(); }
void Game::UpdateSelectMode() { lists.UpdateSelectMode(); }

// ---- screens ----

void Game::ShowMenu(bool show) {
  poses.SetBoardColour(1, 1);
  poses.SetBoardColour(0, 2);
  poses.PoseForMenu();
  if (show) {
    menuState = MenuState::Menu;
    interstitialOnChoice = false;  // the player left the lists without choosing
    ShowMain(false);
    BoardPoses::ChangePattern();
  }
  SetShown(mainMenuObjs, show);
  if (SequinsController* sc = SequinsController::I.Get()) sc->Randomize();
  CheckActive();
}

void Game::ShowMain(bool show) {
  if (show) {
    // Leave needs the screen being left, so it must be read before menuState is overwritten.
    const MenuState previous = menuState;
    menuState = MenuState::Main;
    // The painter and photo screens lie over the lists: they go, and the camera stops.
    creative.Leave(static_cast<int>(previous));
    ShowGame(false);
    ShowMake(false);
    if (SequinsController* sc = SequinsController::I.Get()) sc->ClearFingers();
    BoardPoses::ChangePattern();
  }
  // When hiding, this and the list reopening below are all that runs, and menuState stays with the
  // caller: ShowGame(true) has already set it to Game.
  SetShown(menuObjs, show);
  lists.ReopenCurrent();
}

void Game::ShowGame(bool show) {
  if (show) {
    menuState = MenuState::Game;
    ShowMake(false);
    ShowMain(false);
    BoardPoses::ChangePattern();
    SetShown(menuBtn, false);
    SetShown(backBtn, true);
  }
  // Hiding still poses the board for play, so a caller that wants another pose must set it
  // afterwards.
  SetShown(gameObjs, show);
  poses.PoseForGame();
  // The advert asked for on arrival at the lists comes with the player's first choice: it lies
  // over the chosen picture, and closing it leaves the player there.
  if (show && interstitialOnChoice) {
    // Cleared before the request, so one arrival at the lists leads to at most one advert request.
    // The show test matters too: ShowMain(true) calls ShowGame(false), which must not use the flag
    // up.
    interstitialOnChoice = false;
    ShowPacedInterstitial();
  }
}

// menuState is not touched here. With show false only the list scroll is reset; hiding
// makeMenuObjs is not part of it.
void Game::ShowMake(bool show) { designs.ShowMake(show); }

void Game::SMain() {
  ShowMain(true);
  OpenMakeMenu();
  OpenEasyMenu();
  OpenHardMenu();
  // Shown now, the advert would cover the lists the player just reached and swallow the tap
  // meant for a picture; the request is made when that tap opens the picture (ShowGame).
  interstitialOnChoice = true;
}

// Asks at once, and leaves a request still waiting for the player's choice in place.
void Game::ShowIntBanner() { ShowPacedInterstitial(); }

// ---- in-play bonuses ----

void Game::ActivateBonus(bool resetTimer) {
  isBonusActivate = true;
  SetShown(bonusIcon, true);
  if (resetTimer) timer_Bonus = timeBonus;
}

void Game::Activate_X2_Crystal(bool resetTimer) {
  X2_Spawn_Crystal = true;
  SetShown(X2_Spawn_Crystal_Icon, true);
  if (resetTimer) X2_Spawn_Crystal_timer = X2_Spawn_Crystal_time;
}

// ---- own designs ----

void Game::SaveMakedColor() { designs.SaveMakedColor(); }
// A sale needs both currentMakedItem and a currency store. Without the store the design is kept
// and the dialog just closes; a design equal to the starting board is removed without pay.
void Game::CellDialogYes() { designs.CellDialogYes(); }
void Game::CellDialogNo() { designs.CellDialogNo(); }
bool Game::HasUnsavedDesign() const { return designs.HasUnsavedDesign(); }

}  // namespace shell
