// The shell's screens on a real board: which groups show, how the board is posed for each
// screen, the per-frame board waves, the back key and the picture pair tile.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input_system.h"
#include "platform/render/material.h"
#include "platform/resources/texture2d.h"
#include "shell/picture_pair_button.h"
#include "shell_scene.h"

namespace shelltest {
namespace {

using platform::Prefs;
using Mode = Game::Mode;
using State = Game::MenuState;

// ChangePattern chooses the board from the shell's menuState. Symmetry, Quiz and an unknown value
// such as 42 get the mini board with 800 pieces, the other rows the default one with 1440.
TEST(ShellScreens, EachScreenAsksTheBoardForItsPattern) {
  Prefs::Close();
  ShellScene s(true, State::Menu);
  board::Segmenting* board = s.board.segmenting;
  struct Case {
    State state;
    bool mini;
  };
  const Case cases[] = {{State::Menu, false},       {State::Symmetry, true}, {State::Make, false},
                        {State::Quiz, true},        {State::Game, false},    {State::Photo, false},
                        {State::Painter, false},    {State::MaskSelect, false},
                        {static_cast<State>(42), true}, {State::ColorsByNumbers, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    s.game->menuState = c.state;
    // Made anew for each row so that the count starts at zero. Default rows that follow one
    // another must still log once each, which shows that the request is carried out even when the
    // pattern does not change.
    platform::LogCapture log;
    board->ChangePattern();
    EXPECT_EQ(board->pattern, c.mini ? board::Segmenting::Pattern::mini : board::Segmenting::Pattern::def);
    EXPECT_EQ(board::SequinsController::I->objs.size(), c.mini ? 800u : 1440u);
    EXPECT_EQ(log.Count("ChangePattern to def"), c.mini ? 0 : 1);
  }

  // The mode lists hide both boards and keep the list.
  s.game->menuState = State::Main;
  board->ChangePattern();
  EXPECT_FALSE(s.board.def->ActiveSelf());
  EXPECT_FALSE(s.board.mini->ActiveSelf());
  EXPECT_EQ(board->pattern, board::Segmenting::Pattern::def);
  EXPECT_EQ(board::SequinsController::I->objs.size(), 1440u);
}

TEST(ShellScreens, EachScreenShowsItsGroupsAndPosesTheBoard) {
  Prefs::Close();
  ShellScene s(true, State::Menu);
  const int pieces = static_cast<int>(board::SequinsController::I->objs.size());
  // With an empty board, later comparisons such as (0, pieces) would hold without proving
  // anything.
  ASSERT_GT(pieces, 0);

  // The title is hidden before the lists are opened, the order the screen change needs to leave
  // only the list group showing.
  s.game->ShowMenu(false);
  s.game->SMain();
  EXPECT_EQ(s.game->menuState, State::Main);
  EXPECT_FALSE(s.Shown(s.game->mainMenuObjs));
  EXPECT_TRUE(s.Shown(s.game->menuObjs));
  EXPECT_EQ(s.OpenPanels(), "HardGrid");
  // The open list is refilled, then the easy and the hard one as SMain opens them in turn.
  EXPECT_EQ(s.calls->pictureLists, (std::vector<int>{0, 1, 0}));
  // Its advert waits for the player's choice: shown now it would swallow the tap on a picture.
  EXPECT_EQ(s.calls->interstitials, 0);
  // The lists cover the screen: neither board is shown.
  EXPECT_FALSE(s.board.def->ActiveSelf());
  EXPECT_FALSE(s.board.mini->ActiveSelf());

  // Play: the board leans toward a point just below the screen, so every sequin shows side 1
  // (the first picture), each with its own small sheen jitter.
  s.game->ShowGame(true);
  EXPECT_EQ(s.game->menuState, State::Game);
  EXPECT_EQ(s.calls->interstitials, 1);  // over the chosen picture, once
  EXPECT_TRUE(s.Shown(s.game->gameObjs));
  EXPECT_FALSE(s.Shown(s.game->menuObjs));
  EXPECT_TRUE(s.Shown(s.game->backBtn));
  EXPECT_FALSE(s.Shown(s.game->menuBtn));
  EXPECT_TRUE(s.board.def->ActiveSelf());
  auto shown = s.FacesAbove(-10.0f);
  EXPECT_EQ(shown.first, 0);
  // The height limit may leave some pieces out of the count, so a share is enough: with 1440
  // pieces more than 1296 must show side 1, while the check above allows none on the other side.
  EXPECT_GT(shown.second, pieces * 9 / 10);
  // Two neighbours of the bottom row sit at the same height: only the jitter tells them apart.
  platform::Quaternion a = s.board.def->transform.GetChild(0)->Rotation();
  platform::Quaternion b = s.board.def->transform.GetChild(1)->Rotation();
  EXPECT_FLOAT_EQ(s.board.def->transform.GetChild(0)->Position().y, s.board.def->transform.GetChild(1)->Position().y);
  // Dividing y by z removes any common scale or sign from the two quaternions, so a difference
  // here comes from the rotation itself.
  EXPECT_GT(std::abs(a.y / a.z - b.y / b.z), 1e-3f);

  // The title again: plain colours 1 and 2 on the two sides, the title objects shown.
  s.game->ShowMain(true);
  s.game->ShowMenu(true);
  EXPECT_EQ(s.game->menuState, State::Menu);
  EXPECT_TRUE(s.Shown(s.game->mainMenuObjs));
  EXPECT_FALSE(s.Shown(s.game->menuObjs));
  EXPECT_FALSE(s.Shown(s.game->backBtn));
  EXPECT_EQ(s.Faces(), std::make_pair(0, pieces));
  auto* seg = s.board.segmenting;
  EXPECT_EQ(seg->mat1->GetColor("_Color"), s.game->colors[1]);
  EXPECT_EQ(seg->mat3->GetColor("_Color"), s.game->colors[2]);
  // The play screen may leave a picture on the material, and it would cover the plain colour, so
  // the title must have no second texture.
  EXPECT_FALSE(seg->mat1->GetTexture("_SecondTex"));
}

TEST(ShellScreens, HiddenListsScreenStillReopensItsList) {
  Prefs::Close();
  ShellScene s;
  s.game->OpenEasyMenu();
  // Forgets the refill caused by OpenEasyMenu, so the single entry checked below can only come
  // from ShowMain.
  s.calls->pictureLists.clear();
  s.game->ShowMain(false);
  EXPECT_FALSE(s.Shown(s.game->menuObjs));
  EXPECT_EQ(s.OpenPanels(), "EasyGrid");
  EXPECT_EQ(s.calls->pictureLists, std::vector<int>{1});
}

// The presets are stored before the scene exists because the first frame runs while it is being
// built; that is why the test checks results without stepping the engine.
TEST(ShellScreens, FirstFrameOfTheTitleColoursTheBoardAndMarksTheFirstStart) {
  Prefs::Close();
  Prefs::SetInt("PresetCounter", 4);
  // Runs up to and including 4, giving five designs, Design0 to Design4, so that the stored
  // counter of 4 points at one that exists.
  for (int i = 0; i <= 4; ++i) Prefs::SetString("Design" + std::to_string(i), "-1,-1,0,0");
  ShellScene s(true, State::Menu);
  auto* seg = s.board.segmenting;
  // The first frame uses colours 0 and 1, whereas a later return to the title, tested above, shows
  // 1 and 2.
  EXPECT_EQ(seg->mat1->GetColor("_Color"), s.game->colors[0]);
  EXPECT_EQ(seg->mat3->GetColor("_Color"), s.game->colors[1]);
  EXPECT_EQ(seg->pat, 1);
  EXPECT_EQ(s.game->presetCounter, 4);
  EXPECT_EQ(s.calls->loopStops, std::vector<std::string>{""});
}

// lerpAngle is the moving target of the wave. It starts 100 below the screen and has to end 100
// above it, so that the pieces at both edges are passed completely.
TEST(ShellScreens, WavesSweepTheWholeBoardAndStopPastTheEdge) {
  Prefs::Close();
  ShellScene s(true, State::ColorsByNumbers);
  s.game->ShowGame(true);
  const int pieces = static_cast<int>(board::SequinsController::I->objs.size());
  const float height = static_cast<float>(s.game->ScreenHeight());
  ASSERT_EQ(s.FacesAbove(-10.0f).first, 0);

  s.game->lerpAngle = -100.0f;
  s.game->rotateUp = true;
  float last = s.game->lerpAngle;
  int frames = 0;
  // The frame limit keeps a stuck wave from looping forever. For a height of 1000 the target must
  // cover 1200 units, from -100 to 1100, in fewer than 200 frames.
  for (; frames < 200 && s.game->lerpAngle < height + 100.0f; ++frames) {
    s.engine.Step(1.0f / 60.0f);
    EXPECT_GT(s.game->lerpAngle, last);
    last = s.game->lerpAngle;
  }
  EXPECT_LT(frames, 200);
  EXPECT_EQ(s.Faces(), std::make_pair(pieces, 0));
  // Past the edge the target stops.
  s.engine.StepFrames(5);
  // rotateUp is still set during these five frames, so the target must stop by its own limit and
  // not because the flag was cleared.
  EXPECT_EQ(s.game->lerpAngle, last);
  // The last step may overshoot the limit of height + 100, but by no more than another 100.
  EXPECT_LE(last, height + 200.0f);

  // One direction is switched off before the other is switched on, so the two waves do not both
  // move the same target.
  s.game->rotateUp = false;
  s.game->rotateDown = true;
  for (frames = 0; frames < 200 && s.game->lerpAngle > -100.0f; ++frames) s.engine.Step(1.0f / 60.0f);
  EXPECT_LT(frames, 200);
  EXPECT_EQ(s.Faces(), std::make_pair(0, pieces));
  EXPECT_GE(s.game->lerpAngle, -200.0f);
}

TEST(ShellScreens, PainterTurnHoldsTheFingersAndShowsTheFirstDrawing) {
  Prefs::Close();
  ShellScene s(true, State::Main);
  s.game->ShowGame(true);
  // Set after ShowGame, which itself puts the state to Game and would overwrite Painter.
  s.game->menuState = State::Painter;
  s.game->paintSide = Game::PaintSide::Second;
  s.game->lerpAngle = -100.0f;
  s.game->rotate = true;
  s.engine.StepFrames(120);
  // The sequin controller is off after the turn, so touches cannot flip pieces while the drawing
  // is shown.
  EXPECT_FALSE(board::SequinsController::I->Enabled());
  EXPECT_GE(s.game->lerpAngle, s.game->ScreenHeight() + 100.0f);
  const int pieces = static_cast<int>(board::SequinsController::I->objs.size());
  EXPECT_EQ(s.Faces(), std::make_pair(pieces, 0));
}

// The steps build on each other in one scene: each press starts from the screen the press before
// it reached.
TEST(ShellScreens, BackKeyPressesTheButtonOnScreen) {
  Prefs::Close();
  ShellScene s(true, State::Main);
  bool menuPressed = false;
  // An extra listener that only notes the press. The flag is never reset, so the two false rows
  // have to come before the true one.
  s.game->menuBtn->GetComponent<platform::UIButton>()->onClick.Add([&] { menuPressed = true; });
  s.game->OpenQuizMenu();
  s.game->OpenQuizCategory("Animals");
  struct Step {
    const char* name;
    Mode mode;
    bool menuPressed;
  } steps[] = {
      {"levels -> categories", Mode::Quiz, false},
      {"categories -> mini-games", Mode::MiniGames, false},
      {"mini-games: the menu button", Mode::MiniGames, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ASSERT_TRUE(platform::InputSystem::InjectKey("Escape", true));
    s.engine.Step(1.0f / 60.0f);
    // The release gets a frame of its own; without it the key would stay down and the next round
    // would not count as a new press.
    platform::InputSystem::InjectKey("Escape", false);
    s.engine.Step(1.0f / 60.0f);
    EXPECT_EQ(s.game->mode, step.mode);
    EXPECT_EQ(menuPressed, step.menuPressed);
  }
}

TEST(ShellScreens, PicturePairTilePutsBothPicturesOnTheBoardAndPlays) {
  Prefs::Close();
  ShellScene s(true, State::Main);
  s.game->ShowMain(true);
  GameObject* tile = GameObject::Create("Tile", s.ui);
  tile->AddComponent<platform::UISprite>();
  tile->AddComponent<platform::UIButton>();
  // The test adds no click listener itself, so the press further down works only if this component
  // ties itself to the button on the same object.
  auto* pair = tile->AddComponent<shell::PicturePairButton>();
  pair->folder = "Pictures/Default";
  pair->firstSide = "Day";
  pair->secondSide = "Night";
  tile->GetComponent<platform::UIButton>()->onClick.Invoke();

  auto day = platform::Resources::Load<platform::Texture2D>("Pictures/Default/Day");
  auto night = platform::Resources::Load<platform::Texture2D>("Pictures/Default/Night");
  ASSERT_TRUE(day && night);
  auto* seg = s.board.segmenting;
  EXPECT_EQ(seg->mat1->GetTexture("_SecondTex"), day);
  // Each picture goes to two materials: 1 and 2 carry the first side, 3 and 4 the second.
  EXPECT_EQ(seg->mat2->GetTexture("_SecondTex"), day);
  EXPECT_EQ(seg->mat3->GetTexture("_SecondTex"), night);
  EXPECT_EQ(seg->mat4->GetTexture("_SecondTex"), night);
  EXPECT_EQ(s.game->menuState, State::Game);
  EXPECT_EQ(s.calls->counter, std::vector<shell::TimeCounterType>{shell::TimeCounterType::AllModes});

  // A missing picture leaves its side plain, with a warning.
  platform::LogCapture log;
  pair->secondSide = "NoSuchPicture";
  // Called directly, so only the textures are applied again. The side whose picture is missing
  // must end empty and not keep Night from the click before.
  pair->SetTextures();
  EXPECT_EQ(seg->mat1->GetTexture("_SecondTex"), day);
  EXPECT_FALSE(seg->mat3->GetTexture("_SecondTex"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Pictures/Default/NoSuchPicture"));
}

// The mask name is "Mask0" followed by the plain number, so 2 gives Mask02 and 77 gives Mask077.
// Materials 1, 3 and 5 take the base texture, the "_1" one and the "_shadow" one.
TEST(ShellScreens, LeavingColoursByNumbersRestoresTheChosenMask) {
  Prefs::Close();
  ShellScene s(true, State::ColorsByNumbers);
  // Stored after the scene was built, so the masks checked below can only come from the number
  // being read when the button runs.
  Prefs::SetInt("MaskNumber", 2);
  s.game->menuBtn->SetActive(true);
  s.Menu(s.game->menuBtn)->UpdateMenu();
  auto* seg = s.board.segmenting;
  EXPECT_EQ(seg->mat1->MainTexture(), platform::Resources::Load<platform::Texture2D>("Masks/Mask02"));
  EXPECT_EQ(seg->mat3->MainTexture(), platform::Resources::Load<platform::Texture2D>("Masks/Mask02_1"));
  EXPECT_EQ(seg->mat5->MainTexture(), platform::Resources::Load<platform::Texture2D>("Masks/Mask02_shadow"));

  // A number without its mask set keeps the board's masks.
  platform::LogCapture log;
  Prefs::SetInt("MaskNumber", 77);
  s.Menu(s.game->menuBtn)->UpdateMenu();
  EXPECT_EQ(seg->mat1->MainTexture(), platform::Resources::Load<platform::Texture2D>("Masks/Mask02"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Masks/Mask077"));
}

// The inner block ends the scene's life. Both global references must then read as empty, or the
// board and the next test's scene would meet a shell that is gone.
TEST(ShellScreens, TheBoardSeesTheShellOnlyWhileItLives) {
  Prefs::Close();
  {
    ShellScene s;
    EXPECT_EQ(board::IBoardShell::current.Get(), s.game);
    EXPECT_EQ(Game::I.Get(), s.game);
  }
  EXPECT_FALSE(board::IBoardShell::current);
  EXPECT_FALSE(Game::I);
}

}  // namespace
}  // namespace shelltest
