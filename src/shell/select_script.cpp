/*
 * Moves through a carousel by hiding the item left behind and showing the new one, and switches
 * whole containers on and off so that one screen replaces another. Setup must run before the first
 * switch, since it derives the wrap-around limit from items.
 */
#include "shell/select_script.h"

#include "platform/core/game_object.h"

namespace shell {

void SelectScript::ShowItem(int index, bool shown) const {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  if (items[index]) items[index]->SetActive(shown);
}

void SelectScript::Setup() {
  maxIndex = static_cast<int>(items.size()) - 1;
  ShowItem(0, true);
}

void SelectScript::FirstFrame() {
  if (openHelpOnStart) OpenHelp();
}

void SelectScript::SwitchLeft() {
  // After Setup an empty list gives maxIndex -1, so a switch leaves the indexes alone.
  if (maxIndex < 0) return;
  prevIndex = levelIndex;
  levelIndex = levelIndex <= 0 ? maxIndex : levelIndex - 1;
  // Hide first, then show: with a single item both indexes are 0, and the reverse order would
  // leave it hidden.
  ShowItem(prevIndex, false);
  ShowItem(levelIndex, true);
}

void SelectScript::SwitchRight() {
  if (maxIndex < 0) return;
  prevIndex = levelIndex;
  levelIndex = levelIndex >= maxIndex ? 0 : levelIndex + 1;
  ShowItem(prevIndex, false);
  ShowItem(levelIndex, true);
}

void SelectScript::ShowSelect() {
  if (selectContainer) selectContainer->SetActive(true);
  if (gameContainer) gameContainer->SetActive(false);
  if (helpContainer) helpContainer->SetActive(false);
}

void SelectScript::ShowGame() {
  if (selectContainer) selectContainer->SetActive(false);
  if (gameContainer) gameContainer->SetActive(true);
  if (helpContainer) helpContainer->SetActive(false);
}

void SelectScript::OpenHelp() {
  if (!helpContainer) return;
  if (selectContainer) selectContainer->SetActive(false);
  helpContainer->SetActive(true);
  if (gameContainer) gameContainer->SetActive(false);
}

}  // namespace shell
