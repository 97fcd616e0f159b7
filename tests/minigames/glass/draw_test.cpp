// Drawing lines through the drawing step: taps, starts inside objects, refused crossings (the
// gray marker, also for the sideways copies), welding into an older line, the ink running out,
// the percentage and the colour cycle.
#include "minigames/glass/glass_fixture.h"

#include "minigames/glass/aqua_draw.h"
#include "platform/physics2d/composite_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_label.h"
#include "platform/core/log.h"
#include <cmath>

namespace glasstest {
namespace {

TEST_F(GlassFixture, GlassDrawATapLeavesNoLineAndPoursNoWater) {
  Play();
  Draw({{{0.0f, 1.5f}}});
  Draw({{{0.0f, 1.5f}, {0.05f, 1.52f}}});  // moved less than 0.1: no segment either
  Step(10);
  EXPECT_TRUE(draw->curves.empty());
  EXPECT_FALSE(water->isPour);
  EXPECT_FALSE(c->isTimer);
  EXPECT_EQ(draw->GetPercent(), 100);
}

TEST_F(GlassFixture, GlassDrawAStartInsideAnObjectWaitsUntilThePointerLeavesIt) {
  Play();
  Block({0.0f, 1.5f}, {1.0f, 1.0f});
  Step();
  draw->SetStrokePlayer(std::make_shared<glass::StrokePlayer>(Strokes{{{0.0f, 1.5f}, {1.5f, 1.5f}}}, 0.06f));
  bool penSeenInside = false;
  while (draw->IsPlayingStrokes()) {
    Step();
    if (draw->curPoints.empty() && draw->pen->ActiveSelf()) penSeenInside = true;
  }
  EXPECT_FALSE(penSeenInside);
  ASSERT_FALSE(draw->curPoints.empty());
  EXPECT_GT(draw->curPoints.front().x, 0.5f);
  EXPECT_LT(draw->curPoints.front().x, 0.6f);
  EXPECT_EQ(draw->curves.size(), 1u);
}

TEST_F(GlassFixture, GlassDrawPiecesThatWouldCutAnObjectAreRefusedWithTheGrayMarker) {
  struct Case {
    const char* name;
    float passAbove;  // height of the stroke above the block's top
    bool refused;
  };
  // The block's top is at y = 1.7; the sideways copies of a piece lie 0.07 to either side.
  for (const Case& k : {Case{"through the middle", -0.2f, true}, Case{"only the sideways copy touches", 0.05f, true},
                        Case{"clear of it", 0.15f, false}}) {
    SCOPED_TRACE(k.name);
    Play();
    Block({0.0f, 1.5f}, {0.4f, 0.4f});
    Step();
    const float y = 1.7f + k.passAbove;
    draw->SetStrokePlayer(std::make_shared<glass::StrokePlayer>(Strokes{{{-1.2f, y}, {1.2f, y}}}, 0.06f));
    bool grayShown = false;
    float lastX = -10.0f;
    while (draw->IsPlayingStrokes()) {
      Step();
      grayShown |= draw->grayLine->ActiveSelf();
      if (!draw->curPoints.empty()) lastX = draw->curPoints.back().x;
    }
    EXPECT_EQ(grayShown, k.refused);
    if (k.refused) {
      EXPECT_LT(lastX, -0.2f);  // the line stays left of the block
    } else {
      EXPECT_GT(lastX, 1.0f);
    }
    EXPECT_FALSE(draw->grayLine->ActiveSelf());  // hidden when the line ends
    TearDown();
    SetUp();
  }
}

TEST_F(GlassFixture, GlassDrawALineEndingOnAnOlderLineIsWeldedIntoItAndRecentred) {
  Play();
  // The first line lies on the level's step (top at y = -0.4); it starts the water, once.
  Draw({{{-1.85f, -0.3f}, {-0.95f, -0.3f}}});
  Step(30);
  ASSERT_EQ(draw->curves.size(), 1u);
  GameObject* older = draw->curves[0].Get();
  const int olderSegments = older->transform.ChildCount();
  EXPECT_TRUE(water->isPour);
  const int dropsAfterFirst = water->indexDrop;
  // The second comes down from above across it.
  Draw({{{-1.4f, 0.8f}, {-1.4f, -0.35f}}});
  ASSERT_EQ(draw->curves.size(), 2u);
  EXPECT_TRUE(draw->lineWelded.back());
  EXPECT_EQ(draw->curves[1]->transform.ChildCount(), 0);
  EXPECT_GT(older->transform.ChildCount(), olderSegments);
  auto* rb = older->GetComponent<platform::Rigidbody2D>();
  const Vector2 com = rb->WorldCenterOfMass();
  EXPECT_NEAR(older->transform.Position().x, com.x, 2e-3f);
  EXPECT_NEAR(older->transform.Position().y, com.y, 2e-3f);
  // The welded piece stands up from the old one: the combined centre is above the old line.
  EXPECT_GT(com.y, -0.3f);
  EXPECT_FALSE(draw->CanUndo());
  EXPECT_GE(water->indexDrop, dropsAfterFirst);  // pouring went on, it did not restart
}

TEST_F(GlassFixture, GlassDrawTheInkRunningOutEndsTheLineAndNoNewOneStarts) {
  Play();
  Strokes zigzag{{}};
  for (int i = 0; i < 12; ++i) zigzag[0].push_back({i % 2 ? 1.8f : -1.8f, 3.2f - 0.15f * i});
  Draw(zigzag);
  EXPECT_LE(draw->curDistance, 0.0f);
  EXPECT_EQ(draw->GetPercent(), 0);
  EXPECT_EQ(draw->percentLabel ? draw->percentLabel->Text() : std::string("0%"), "0%");
  EXPECT_FALSE(draw->IsDrawing());
  const std::size_t lines = draw->curves.size();
  Draw({{{-1.0f, 1.0f}, {1.0f, 1.0f}}});
  EXPECT_EQ(draw->curves.size(), lines);
}

TEST_F(GlassFixture, GlassDrawThePercentageIsTruncated) {
  Play();
  for (auto [fraction, percent] : {std::pair{0.999f, 99}, {0.5f, 50}, {0.0f, 0}, {1.0f, 100}, {-0.5f, 0}}) {
    draw->curDistance = draw->maxDistance * fraction;
    draw->UpdateDistance();
    EXPECT_EQ(draw->GetPercent(), percent) << fraction;
  }
}

TEST_F(GlassFixture, GlassDrawColoursCycleStartingWithTheSecond) {
  Play();
  const platform::Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
  draw->colorsPresets.push_back(glass::Aqua_Colors{{red, green, blue}});
  draw->SetColor(static_cast<int>(draw->colorsPresets.size()) - 1);
  draw->currentColorNum = 0;
  Draw({{{-1.0f, 2.0f}, {-0.37f, 2.0f}}}, 0.105f);  // five pieces
  ASSERT_EQ(draw->curves.size(), 1u);
  std::vector<platform::Color> seen;
  for (platform::Transform* seg : draw->curves[0]->transform.Children())
    if (auto* mel = seg->gameObject->GetComponent<glass::Aqua_Mel>()) seen.push_back(mel->stroke->color);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], green);
  EXPECT_EQ(seen[1], blue);
  EXPECT_EQ(seen[2], red);
}

}  // namespace
}  // namespace glasstest

namespace glasstest {
namespace {

TEST_F(GlassFixture, GlassDrawAStrokeOfThousandsOfPointsIsSimplifiedNotRefused) {
  Play();
  // Ten thousand tiny moves of a finger trembling on one spot, then out to the right.
  std::vector<Vector2> wobble;
  for (int i = 0; i < 10000; ++i) {
    const float a = 0.05f * static_cast<float>(i);
    wobble.push_back({-1.0f + 0.02f * std::cos(a), 2.0f + 0.02f * std::sin(a)});
  }
  wobble.push_back({1.5f, 2.0f});
  platform::LogCapture log;
  Draw({wobble}, 0.0f);
  ASSERT_EQ(draw->curves.size(), 1u);
  EXPECT_FALSE(draw->curPoints.empty());
  ASSERT_EQ(draw->attemptStrokes.size(), 1u);
  EXPECT_LE(draw->attemptStrokes[0].size(), glass::Aqua_Draw::kMaxStrokeSamples);
  EXPECT_GT(draw->attemptStrokes[0].size(), glass::Aqua_Draw::kMaxStrokeSamples / 2);
  EXPECT_TRUE(log.Contains("was simplified"));
}

}  // namespace
}  // namespace glasstest
