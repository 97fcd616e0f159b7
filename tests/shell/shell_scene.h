#pragma once
// A shell in a real engine: the screen groups, list panels, tabs, back and menu buttons the
// shell switches, and recording stand-ins for its optional collaborators. With a board the
// real builder makes one under an interface root, as the scene does.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/board_setup.h"
#include "services/loop_sound_player.h"
#include "board/segmenting.h"
#include "board/sequin.h"
#include "board/sequins_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/store/prefs.h"
#include "platform/store/random.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/widget.h"
#include "shell/game.h"
#include "shell/interstitial_ads.h"
#include "shell/menu_button.h"
#include "shell/picture_lists.h"
#include "shell/quiz_category_list.h"
#include "shell/quiz_stars.h"
#include "shell/time_counter_link.h"
#include "shell_stand_ins.h"

namespace shelltest {

using platform::GameObject;
using shell::Game;

class ShellScene {
 public:
  // Builds the shell; with a board the real board is built (assets from the source tree).
  explicit ShellScene(bool withBoard = false, Game::MenuState state = Game::MenuState::Main) {
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    platform::Random::Seed(11);
    platform::Input::ResetAll();

    GameObject* uiObject = GameObject::Create("UI Root");
    uiObject->AddComponent<platform::UIRoot>();
    ui = &uiObject->transform;

    calls = GameObject::Create("Collaborators")->AddComponent<Calls>();
    calls->Register();

    game = GameObject::Create("Game")->AddComponent<Game>();
    game->menuState = state;
    game->colors = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {0.5f, 0.5f, 0.5f}};
    game->mainMenuObjs.push_back(Group("Menu"));
    game->menuObjs.push_back(Group("Main"));
    game->gameObjs.push_back(Group("Play"));
    for (const char* name : {"HardGrid", "EasyGrid", "MakeGrid", "MiniGamesGrid", "ColorsByNumbersGrid",
                             "QuizCategoriesGrid", "QuizLevelsGrid"})
      panels.push_back(Group(name));
    game->hardGrid = panels[0];
    game->easyGrid = panels[1];
    game->makeGrid = panels[2];
    game->miniGamesGrid = panels[3];
    game->colorsByNumbersGrid = panels[4];
    game->quizCategoriesGrid = panels[5];
    game->quizLevelsGrids.push_back(panels[6]);

    for (auto* tab : {&game->hardButton, &game->easyButton, &game->makeButton, &game->quizButton,
                      &game->colorsByNumbersButton})
      *tab = GameObject::Create("Tab", ui)->AddComponent<platform::UISprite>();
    for (auto* looks : {&game->hardButtonStrites, &game->easyButtonStrites, &game->makeButtonStrites,
                        &game->regularSprites, &game->colorsByNumbersSprites})
      *looks = {Game::TabLook{nullptr, kTabOff}, Game::TabLook{nullptr, kTabOn}};

    game->backBtn = Button("BackButton");
    game->menuBtn = Button("MenuButton");

    if (withBoard) BuildBoard();
    engine.Step(1.0f / 60.0f);
  }

  // Names of the list panels that are showing, in panel order ("" when none).
  std::string OpenPanels() const {
    std::string out;
    for (GameObject* p : panels)
      if (p->ActiveSelf()) out += (out.empty() ? "" : ",") + p->name;
    return out;
  }
  // The tab whose look is "on".
  std::string OnTab() const {
    std::string out;
    const std::pair<const char*, platform::UISprite*> tabs[] = {
        {"hard", game->hardButton.Get()}, {"easy", game->easyButton.Get()}, {"make", game->makeButton.Get()},
        {"quiz", game->quizButton.Get()}, {"colours", game->colorsByNumbersButton.Get()}};
    for (auto [name, tab] : tabs)
      if (tab->GetColor() == kTabOn) {
        if (!out.empty()) out += ',';
        out += name;
      }
    return out;
  }
  bool Shown(const platform::Ref<GameObject>& o) const { return o && o->ActiveSelf(); }
  bool Shown(const Game::ObjectList& list) const { return !list.empty() && Shown(list[0]); }
  shell::MenuButton* Menu(const platform::Ref<GameObject>& button) const {
    return button->GetComponent<shell::MenuButton>();
  }

  // How many sequins of the active board show side 0 / side 1.
  std::pair<int, int> Faces() const {
    int side0 = 0, side1 = 0;
    for (const auto& o : board::SequinsController::I->objs) {
      auto* s = o->GetComponent<board::Sequin>();
      if (s->sides[0]->ActiveSelf()) ++side0;
      if (s->sides[1]->ActiveSelf()) ++side1;
    }
    return {side0, side1};
  }

  // The same count for the sequins whose centre the camera shows above screen height y: the
  // board reaches past the screen's bottom edge, so a target a few pixels below the edge still
  // lies above the lowest row.
  std::pair<int, int> FacesAbove(float y) const {
    int side0 = 0, side1 = 0;
    for (const auto& o : board::SequinsController::I->objs) {
      if (camera->WorldToScreenPoint(o->transform.Position()).y <= y) continue;
      auto* s = o->GetComponent<board::Sequin>();
      if (s->sides[0]->ActiveSelf()) ++side0;
      if (s->sides[1]->ActiveSelf()) ++side1;
    }
    return {side0, side1};
  }

  static inline const platform::Color kTabOff{0.9f, 0.9f, 0.9f};
  static inline const platform::Color kTabOn{1.0f, 0.8f, 0.3f};

  platform::Engine engine;
  platform::Transform* ui = nullptr;
  Calls* calls = nullptr;
  Game* game = nullptr;
  std::vector<GameObject*> panels;
  platform::Camera* camera = nullptr;
  board::BoardObjects board;

 private:
  GameObject* Group(const char* name) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(false);
    return g;
  }
  GameObject* Button(const char* name) {
    GameObject* b = GameObject::Create(name, ui);
    b->AddComponent<platform::UISprite>();
    b->AddComponent<platform::UIButton>();
    b->AddComponent<shell::MenuButton>();
    b->SetActive(false);
    return b;
  }
  void BuildBoard() {
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    GameObject* camObject = GameObject::Create("Main Camera");
    camera = camObject->AddComponent<platform::Camera>();
    game->cams.push_back(camera);
    auto* rect = GameObject::Create("BoardInput", ui)->AddComponent<platform::Widget>();
    rect->AnchorStretch();
    board = board::BoardSetup::Build(camera, rect);
  }
};

}  // namespace shelltest
