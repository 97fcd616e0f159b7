// The ball through real physics: bounces and splashes, losing on a deadly part, winning on the
// last platform, passing platforms, the fire state smashing a deadly platform, the drag, the
// camera, and the second chance after a watched video.
#include <gtest/gtest.h>

#include "minigames/helix/blot.h"
#include "minigames/helix/helix_camera.h"
#include "minigames/helix/helix_fixture.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics3d/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/store/prefs.h"
#include "platform/store/time_stamp_text.h"

namespace helixtest {
namespace {

using platform::Prefs;

int Blots(HelixBlock* block) {
  int n = 0;
  for (auto& part : block->partsInBlock) n += static_cast<int>(part->blots.size());
  return n;
}

TEST_F(HelixFixture, HelixBallBouncesOnAPlainPartAndLeavesOneSplashPerSpot) {
  Play();
  HelixBlock* first = Block(0);
  ASSERT_NE(first, nullptr);
  float lowest = 10.0f, highestAfterLanding = -10.0f;
  bool landed = false;
  for (int i = 0; i < 150; ++i) {
    Step();
    const float y = world.ball->transform->Position().y;
    if (!landed && Blots(first) > 0) landed = true;
    if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
    lowest = std::min(lowest, y);
  }
  EXPECT_TRUE(landed);
  EXPECT_TRUE(game->isStarted);
  // It rests on the platform's top and bounces well clear of it, over and over on the same spot.
  EXPECT_GT(lowest, 0.0f);
  EXPECT_GT(highestAfterLanding, 0.8f);
  EXPECT_EQ(Blots(first), 1);
  EXPECT_EQ(game->BlocksWasPassed(), 0);
  // The splash lies on the top, coloured like the column, on a plain part.
  GameObject* blot = nullptr;
  for (auto& part : first->partsInBlock)
    if (!part->blots.empty()) blot = part->blots.front().Get();
  ASSERT_NE(blot, nullptr);
  EXPECT_TRUE(blot->CompareTag("Blot"));
  EXPECT_NEAR(blot->transform.Position().y, 0.11f, 0.02f);
}

TEST_F(HelixFixture, HelixBallCaughtInsideAPlatformByATurnComesOutOnTop) {
  Play();
  // As when a part turns into the ball while it drops through a gap: the ball inside the band.
  world.ball->transform->SetPosition({0.0f, 0.0f, -helix::HelixWorld::kBallRing});
  float highest = -10.0f;
  for (int i = 0; i < 90; ++i) {
    Step();
    highest = std::max(highest, world.ball->transform->Position().y);
  }
  EXPECT_GT(highest, 0.8f);
  EXPECT_GT(world.ball->transform->Position().y, 0.11f);
  EXPECT_TRUE(game->isStarted);
}

TEST_F(HelixFixture, HelixBallLosesOnADeadlyPartWithTheShareOfTheTowerPassed) {
  Play();
  MakeDeadly(Block(0));
  Step(60);
  EXPECT_FALSE(game->isStarted);
  EXPECT_TRUE(Shown(game->gameOverWindowLose));
  EXPECT_FALSE(Shown(game->gameOverWindowWin));
  EXPECT_TRUE(world.ball->rb->IsKinematic());
  EXPECT_EQ(game->loseBlock.Get(), Block(0));
  EXPECT_EQ(game->percentLabel->Text(), "0% Completed");
  // Deadly parts take no splash.
  EXPECT_EQ(Blots(Block(0)), 0);
  // A level below 3 never offers the second chance.
  EXPECT_FALSE(Shown(game->secondChanceWindow));
  // A new attempt at the same level, with a fresh tower.
  game->BtnReset();
  Step();
  EXPECT_TRUE(game->isStarted);
  EXPECT_FALSE(Shown(game->gameOverWindowLose));
  EXPECT_FALSE(world.ball->rb->IsKinematic());
  EXPECT_EQ(game->currentLevel, 1);
}

TEST_F(HelixFixture, HelixBallWinsOnTheLastPlatformAndIsPaid) {
  Play(4);
  Block(0)->isLast = true;
  const int crystals = store->cristals;
  Step(60);
  EXPECT_FALSE(game->isStarted);
  EXPECT_TRUE(Shown(game->gameOverWindowWin));
  EXPECT_EQ(game->winLabel->Text(), "Level 4 Passed");
  EXPECT_EQ(Prefs::GetInt(HelixGame::kCurrentLevelKey), 5);
  EXPECT_EQ(store->cristals, crystals + 1);
  // The next attempt is the next level.
  game->ResetGameAfterWin();
  Step();
  EXPECT_EQ(game->currentLevel, 5);
  EXPECT_EQ(game->maxBlockInTower, 17);
  EXPECT_FALSE(Shown(game->gameOverWindowWin));
}

TEST_F(HelixFixture, HelixBallThroughAGapPassesThePlatformPaysAndGrowsTheTower) {
  Play();
  TurnGapUnderBall();
  Step(90);
  EXPECT_TRUE(game->isStarted);
  EXPECT_GE(game->BlocksWasPassed(), 1);
  EXPECT_EQ(store->coins, 6 * game->BlocksWasPassed());
  EXPECT_EQ(game->howManyBlockWasCreated, 10 + game->BlocksWasPassed());
  EXPECT_EQ(game->blocks.size(), 10u);
  // The camera went down with the ball.
  EXPECT_LT(world.camera->transform->Position().y, helix::HelixWorld::kBallStartHeight + 2.35f - 1.0f);
  // The passed platform flies apart: dynamic parts without colliders, out of the column.
  HelixBlock* thrown = nullptr;
  for (HelixBlock* b : world.root->GetComponentsInChildren<HelixBlock>())
    if (b->isThrow) thrown = b;
  ASSERT_NE(thrown, nullptr);
  EXPECT_EQ(thrown->transform->Parent(), &world.tower->transform);
  for (auto& part : thrown->partsInBlock) {
    EXPECT_FALSE(part->rb->IsKinematic());
    EXPECT_FALSE(part->mc->Enabled());
  }
}

TEST_F(HelixFixture, HelixPayWithoutTheStoreIsReportedAsAWiringFaultAndPlayGoesOn) {
  Play();
  platform::DestroyImmediate(store->gameObject);
  store = nullptr;
  platform::LogCapture log;
  TurnGapUnderBall();
  Step(90);
  EXPECT_TRUE(game->isStarted);
  EXPECT_GE(game->BlocksWasPassed(), 1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Missing service: HelixGame: the currency store to pay a platform"));
}

TEST_F(HelixFixture, HelixBallInFireStateSmashesADeadlyPlatform) {
  Play();
  // Three platforms out of the way: the ball falls past them untouched and turns red hot.
  HelixBlock* deadly = Block(3);
  for (int i = 0; i < 3; ++i) Block(static_cast<std::size_t>(i))->ThrowBlock(false);
  MakeDeadly(deadly);
  bool wasImmortal = false;
  for (int i = 0; i < 120 && !deadly->isThrow; ++i) {
    Step();
    wasImmortal = wasImmortal || world.ball->isImmortal;
  }
  EXPECT_TRUE(wasImmortal);
  EXPECT_TRUE(deadly->isThrow);
  EXPECT_TRUE(game->isStarted);
  EXPECT_FALSE(Shown(game->gameOverWindowLose));
  EXPECT_EQ(game->BlocksWasPassed(), 4);
  // The bounce clears the fall, so the ball cools down.
  Step(2);
  EXPECT_FALSE(world.ball->isImmortal);
  EXPECT_EQ(world.ball->curColor, world.ball->basicColor);
}

TEST_F(HelixFixture, HelixBallInFireStateStillWinsOnTheLastPlatform) {
  Play();
  HelixBlock* last = Block(3);
  for (int i = 0; i < 3; ++i) Block(static_cast<std::size_t>(i))->ThrowBlock(false);
  last->isLast = true;
  Step(120);
  EXPECT_TRUE(Shown(game->gameOverWindowWin));
  EXPECT_FALSE(last->isThrow);
}

TEST_F(HelixFixture, HelixDragTurnsTheTowerWithOneFingerOnly) {
  Play();
  platform::Screen::width = 540;
  auto finger = [](float x) {
    platform::Touch t;
    t.fingerId = 0;
    t.position = {x, 400.0f};
    t.phase = platform::TouchPhase::Moved;
    return t;
  };
  auto yaw = [&] { return game->rotateObject->transform.LocalRotation().EulerAngles().y; };
  platform::Input::touchCount = 1;
  platform::Input::touches = {finger(270.0f)};
  Step();
  EXPECT_FLOAT_EQ(yaw(), 0.0f);
  platform::Input::touches = {finger(275.4f)};  // 1 % of the width
  Step();
  EXPECT_NEAR(yaw(), 0.01f * game->rotateSpeed / 60.0f, 0.01f);
  // A fast swipe is held to the turn-rate limit.
  const float before = yaw();
  platform::Input::touches = {finger(540.0f)};
  Step();
  EXPECT_NEAR(std::fmod(yaw() - before + 360.0f, 360.0f), game->maxRotateSpeed / 60.0f, 0.05f);
  // Two fingers: no turn, and the origin is forgotten.
  platform::Input::touchCount = 2;
  platform::Input::touches = {finger(100.0f), finger(300.0f)};
  const float held = yaw();
  Step();
  EXPECT_FLOAT_EQ(yaw(), held);
  EXPECT_EQ(game->oldPosX, 0.0f);
  platform::Input::touchCount = 0;
  platform::Input::touches.clear();
}

TEST_F(HelixFixture, HelixSecondChanceAfterAWatchedVideoResumesOnThePlatformMadePlain) {
  Play(3);
  MakeDeadly(Block(0));
  game->SetBlocksWasPassed(10);  // more than nine passed: always offered
  Step(60);
  ASSERT_TRUE(Shown(game->secondChanceWindow));
  EXPECT_TRUE(game->isWasSecondChanceShowAtThisRound);
  item->OnClick();
  ads->Watch();
  Step();
  EXPECT_TRUE(game->isStarted);
  EXPECT_FALSE(Shown(game->gameOverWindowLose));
  EXPECT_FALSE(Shown(game->secondChanceWindow));
  EXPECT_FALSE(world.ball->rb->IsKinematic());
  for (auto& part : Block(0)->partsInBlock) EXPECT_FALSE(part->isDeath);
  EXPECT_FALSE(item->available);
  EXPECT_TRUE(Prefs::HasKey(economy::TimeBasedItem::PrefKey(helix::HelixSecondChanceTBI::kItemIndex)));
  // It bounces on the platform that was deadly and plays on.
  Step(120);
  EXPECT_TRUE(game->isStarted);
  EXPECT_GT(Blots(Block(0)), 0);
}

TEST_F(HelixFixture, HelixSecondChanceOfferFollowsItsRule) {
  Play(3);
  struct Case {
    int level, passed;
    bool available, alreadyShown, offered;
  };
  // Between 6 and 9 passed the 30 % draw decides; those are left to the draw.
  for (Case c : {Case{3, 4, true, false, false}, Case{3, 5, true, false, false}, Case{2, 12, true, false, false},
                 Case{3, 10, true, false, true}, Case{3, 10, false, false, false}, Case{3, 10, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.passed << " " << c.available << " " << c.alreadyShown);
    game->currentLevel = c.level;
    game->SetBlocksWasPassed(c.passed);
    game->isWasSecondChanceShowAtThisRound = c.alreadyShown;
    // Available: the last use an hour and more ago; not: a minute ago.
    const auto last = platform::Clock::Now().AddSeconds(c.available ? -3700.0 : -60.0);
    item->oldDate = last;
    item->available = false;
    EXPECT_EQ(game->SecondChanceRule(), c.offered);
  }
  // The loss text: 9 of a 20-platform tower.
  game->maxBlockInTower = 20;
  game->SetBlocksWasPassed(9);
  game->GameOver(false);
  EXPECT_EQ(game->percentLabel->Text(), "47% Completed");
}

}  // namespace
}  // namespace helixtest
