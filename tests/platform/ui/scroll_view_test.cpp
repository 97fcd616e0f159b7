#include <gtest/gtest.h>

#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_scroll_view.h"
#include "ui_fixture.h"

namespace platform::uitest {
namespace {

// A 400 x 400 viewport over a column of ten 100-high items (1000 high in all).
class UIScroll : public UIFixture {
 protected:
  UIScroll() {
    view = Make("List", nullptr, {0, 0}, {400, 400})->gameObject->AddComponent<UIScrollView>();
    content = view->Content();
    auto* grid = content->AddComponent<UIGrid>();
    grid->arrangement = GridArrangement::Vertical;
    grid->cellHeight = 100;
    for (int i = 0; i < 10; ++i) items.push_back(Make("Item" + std::to_string(i), &content->transform, {}, {380, 90}));
    grid->Reposition();
    view->ResetPosition();
    top = ContentY();
  }
  float ContentY() const { return content->transform.LocalPosition().y; }
  // Drags by a screen offset in small steps, one frame each.
  void Drag(Vector2 from, Vector2 by, int steps) {
    Down(0, from);
    for (int i = 1; i <= steps; ++i) {
      Move(0, from + by * (static_cast<float>(i) / steps));
      Step();
    }
    Up(0, from + by);
  }

  UIScrollView* view = nullptr;
  GameObject* content = nullptr;
  std::vector<Widget*> items;
  float top = 0;  // content position at the start; the end is 590 further up (990 - 400)
};

TEST_F(UIScroll, ResetPutsTheFirstItemAtTheTop) {
  Rect b = view->ContentBounds();
  EXPECT_NEAR(b.YMax(), 200.0f, 0.01f);
  EXPECT_NEAR(b.height, 990.0f, 0.01f);
  EXPECT_EQ(view->ConstrainOffset(), Vector2(0, 0));
  EXPECT_FALSE(view->ContentFits());
  EXPECT_NEAR(top, 200.0f - 45.0f, 0.01f);  // the first item's top edge at the viewport's top
}

TEST_F(UIScroll, PulledPastTheTopItSpringsBack) {
  Step();
  // Dragging down at the top pulls the list past its end: the first step (20 reference px)
  // in full, the nine after it at half the finger's pace.
  Drag(ScreenOf({0, 0}), {0, -100}, 10);
  EXPECT_NEAR(ContentY(), top - 20.0f - 9 * 10.0f, 0.01f);
  EXPECT_GT(view->ConstrainOffset().y, 100.0f);
  for (int i = 0; i < 120 && view->IsMoving(); ++i) Step();
  EXPECT_NEAR(view->ConstrainOffset().y, 0.0f, 0.3f);
  EXPECT_NEAR(ContentY(), top, 0.3f);
  EXPECT_FALSE(view->IsMoving());
}

TEST_F(UIScroll, AFlickKeepsMovingThenStopsInsideTheBounds) {
  Step();
  int stopped = 0;
  view->onStoppedMoving.Add([&] { ++stopped; });
  Drag(ScreenOf({0, -100}), {0, 120}, 4);  // a quick upward flick: 240 reference px in 4 frames
  float released = ContentY();
  Step(5);
  EXPECT_GT(ContentY(), released + 20.0f);  // momentum carries on
  Step(240);
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(view->IsMoving());
  // Wherever it stopped, it is inside: never past the bottom end.
  EXPECT_LE(ContentY(), top + 590.0f + 0.3f);
  EXPECT_GT(ContentY(), released + 20.0f);
  EXPECT_EQ(view->ConstrainOffset(), Vector2(0, 0));
}

TEST_F(UIScroll, CenterOnSpringsAnItemToTheMiddle) {
  Step();
  int centred = 0;
  view->onCenterFinished.Add([&] { ++centred; });
  view->CenterOn(items[5]->transform);
  Step(120);
  EXPECT_EQ(centred, 1);
  EXPECT_EQ(view->CenteredObject(), items[5]->gameObject);
  Vector3 p = items[5]->transform->LocalPosition();
  EXPECT_NEAR(p.y + ContentY(), 0.0f, 0.3f);

  // At the ends it stops at the bounds unless told otherwise.
  view->CenterOn(items[0]->transform);
  Step(120);
  EXPECT_NEAR(ContentY(), top, 0.3f);
  view->CenterOn(items[0]->transform, false, true);
  EXPECT_NEAR(items[0]->transform->LocalPosition().y + ContentY(), 0.0f, 0.01f);
  Step(60);
  EXPECT_NEAR(items[0]->transform->LocalPosition().y + ContentY(), 0.0f, 0.01f);  // stays put

  // Scrolling keeps running while the game is paused.
  Time::timeScale = 0.0f;
  view->CenterOn(items[9]->transform);
  Step(120);
  EXPECT_NEAR(ContentY(), top + 590.0f, 0.3f);
  Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace platform::uitest
