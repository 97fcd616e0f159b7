/*
 * Builds a complete board scene for tests and lets them drive it with made-up pointers. SetUp
 * fixes the screen size and random seed, creates the camera and controller, fills in the board
 * while its holder is inactive, then builds the pieces and steps one frame. Tests pick pieces by
 * column and row, project them to screen points and feed strokes straight into the controller,
 * without the input system. The collaborator components record the calls they receive or answer
 * them from plain fields.
 */
#pragma once
// A real engine with a camera looking down +Z at a board built by the real builder, and
// recording stand-ins for the board's optional collaborators (coins, sounds, shell).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_shell.h"
#include "economy/coin_sink.h"
#include "services/loop_sound_player.h"
#include "board/piece_template.h"
#include "board/segmenting.h"
#include "board/sequin.h"
#include "board/sequin_sounds.h"
#include "board/sequins_controller.h"
#include "board/tilt_rule.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/screen.h"
#include "platform/store/random.h"
#include "platform/ui/pointer_event_data.h"

namespace boardtest {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// The three lists grow together, so the same index in each describes one payment.
struct Coins : platform::Component, economy::ICoinSink {
  std::vector<int> paid;  // amounts
  std::vector<int> currencies, items;
  void AddCurrency(int amount, int currency, int itemIndex) override {
    paid.push_back(amount);
    currencies.push_back(currency);
    items.push_back(itemIndex);
  }
};

// The overrides also check their arguments, so an unexpected index, volume, delay or postfix fails
// the test at the call itself. The loop list keeps the order of play, stop and one-shot calls,
// which separate counters would lose.
struct Sounds : platform::Component, board::ISequinSounds, services::ILoopSoundPlayer {
  int turns = 0, sameSide = 0;
  std::vector<std::string> loop;  // "play", "stop", "oneshots"
  void PlaySequinSound(int index, float volume) override {
    EXPECT_EQ(index, -1);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    ++turns;
  }
  void PlaySequin2Sound(int index, float volume) override {
    EXPECT_EQ(index, -1);
    EXPECT_FLOAT_EQ(volume, 1.0f);
    ++sameSide;
  }
  void PlayLoopSound(const std::shared_ptr<platform::AudioClip>&, float delay, const std::string& postfix) override {
    EXPECT_EQ(delay, 0.0f);
    EXPECT_EQ(postfix, "");
    loop.push_back("play");
  }
  void StopLoopSound(const std::string& postfix) override {
    EXPECT_EQ(postfix, "");
    loop.push_back("stop");
  }
  void StopAllOneshots() override { loop.push_back("oneshots"); }
};

// Layout and cameras come from public fields, so a test can change the answers between calls. Cams
// returns a reference to the field, and UICam reports that there is no interface camera.
struct Shell : platform::Component, board::IBoardShell {
  board::BoardLayout layout = board::BoardLayout::Default;
  std::vector<platform::Camera*> cams;
  board::BoardLayout LayoutForScreen() const override { return layout; }
  const std::vector<platform::Camera*>& Cams() const override { return cams; }
  GameObject* UICam() const override { return nullptr; }
};

inline platform::PointerEventData Pointer(int id, Vector2 screen) {
  platform::PointerEventData e;
  e.pointerId = id;
  e.position = screen;
  return e;
}

// 1080 x 1920 screen; perspective camera at (0, 0, -20) with a 30 degree view; a default board
// of `aspect` x 20 cells of pitch 0.3 whose lower-left piece sits at (-2.925, -5.33, 0) and a
// fine board beside it, both built with the real builders.
class BoardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    // A fixed seed gives each test the same random sequence.
    platform::Random::Seed(7);
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->transform.SetPosition({0.0f, 0.0f, -20.0f});
    camera = camObject->AddComponent<platform::Camera>();
    camera->fieldOfView = 30.0f;

    GameObject* root = GameObject::Create("3D");
    def = GameObject::Create("def", &root->transform);
    mini = GameObject::Create("mini", &root->transform);
    GameObject* spawn = GameObject::Create("SpawnPoint", &root->transform);
    spawn->transform.SetPosition({-2.925f, -5.33f, 0.0f});

    controller = GameObject::Create("Controller")->AddComponent<board::SequinsController>();
    controller->cam = camera;
    // A fatal failure here leaves SetUp at once and the test body is not run, so a changed default
    // shows up as such and not as odd stroke results.
    ASSERT_FLOAT_EQ(controller->distance, 0.12f);  // the configured tuning
    ASSERT_FLOAT_EQ(controller->z, 0.05f);
    ASSERT_FLOAT_EQ(controller->z1, 0.3f);

    GameObject* holder = GameObject::Create("Board", &root->transform);
    // The holder stays inactive while the fields of its component are filled in, so code that runs
    // on activation finds them set.
    holder->SetActive(false);
    board = holder->AddComponent<board::Segmenting>();
    board->mat1 = platform::Material::Create("Sequin");
    board->mat2 = platform::Material::Create("Sequin");
    board->mat3 = platform::Material::Create("Sequin");
    board->mat4 = platform::Material::Create("Sequin");
    board->mat5 = platform::Material::Create("Unlit/Transparent");
    board->aspect = aspect;
    board->def = def;
    board->mini = mini;
    board->sc = controller;
    board->spawnPoint = spawn;
    // Without an interface root the corner point's position is taken as screen pixels.
    GameObject* corner = GameObject::Create("LeftBottomPoint");
    corner->transform.SetPosition({40.0f, 300.0f, 0.0f});
    board->leftBottomPoint = corner;
    board->piece = board::PieceTemplate::Create(board->mat5);
    holder->SetActive(true);

    board->BuildPiecesTwoSide();
    if (buildMini) {
      // Set only after the default board is built, so the 20 by 20 size applies to the fine board.
      board->cols = 20;
      board->rows = 20;
      board->BuildPiecesTwoSideQuiz();
    }
    board->Change();
    engine.Step(1.0f / 60.0f);
  }

  // The piece of the default board's first layer at (column, row).
  GameObject* Piece(int c, int r, int layer = 0) const {
    // Children are stored layer by layer, then row by row, 20 to a row. With 36 rows, Piece(9, 14)
    // is child 14 * 20 + 9 = 289, and the same cell in layer 1 is child 720 + 289 = 1009.
    int index = layer * 20 * board->rows + r * 20 + c;
    return def->transform.GetChild(index)->gameObject;
  }
  board::Sequin* SequinOf(GameObject* g) const { return g->GetComponent<board::Sequin>(); }
  // This is the z component of the rotation quaternion, not an angle; its sign tells which side is
  // shown.
  float Tilt(GameObject* g) const { return g->transform.Rotation().z; }
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A stroke of one pointer through screen points, one drag event per frame.
  void Stroke(const std::vector<Vector2>& points, int id = 0) {
    // The points must not be empty. The first one only presses, so 13 points give 12 drag events,
    // and the release repeats the last point.
    controller->OnPointerDown(Pointer(id, points.front()));
    for (std::size_t i = 1; i < points.size(); ++i) {
      engine.Step(1.0f / 60.0f);
      controller->OnDrag(Pointer(id, points[i]));
    }
    // No frame runs after the release; a test that needs one has to step the engine itself.
    controller->OnPointerUp(Pointer(id, points.back()));
  }

  platform::Engine engine;
  // SetUp reads aspect and buildMini, so a derived fixture has to change them before calling it,
  // for instance in its constructor.
  float aspect = 1.8f;
  bool buildMini = true;
  platform::Camera* camera = nullptr;
  GameObject* def = nullptr;
  GameObject* mini = nullptr;
  board::Segmenting* board = nullptr;
  board::SequinsController* controller = nullptr;
};

}  // namespace boardtest
