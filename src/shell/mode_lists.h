#pragma once
// The lists of the mode lists screen: which tab is on, which panel shows, the quiz categories
// and their level lists, and the reopening of the list remembered across a scene change
// ("MenuState", "MenuMode", "QuizMode", "ModeToggle").
#include <string>

namespace platform {
class UISprite;
}

namespace shell {

class Game;

class ModeLists {
 public:
  explicit ModeLists(Game& game) : game(game) {}

  void OpenHardMenu();
  void OpenEasyMenu();
  void OpenMakeMenu();
  void OpenQuizMenu();
  void OpenQuizCategory(const std::string& categoryName);
  void OpenMiniGamesMenu();
  void ShowColorsByNumbersGrid();
  void OffAll();
  void CloseQuizCategories();
  void ResetScroll();
  void SaveMode();
  void UpdateSelectMode();
  // Reopens the list of the shell's mode (hard, easy, make, mini-games; others: nothing).
  void ReopenCurrent();

 private:
  int QuizLevelCount() const;

  Game& game;
};

}  // namespace shell
