#pragma once
// The quiz's screens in "Main": its tile in the mini-games list, the category list (one button
// per category with its progress, reward and lock countdown) and the level grid the shell opens
// for a category, with the star statistics the achievements read.
namespace platform {
class GameObject;
}
namespace shell {
class Game;
}

namespace scenes {

// Call after the mode lists are built: it fills the shell's quiz categories panel and level
// panel and adds the quiz's tile to the mini-games grid.
void AddQuizLists(shell::Game& game, platform::GameObject* miniGamesGrid);

// A template of the level grid's button (with its quiz::QuizLevelItem), inactive; the level
// editor builds its quiz level buttons from it.
platform::GameObject* MakeQuizLevelButtonTemplate();

}  // namespace scenes
