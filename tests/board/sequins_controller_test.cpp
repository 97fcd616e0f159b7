#include <gtest/gtest.h>

#include <cmath>

#include "board/tilt_rule.h"
#include "board_fixture.h"

namespace boardtest {
namespace {

using board::TiltRule;
using platform::Quaternion;

class BoardController : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    sounds = GameObject::Create("Sounds")->AddComponent<Sounds>();
    board::ISequinSounds::current.Set(sounds, sounds);
    services::ILoopSoundPlayer::current.Set(sounds, sounds);
    coins = GameObject::Create("Store")->AddComponent<Coins>();
    economy::ICoinSink::current.Set(coins, coins);
  }
  // Screen points from a piece's board position moved by (dx, dy) world units.
  Vector2 At(GameObject* piece, float dx = 0.0f, float dy = 0.0f) const {
    Vector3 p = piece->transform.Position();
    return ScreenOf({p.x + dx, p.y + dy, 0.0f});
  }
  // A slow vertical stroke through column c from row r0 to row r1, in steps of 0.1 units.
  void SlowColumnStroke(int c, int r0, int r1) {
    std::vector<Vector2> points;
    float step = r1 > r0 ? 0.1f : -0.1f;
    int n = static_cast<int>(std::fabs((r1 - r0) * 0.3f / 0.1f));
    for (int i = 0; i <= n; ++i) points.push_back(At(Piece(c, r0), 0.0f, i * step));
    Stroke(points);
  }
  std::vector<Quaternion> Rotations() const {
    std::vector<Quaternion> out;
    for (const auto& o : controller->objs) out.push_back(o->transform.Rotation());
    return out;
  }

  Sounds* sounds = nullptr;
  Coins* coins = nullptr;
};

TEST_F(BoardController, RestPoseShowsSideOneEverywhere) {
  ASSERT_EQ(controller->objs.size(), 1440u);
  std::vector<float> ys;
  for (const auto& o : controller->objs) {
    ASSERT_LT(Tilt(o.Get()), -0.5f);
    board::Sequin* s = SequinOf(o.Get());
    ASSERT_EQ(s->ShownSide(), 1);
    ASSERT_TRUE(s->shadows[1]->ActiveSelf());
    ASSERT_FALSE(s->shadows[0]->ActiveSelf());
    ys.push_back(o->transform.Rotation().y);
  }
  // The shimmer leaves every sequin a slightly different lean.
  auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
  EXPECT_GT(*hi - *lo, 0.01f);
  EXPECT_LT(*hi - *lo, 0.2f);
  // The rest target is the board point far below the screen, kept in mainPos.
  EXPECT_LT(controller->mainPos.y, -6.0f);
}

TEST_F(BoardController, SideCheckWorkedExampleAndSoundZones) {
  GameObject* p = Piece(3, 3);
  board::Sequin* s = SequinOf(p);
  Vector3 at = p->transform.Position();
  s->isUp = false;

  TiltRule::Pose(p->transform, {at.x, at.y + 2.0f, 0.0f}, 0.2f);  // up zone, 292.3 degrees
  controller->ChechActiveSides(p);
  EXPECT_EQ(s->ShownSide(), 0);
  EXPECT_TRUE(s->isUp);
  EXPECT_EQ(sounds->turns, 1);
  controller->ChechActiveSides(p);  // already up: the same-side click
  EXPECT_EQ(sounds->turns, 1);
  EXPECT_EQ(sounds->sameSide, 1);

  TiltRule::Pose(p->transform, {at.x, at.y - 2.0f, 0.0f}, 0.2f);  // down zone, 67.7 degrees
  controller->ChechActiveSides(p);
  EXPECT_EQ(s->ShownSide(), 1);
  EXPECT_FALSE(s->isUp);
  EXPECT_EQ(sounds->turns, 2);

  // Edge-on (z exactly 0) counts as side 1; outside both zones nothing clicks.
  p->transform.SetRotation(TiltRule::Orientation(0.0f));
  controller->ChechActiveSides(p);
  EXPECT_EQ(s->ShownSide(), 1);
  EXPECT_EQ(sounds->turns, 2);
  EXPECT_EQ(sounds->sameSide, 1);

  // Without the sound service the zone is still recorded.
  board::ISequinSounds::current.Clear();
  TiltRule::Pose(p->transform, {at.x, at.y + 2.0f, 0.0f}, 0.2f);
  controller->ChechActiveSides(p);
  EXPECT_TRUE(s->isUp);
}

TEST_F(BoardController, StrokingUpAndDownFlipsThePathOnly) {
  SlowColumnStroke(10, 8, 20);
  for (int r = 10; r <= 18; ++r) EXPECT_EQ(SequinOf(Piece(10, r))->ShownSide(), 0) << "row " << r;
  EXPECT_GT(sounds->turns, 0);
  for (int c : {2, 17}) EXPECT_EQ(SequinOf(Piece(c, 14))->ShownSide(), 1) << "column " << c;
  EXPECT_EQ(SequinOf(Piece(10, 28))->ShownSide(), 1);
  EXPECT_TRUE(controller->up);

  SlowColumnStroke(10, 20, 8);
  EXPECT_FALSE(controller->up);
  for (int r = 10; r <= 18; ++r) EXPECT_EQ(SequinOf(Piece(10, r))->ShownSide(), 1) << "row " << r;
}

TEST_F(BoardController, AFastMoveFlipsTheWholeSegment) {
  GameObject* from = Piece(6, 10);
  controller->OnPointerDown(Pointer(0, At(from)));
  engine.Step(1.0f / 60.0f);
  controller->OnDrag(Pointer(0, At(from, 0.0f, 1.2f)));  // four rows in one event
  // Swept at 1/5 ... 5/5 of the way back: every row from the old point up to the one just
  // below the new point.
  for (int r = 10; r <= 13; ++r) EXPECT_EQ(SequinOf(Piece(6, r))->ShownSide(), 0) << "row " << r;
  EXPECT_EQ(SequinOf(Piece(6, 6))->ShownSide(), 1);
  EXPECT_NEAR(controller->point.y, from->transform.Position().y, 1e-4f);  // swept back to the start

  // The same move split into slow steps never sweeps rows the finger has not reached yet.
  GameObject* other = Piece(14, 10);
  controller->OnPointerDown(Pointer(1, At(other)));
  engine.Step(1.0f / 60.0f);
  controller->OnDrag(Pointer(1, At(other, 0.0f, 0.3f)));  // exactly 0.3: slow
  EXPECT_EQ(SequinOf(Piece(14, 13))->ShownSide(), 1);
}

TEST_F(BoardController, TiltsOnlyEverMoveInTheStrokesDirection) {
  // Tilted up a little further than the slow rule's targets under the finger (which reach a
  // normalised z of about 0.53 at this tuning), and far down for the downward stroke.
  GameObject* up = Piece(10, 14);
  GameObject* down = Piece(4, 14);
  up->transform.SetRotation(TiltRule::Orientation(0.64f));
  down->transform.SetRotation(TiltRule::Orientation(-0.7f));
  Quaternion upBefore = up->transform.Rotation(), downBefore = down->transform.Rotation();
  ASSERT_GT(upBefore.z, 0.53f);
  SlowColumnStroke(10, 12, 16);
  SlowColumnStroke(4, 16, 12);
  EXPECT_TRUE(up->transform.Rotation().Equals(upBefore));
  EXPECT_TRUE(down->transform.Rotation().Equals(downBefore));
  // A neighbour the same strokes passed at rest was turned over.
  EXPECT_EQ(SequinOf(Piece(10, 13))->ShownSide(), 0);
}

TEST_F(BoardController, NoDownwardStrokeChangesATiltWithoutCanDown) {
  struct Case {
    const char* name;
    bool mini;
    float step;  // world units per drag event
  };
  for (Case k : {Case{"slow", false, 0.1f}, Case{"fast", false, 1.5f}, Case{"fine board", true, 0.1f}}) {
    SCOPED_TRACE(k.name);
    controller->mini = k.mini;
    board->pattern = k.mini ? board::Segmenting::Pattern::mini : board::Segmenting::Pattern::def;
    board->Change();
    engine.Step(1.0f / 60.0f);
    GameObject* anchor = k.mini ? mini->transform.GetChild(10 * 20 + 10)->gameObject : Piece(10, 14);
    std::vector<Vector2> up, down;
    for (int i = 0; i < 12; ++i) up.push_back(At(anchor, 0.0f, -0.6f + 0.1f * i));
    for (int i = 0; i < 8; ++i) down.push_back(At(anchor, 0.0f, 0.6f - k.step * i));
    Stroke(up);  // something to push back down
    int flipped = 0;
    for (const auto& o : controller->objs) flipped += SequinOf(o.Get())->ShownSide() == 0;
    ASSERT_GT(flipped, 0);

    controller->canDown = false;
    auto before = Rotations();
    Stroke(down);
    EXPECT_FALSE(controller->up);
    auto after = Rotations();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) ASSERT_TRUE(after[i].Equals(before[i])) << "sequin " << i;

    // The same stroke with canDown does lower them.
    controller->canDown = true;
    Stroke(down);
    int still = 0;
    for (const auto& o : controller->objs) still += SequinOf(o.Get())->ShownSide() == 0;
    EXPECT_LT(still, flipped);
  }
}

TEST_F(BoardController, HorizontalDragKeepsTheDirection) {
  GameObject* p = Piece(4, 12);
  controller->OnPointerDown(Pointer(0, At(p)));
  controller->OnDrag(Pointer(0, At(p, 0.0f, 0.1f)));
  EXPECT_TRUE(controller->up);
  for (int i = 1; i <= 8; ++i) controller->OnDrag(Pointer(0, At(p, 0.1f * i, 0.1f)));
  EXPECT_TRUE(controller->up);
  // Still an upward stroke: the row it crossed sideways shows side 0 where the finger went.
  EXPECT_EQ(SequinOf(Piece(6, 12))->ShownSide(), 0);

  controller->OnDrag(Pointer(0, At(p, 0.8f, 0.0f)));
  EXPECT_FALSE(controller->up);
  controller->OnDrag(Pointer(0, At(p, 0.6f, 0.0f)));
  EXPECT_FALSE(controller->up);
}

TEST_F(BoardController, NudgeTurnsSequinsBesideASlowFinger) {
  GameObject* p = Piece(10, 18);
  struct Case {
    float side;   // where the finger passes, world units right of the sequin
    float roll;   // expected turn about the sequin's forward axis
  };
  // Beyond the tilting sweeps' reach (distance + the piece sphere, 0.12 + 0.21) and inside the
  // nudge's (0.18 + 0.21).
  for (Case k : {Case{0.36f, -5.0f}, Case{-0.36f, 5.0f}}) {
    SCOPED_TRACE(k.side);
    p->transform.SetRotation(TiltRule::Orientation(-0.7f));
    Quaternion rest = p->transform.Rotation();
    engine.Step(1.0f / 60.0f);
    controller->OnPointerDown(Pointer(0, At(p, k.side, -0.05f)));
    controller->OnDrag(Pointer(0, At(p, k.side, 0.0f)));
    controller->OnPointerUp(Pointer(0, At(p, k.side, 0.0f)));
    Quaternion expected = rest * Quaternion::Euler(0, 0, k.roll) * Quaternion::Euler(-3.0f, 0, 0);
    EXPECT_TRUE(p->transform.Rotation() == expected);
    EXPECT_FALSE(p->transform.Rotation() == rest);
  }
}

TEST_F(BoardController, CoinsComeAboutEveryTimeSecondsOfStroking) {
  controller->coinAmount = 2;
  GameObject* p = Piece(10, 5);
  int frame = 0;
  std::vector<int> paidAt;  // frame of each payment
  auto drag = [&](int frames, int fingers) {
    for (int i = 0; i < frames; ++i) {
      engine.Step(1.0f / 60.0f);
      ++frame;
      std::size_t before = coins->paid.size();
      for (int f = 0; f < fingers; ++f) controller->OnDrag(Pointer(f, At(p, 0.05f * f, 0.01f * (frame % 2))));
      for (std::size_t k = before; k < coins->paid.size(); ++k) paidAt.push_back(frame);
    }
  };
  auto intervals = [&] {
    std::vector<int> out;
    for (std::size_t i = 1; i < paidAt.size(); ++i) out.push_back(paidAt[i] - paidAt[i - 1]);
    return out;
  };
  controller->OnPointerDown(Pointer(0, At(p)));
  drag(150, 1);
  ASSERT_GE(paidAt.size(), 4u);
  for (int gap : intervals()) EXPECT_TRUE(gap >= 30 && gap <= 32) << gap;  // 0.5 s at 60 frames a second
  EXPECT_EQ(coins->paid[0], 2);
  EXPECT_EQ(coins->currencies[0], economy::ICoinSink::kCoins);
  EXPECT_EQ(coins->items[0], -1);

  // Two moving fingers run the timer twice as fast.
  controller->OnPointerDown(Pointer(1, At(p, 0.05f)));
  drag(20, 2);
  paidAt.clear();
  drag(100, 2);
  ASSERT_GE(paidAt.size(), 5u);
  for (int gap : intervals()) EXPECT_TRUE(gap >= 15 && gap <= 16) << gap;
  controller->OnPointerUp(Pointer(1, At(p)));

  // Locked board: nothing is paid but the countdown goes on, so the first payment after
  // unlocking comes when the running countdown ends, not at once and not a whole period later.
  paidAt.clear();
  while (paidAt.empty()) drag(1, 1);
  controller->canRotate = false;
  std::size_t count = coins->paid.size();
  drag(40, 1);
  EXPECT_EQ(coins->paid.size(), count);
  controller->canRotate = true;
  int waited = 0;
  while (coins->paid.size() == count && waited < 100) {
    drag(1, 1);
    ++waited;
  }
  EXPECT_GE(waited, 20);
  EXPECT_LE(waited, 24);

  // Without a currency store nothing is paid and nothing breaks.
  economy::ICoinSink::current.Clear();
  count = coins->paid.size();
  drag(70, 1);
  EXPECT_EQ(coins->paid.size(), count);
}

TEST_F(BoardController, FingersEventsAndTheRustleLoop) {
  controller->maxFingers = 2;
  int downs = 0, drags = 0, ups = 0;
  controller->onFingerDown.Add([&] { ++downs; });
  controller->onFingerDrag.Add([&] { ++drags; });
  controller->onFingerUp.Add([&] { ++ups; });

  // A drag before any finger was handled is ignored.
  controller->OnDrag(Pointer(5, At(Piece(1, 1))));
  EXPECT_EQ(drags, 0);

  for (int id = 0; id < 3; ++id) controller->OnPointerDown(Pointer(id, At(Piece(2 + 4 * id, 10))));
  EXPECT_EQ(downs, 3);
  ASSERT_EQ(controller->fingers.size(), 2u);
  EXPECT_EQ(sounds->loop, (std::vector<std::string>{"play", "play"}));

  // The untracked third pointer moves the finger handled last.
  controller->OnDrag(Pointer(1, At(Piece(6, 10), 0.0f, 0.1f)));
  controller->OnDrag(Pointer(2, At(Piece(10, 10), 0.0f, 0.1f)));
  EXPECT_EQ(drags, 2);
  EXPECT_EQ(controller->currFinger->data.pointerId, 1);

  controller->OnPointerUp(Pointer(0, {}));
  EXPECT_EQ(sounds->loop.size(), 2u);  // one finger still down
  controller->OnPointerUp(Pointer(1, {}));
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(sounds->loop.back(), "stop");

  // No loop: the last finger up stops the one-shots instead; a locked board starts no loop.
  controller->useLoopSound = false;
  controller->OnPointerDown(Pointer(0, {}));
  controller->OnPointerUp(Pointer(0, {}));
  EXPECT_EQ(sounds->loop.back(), "oneshots");
  controller->useLoopSound = true;
  controller->canRotate = false;
  std::size_t count = sounds->loop.size();
  controller->OnPointerDown(Pointer(0, {}));
  EXPECT_EQ(sounds->loop.size(), count);
  controller->StopSounds();
  EXPECT_EQ(sounds->loop.back(), "stop");

  controller->ClearFingers();
  EXPECT_TRUE(controller->fingers.empty());
  services::ILoopSoundPlayer::current.Clear();
  controller->OnPointerDown(Pointer(0, {}));
  controller->OnPointerUp(Pointer(0, {}));
  controller->StopSounds();
  EXPECT_EQ(sounds->loop.size(), count + 1);
}

}  // namespace
}  // namespace boardtest
