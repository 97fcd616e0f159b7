#pragma once
// The own-designs session of the shell: opening the design-making screen, saving the design
// being made (its record, its picture, then playing it) and the sale question of a design tile.
#include "platform/core/routine.h"

namespace shell {

class Game;

class DesignSession {
 public:
  // Coins a sold design pays back.
  static constexpr int kDesignSalePrice = 100;

  explicit DesignSession(Game& game) : game(game) {}

  // ShowMake(show): a new design starts plain; the make list fills once.
  void ShowMake(bool show);
  void SaveMakedColor();
  void CellDialogYes();
  void CellDialogNo();
  // Only a design that differs from the starting board pays when sold.
  bool DesignPaysWhenSold(int keyIndex) const;
  // The design being made differs from the starting board and was not saved yet.
  bool HasUnsavedDesign() const;

 private:
  platform::Routine ScreenshotRoutine();
  platform::Routine AfterCaptureRoutine();

  Game& game;
  bool saved = false;  // the design being made was saved
};

}  // namespace shell
