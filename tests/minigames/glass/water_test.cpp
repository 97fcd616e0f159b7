// Water and glasses: the pouring cadence, the fill test with one and two glasses, the unused
// second glass, and a glass pushed off the screen losing the attempt.
#include "minigames/glass/glass_fixture.h"

#include "platform/physics2d/rigidbody2d.h"

namespace glasstest {
namespace {

using platform::Vector3;

void PutDrop(glass::Aqua_WaterController* water, std::size_t i, Vector3 at) {
  water->drops[i]->GetComponent<platform::Rigidbody2D>()->SetSimulated(false);
  water->drops[i]->transform.SetPosition(at);
}

TEST_F(GlassFixture, GlassWaterPoursOneDropPerIntervalAndStopsByItself) {
  Play();
  water->timePour = 0.1f;
  water->maxDrop = 40;
  water->StartPour();
  int frames = 0, firstFrame = -1;
  while (water->isPour && frames < 1000) {
    Step();
    ++frames;
    if (firstFrame < 0 && water->indexDrop > 0) firstFrame = frames;
  }
  EXPECT_FALSE(water->isPour);
  EXPECT_EQ(water->indexDrop, 40);
  // 39 intervals of at least 0.1 s each, in whole frames.
  EXPECT_GE((frames - firstFrame) * economytest::kFrame, 3.9f - 1e-4f);
  EXPECT_TRUE(water->drops[39]->GetComponent<platform::Rigidbody2D>()->Simulated());
  EXPECT_FALSE(water->drops[40]->GetComponent<platform::Rigidbody2D>()->Simulated());
}

TEST_F(GlassFixture, GlassWaterAGlassIsFilledOnlyWhenEveryCheckPointIsWet) {
  Play();
  glass::Aqua_Glass* glass = world.glass;
  const std::vector<Vector3> points = glass->GetCheckVectors();
  ASSERT_EQ(points.size(), 3u);
  EXPECT_FALSE(water->CheckGlassFill(points));
  PutDrop(water, 0, points[0]);
  PutDrop(water, 1, points[1] + Vector3(0.1f, 0.0f, 0.0f));
  EXPECT_FALSE(water->CheckGlassFill(points));
  PutDrop(water, 2, points[2] + Vector3(0.0f, 0.16f, 0.0f));  // just out of reach
  EXPECT_FALSE(water->CheckGlassFill(points));
  PutDrop(water, 2, points[2] + Vector3(0.0f, 0.14f, 0.0f));
  EXPECT_TRUE(water->CheckGlassFill(points));
  // One drop may wet several close points; no points is filled at once.
  EXPECT_TRUE(water->CheckGlassFill({points[0], points[0] + Vector3(0.05f, 0.05f, 0.0f)}));
  EXPECT_TRUE(water->CheckGlassFill({}));
}

TEST_F(GlassFixture, GlassWaterTheWinWaitsForEveryGlassInUse) {
  // Level 22 has two glasses.
  Play(22);
  ASSERT_TRUE(world.glass2->isGlassEnabled);
  world.glass->isGlassFilled = true;
  c->GlassFilled();
  Step();
  EXPECT_FALSE(c->IsWinning());
  world.glass2->isGlassFilled = true;
  c->GlassFilled();
  Step();
  EXPECT_TRUE(c->IsWinning());
}

TEST_F(GlassFixture, GlassWaterALevelWithOneGlassParksTheOther) {
  Play(1);
  glass::Aqua_Glass* spare = world.glass2;
  EXPECT_FALSE(spare->isGlassEnabled);
  EXPECT_EQ(spare->transform->Position(), glass::Aqua_Glass::kParked);
  spare->SetEnablePhysics(true);
  EXPECT_EQ(spare->rb->BodyType(), platform::RigidbodyType2D::Static);
  world.glass->isGlassFilled = true;
  c->GlassFilled();
  Step();
  EXPECT_TRUE(c->IsWinning());
}

TEST_F(GlassFixture, GlassWaterAGlassPushedOffTheScreenLosesTheAttempt) {
  Play(1);
  Draw({{{-1.85f, -0.3f}, {-0.95f, -0.3f}}});
  ASSERT_TRUE(c->isStart);
  ASSERT_TRUE(water->isPour || water->indexDrop > 0);
  const Vector3 home = world.glass->transform->Position();
  world.glass->transform->SetPosition({world.glass->border.x + 0.1f, home.y, 0.0f});
  Step();
  EXPECT_FALSE(c->isStart);
  EXPECT_EQ(c->lossesTotal, 1);
  EXPECT_FALSE(water->isPour);
  // After the fade the same level is tried again, glass and lines reset.
  EXPECT_TRUE(StepUntil([&] { return c->isStart; }, 200));
  EXPECT_TRUE(draw->curves.empty());
  EXPECT_NEAR(world.glass->transform->Position().x, home.x, 1e-4f);
  EXPECT_EQ(c->countLoses, 1);
}

}  // namespace
}  // namespace glasstest
