#include "shell/design_session.h"

#include <string>

#include "board/sequins_controller.h"
#include "economy/achievement_progress.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "shell/design_index.h"
#include "shell/game.h"
#include "shell/item.h"
#include "shell/make_designs.h"
#include "shell/make_generator.h"
#include "shell/make_screenshot.h"

namespace shell {

using board::SequinsController;
using platform::Prefs;

void DesignSession::ShowMake(bool show) {
  if (show) {
    saved = false;
    game.currentTextures = {};
    game.currentColors = {0, 0};
    BoardPoses::ChangePattern();
    if (MakeGenerator* generator = MakeGenerator::Instance.Get(); generator && !generator->generated) {
      generator->generated = true;
      generator->UpdateMakeItems();
    }
    game.Poses().PoseForMake();
  }
  game.ResetScroll();
}

void DesignSession::SaveMakedColor() {
  if (auto* store = economy::RewardedVideoController::Instance.Get()) store->UpdateCurrencyUI();
  const std::string key = DesignKey(game.presetName, game.presetCounter + 1);
  Prefs::SetString(key, DesignFrom(game.currentTextures, game.currentColors).ToText());
  saved = true;

  // The picture of the design, without the interface.
  game.Poses().PoseForDesignPicture();
  SetShown(game.uiCam, false);
  BoardPoses::CheckActive();

  game.presetCounter += 1;
  SetShown(game.makeMenuObjs, false);
  Prefs::SetInt(Game::kPresetCounterKey, game.presetCounter);

  game.StartRoutine(ScreenshotRoutine());
  game.StartRoutine(AfterCaptureRoutine());
  if (auto* achievements = economy::IAchievementProgress::current.Get())
    achievements->AddLevel(economy::TypeAchive::MakeItem, 1);
}

platform::Routine DesignSession::ScreenshotRoutine() {
  co_await platform::WaitForEndOfFrame();
  // The counter was raised before this frame ended: presetCounter + 1 is the new design's number.
  const std::string file = "/" + game.presetName + std::to_string(game.presetCounter + 1) + ".png";
  WriteScreenJpeg(file, 100);
}

platform::Routine DesignSession::AfterCaptureRoutine() {
  co_await platform::WaitForEndOfFrame();
  SetShown(game.uiCam, true);
  SetShown(game.makeMenuObjs, false);
  SetShown(game.gameObjs, true);
  if (SequinsController* sc = SequinsController::I.Get()) sc->RotateAllDown();
}

void DesignSession::CellDialogYes() {
  Item* item = game.currentMakedItem.Get();
  game.currentMakedItem = nullptr;
  auto* store = economy::RewardedVideoController::Instance.Get();
  if (item && store) {
    const bool pays = DesignPaysWhenSold(item->makedNum - 1);
    RemoveDesignPicture(game.presetName, item->makedNum, game.presetCounter + 1);
    item->RemoveItem();
    if (pays)
      store->AddCurrency(kDesignSalePrice, economy::TypeOfCurrency::Coins, -1);
    else
      platform::Log::Info("Game: design " + std::to_string(item->makedNum) +
                          " is the untouched starting board; it is removed without pay");
  } else if (item) {
    // Without the store the design could not be paid for: keep it.
    platform::Log::Warning("Game: no currency store to pay for the design; it is kept");
  }
  SetShown(game.cellDialog, false);
}

bool DesignSession::DesignPaysWhenSold(int keyIndex) const {
  // A design that is the starting board (no texture, colour 0 on both sides) took no choice to
  // make: paying for it would let the store be farmed by saving and selling blank designs.
  auto record = LoadDesign(game.presetName, keyIndex);
  return record && record->ToText() != util::DesignRecord{}.ToText();
}

bool DesignSession::HasUnsavedDesign() const {
  if (saved) return false;
  return DesignFrom(game.currentTextures, game.currentColors).ToText() != util::DesignRecord{}.ToText();
}

void DesignSession::CellDialogNo() { SetShown(game.cellDialog, false); }

}  // namespace shell
