// The couple mode: which markers count as uncovered, when stroking stops paying, the turn-back
// sweep and what comes after it, the level file, and the pairs the level flow accepts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/sequin.h"
#include "board/sequins_controller.h"
#include "board/tilt_rule.h"
#include "couple/couple.h"
#include "couple/couple_game.h"
#include "couple/couple_levels.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/store/random.h"
#include "platform/ui/widget.h"
#include "support/temp_dir.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Two markers over a plain field of sequins at world (-2, 0) and (2, 0); a real controller
// (no board) holds the sequins; the camera looks down +Z from z = -20.
class CoupleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    // A fixed seed makes random choices repeat from run to run.
    platform::Random::Seed(3);
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->transform.SetPosition({0.0f, 0.0f, -20.0f});
    camera = camObject->AddComponent<platform::Camera>();
    camera->fieldOfView = 30.0f;
    controller = GameObject::Create("Controller")->AddComponent<board::SequinsController>();
    controller->cam = camera;
    couple = GameObject::Create("Couple")->AddComponent<couple::Couple>();
    couple->mainCam = camera;
    for (Vector3 at : {Vector3{-2.0f, 0.0f, 0.0f}, Vector3{2.0f, 0.0f, 0.0f}}) {
      GameObject* marker = GameObject::Create("Marker");
      // Projecting the world point through the same camera puts each marker exactly over its
      // field, whatever the view angle or screen size.
      Vector3 s = camera->WorldToScreenPoint(at);
      marker->transform.SetPosition({s.x, s.y, 0.0f});  // without an interface root: screen pixels
      couple->points.push_back(marker->AddComponent<platform::Widget>());
    }
  }

  // n sequins inside the marker's square at x = cx, the first k of them turned.
  void Field(float cx, int n, int k) {
    // Sequins fill rows of ten, 0.12 apart from cx - 0.6 to cx + 0.48, with rows 0.2 apart
    // starting at y -0.3. They are appended to the controller's list in order, so after two fields
    // of ten the second one begins at index 10.
    for (int i = 0; i < n; ++i) {
      GameObject* g = GameObject::Create("Sequin");
      g->AddComponent<board::Sequin>();
      g->transform.SetPosition({cx - 0.6f + 0.12f * static_cast<float>(i % 10), -0.3f + 0.2f * static_cast<float>(i / 10), 0.0f});
      Turn(g, i < k);
      controller->objs.emplace_back(g);
    }
  }
  // Turned: leaning toward a point far above (z > 0.1); else at rest toward a point far below.
  static void Turn(GameObject* g, bool turned) {
    // A height difference of 50 over a depth of 0.2 gives a tilt close to 0.706, and after
    // normalising z is about 0.58, or -0.58 when aimed below. Both lie far from the 0.1 limit, so
    // small changes to the rule do not flip a sequin's state.
    Vector3 p = g->transform.Position();
    board::TiltRule::Pose(g->transform, p + Vector3{0.0f, turned ? 50.0f : -50.0f, 0.0f}, 0.2f);
  }
  void Start() {
    engine.Step(1.0f / 60.0f);  // Start: collects the sequins and checks once
  }

  platform::Engine engine;
  platform::Camera* camera = nullptr;
  board::SequinsController* controller = nullptr;
  couple::Couple* couple = nullptr;
};

TEST_F(CoupleFixture, TwoMarkersUncoveredToFortyPercentStartTheTurnBack) {
  struct Case {
    const char* name;
    int nA, kA, nB, kB;
    bool turnBack;
  };
  // A marker needs 40 percent of its sequins turned, rounded down: 10 need 4, 9 need 3 and 0 need
  // 0, which is why an empty marker passes. Two markers must pass together.
  const Case cases[] = {
      {"4 of 10 and 4 of 10", 10, 4, 10, 4, true},
      {"3 of 9 (floor of 3.6) and 4 of 10", 9, 3, 10, 4, true},
      {"3 of 10 is not enough", 10, 3, 10, 4, false},
      {"a marker over no sequins always counts", 0, 0, 10, 4, true},
      {"one marker fully uncovered alone", 10, 10, 10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the previous sequins are destroyed at once and the list and
    // both flags are reset; otherwise they would be counted under the markers again.
    for (const auto& o : controller->objs) platform::DestroyImmediate(o.Get());
    controller->objs.clear();
    couple->rotate = false;
    controller->canRotate = true;
    Field(-2.0f, c.nA, c.kA);
    Field(2.0f, c.nB, c.kB);
    // CollectSequins and Check are called directly instead of stepping the engine, so each case
    // tests one decision with no sweep movement mixed in.
    couple->CollectSequins();
    ASSERT_EQ(couple->sequinsUnderPoint[0].size(), static_cast<size_t>(c.nA));
    ASSERT_EQ(couple->sequinsUnderPoint[1].size(), static_cast<size_t>(c.nB));
    EXPECT_EQ(couple->allSequinsUnderPoints.size(), static_cast<size_t>(c.nA + c.nB));
    std::vector<int> heard;
    auto h = couple->onTurnBack.Add([&](const std::vector<int>& u) { heard = u; });
    couple->Check();
    // The handler holds a reference to this pass's heard vector and has to be removed before that
    // vector goes out of scope.
    couple->onTurnBack.Remove(h);
    EXPECT_EQ(couple->rotate, c.turnBack);
    if (c.turnBack) {
      EXPECT_EQ(heard, (std::vector<int>{0, 1}));
      // No frame has run since Check, so lerpAngle still holds the value the sweep starts from.
      EXPECT_FLOAT_EQ(couple->lerpAngle, 1920.0f);
    }
  }
}

// Two limits are at work: a single turned sequin under each of two markers ends the pay, while the
// turn-back needs 40 percent under both.
TEST_F(CoupleFixture, StrokingStopsPayingOnceTwoMarkersShowTurnedSequins) {
  Field(-2.0f, 10, 1);
  Field(2.0f, 10, 0);
  Start();
  EXPECT_TRUE(controller->canRotate) << "one touched marker leaves the pay on";
  // Index 10 is the first sequin of the second field, so now both markers have one turned.
  Turn(controller->objs[10].Get(), true);
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(controller->canRotate);
  EXPECT_FALSE(couple->rotate) << "1 of 10 uncovers nothing";
}

TEST_F(CoupleFixture, TheTurnBackCoversTheBoardInFortyEightFramesThenWatchesAgain) {
  Field(-2.0f, 10, 5);
  Field(2.0f, 10, 5);
  // This turned sequin lies under neither marker. It joins the controller's list before the first
  // frame and must be covered by the sweep too, which shows that the sweep works on the whole
  // board and not just on the marked sequins.
  GameObject* outside = GameObject::Create("Outside");
  outside->AddComponent<board::Sequin>();
  outside->transform.SetPosition({0.0f, 3.0f, 0.0f});
  Turn(outside, true);
  controller->objs.emplace_back(outside);
  Start();
  ASSERT_TRUE(couple->rotate);
  ASSERT_FALSE(controller->canRotate);
  int frames = 0;
  // The cap of 200 makes a sweep that never finishes fail the frame count below instead of hanging
  // the test.
  while (couple->rotate && frames < 200) {
    engine.Step(1.0f / 60.0f);
    ++frames;
  }
  // The loop counts 47 frames; the one inside Start, where the check fired, makes 48.
  EXPECT_EQ(frames + 1, 48) << "the first step runs in the frame of the check";
  EXPECT_TRUE(controller->canRotate);
  for (const auto& o : controller->objs) {
    EXPECT_LT(o->transform.Rotation().z, couple::Couple::kTurned) << "every turned sequin lies covered again";
  }
  // Stroking turns sequins again: the watch is back and a new pair starts another sweep.
  for (int i = 0; i < 4; ++i) {
    Turn(controller->objs[i].Get(), true);
    Turn(controller->objs[10 + i].Get(), true);
  }
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(couple->rotate);
}

TEST(CoupleLevels, TheShippedLevelsLoadAndABadEntryIsSkipped) {
  auto shipped = couple::CoupleLevels::Load();
  ASSERT_GE(shipped.size(), 10u);
  for (const auto& l : shipped) {
    SCOPED_TRACE(l.id);
    EXPECT_GE(l.Pairs(), 3);
    EXPECT_EQ(l.spots.size() % 2, 0u);
    EXPECT_TRUE(platform::Resources::Load<platform::Texture2D>(l.cover));
    EXPECT_TRUE(platform::Resources::Load<platform::Texture2D>(l.beneath));
  }

  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Data");
  // The first entry is valid; the second hides each friend under one spot, and the third has an x
  // of 1.4. The names c and b match no files in this folder, so Load is expected to accept a level
  // without its pictures being there.
  std::ofstream(dir.File("Data/couple.json")) << R"({"version": 1, "pictures": [
    {"id": "Good", "cover": "c", "beneath": "b", "points": [{"x": 0.2, "y": 0.2, "friend": 0}, {"x": 0.8, "y": 0.2, "friend": 0}]},
    {"id": "Lonely", "cover": "c", "beneath": "b", "points": [{"x": 0.2, "y": 0.2, "friend": 0}, {"x": 0.8, "y": 0.2, "friend": 1}]},
    {"id": "Off", "cover": "c", "beneath": "b", "points": [{"x": 1.4, "y": 0.2, "friend": 0}, {"x": 0.8, "y": 0.2, "friend": 0}]}
  ]})";
  std::string old = platform::Resources::Root();
  platform::Resources::SetRoot(dir.Path().string());
  platform::LogCapture log;
  auto levels = couple::CoupleLevels::Load();
  // The resource root is global, so it is restored before the assertion that could leave the test
  // early and strand later tests in the temporary folder.
  platform::Resources::SetRoot(old);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].id, "Good");
  EXPECT_TRUE(log.Contains("friend 1 hides under 1 spots, not 2"));
  EXPECT_TRUE(log.Contains("the spot lies off the board"));
}

TEST_F(CoupleFixture, OnlyTwoSpotsHidingTheSameFriendMakeAPair) {
  auto* game = couple->gameObject->AddComponent<couple::CoupleGame>();
  game->couple = couple;
  couple::CoupleLevel level;
  level.id = "Test";
  // Spots 0 and 3 hide friend 0, spots 1 and 2 hide friend 1. The level is handed over before the
  // first frame so that the game starts on it, with one found entry per spot.
  level.spots = {{0.2f, 0.2f, 0}, {0.8f, 0.2f, 1}, {0.2f, 0.8f, 1}, {0.8f, 0.8f, 0}};
  game->levels = {level};
  platform::LogCapture log;  // the test level has no pictures
  Start();
  ASSERT_EQ(game->found.size(), 4u);
  game->OnTurnBack({0, 1});
  EXPECT_EQ(game->pairsFound, 0);
  // This set contains the true pair 0 and 3, but the extra spot voids it.
  game->OnTurnBack({0, 3, 1});
  EXPECT_EQ(game->pairsFound, 0) << "three at once prove nothing";
  game->OnTurnBack({0, 3});
  EXPECT_EQ(game->pairsFound, 1);
  EXPECT_TRUE(couple->ignored[0] && couple->ignored[3]);
  game->OnTurnBack({0, 3});
  EXPECT_EQ(game->pairsFound, 1) << "a found pair counts once";
  EXPECT_FALSE(game->Won());
  // The order of the two spots does not matter, and this second pair completes the level.
  game->OnTurnBack({2, 1});
  EXPECT_TRUE(game->Won());
}

}  // namespace
