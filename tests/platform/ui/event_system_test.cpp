#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_sprite.h"
#include "ui_fixture.h"

namespace platform::uitest {
namespace {

struct Stroke {
  char kind;  // 'd'own, 'm'ove (drag), 'u'p
  int id;
  Vector2 position, delta;
};

class UIEvents : public UIFixture {
 protected:
  UIEvents() {
    // The board's stroke catcher fills the screen behind everything.
    catcher = Make("Catcher", nullptr, {0, 0}, {10, 10}, -10);
    catcher->AnchorStretch();
    catcher->raycastTarget = true;
    catcher->onPointerDown.Add([this](const PointerEventData& e) { strokes.push_back({'d', e.pointerId, e.position, e.delta}); });
    catcher->onDrag.Add([this](const PointerEventData& e) { strokes.push_back({'m', e.pointerId, e.position, e.delta}); });
    catcher->onPointerUp.Add([this](const PointerEventData& e) { strokes.push_back({'u', e.pointerId, e.position, e.delta}); });
  }

  UIButton* Button(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int depth) {
    auto* sprite = Make<UISprite>(name, parent, pos, size, depth);
    auto* button = sprite->gameObject->AddComponent<UIButton>();
    button->onClick.Add([this, name] { clicks.push_back(name); });
    return button;
  }

  Widget* catcher = nullptr;
  std::vector<Stroke> strokes;
  std::vector<std::string> clicks;
};

TEST_F(UIEvents, TheTopmostTouchTargetGetsThePress) {
  Button("Low", nullptr, {0, 0}, {200, 200}, 5);
  Button("High", nullptr, {100, 0}, {200, 200}, 10);
  Widget* panel = Make("Panel", nullptr, {0, -400}, {300, 200}, 20);
  panel->raycastTarget = true;
  Button("Child", panel->transform, {0, 0}, {100, 100}, 0);  // drawn after its parent
  Button("Later", nullptr, {-300, 500}, {100, 100}, 0);
  Button("Sooner", nullptr, {-300, 500}, {100, 100}, 0);  // same depth: later sibling wins
  Step();

  struct Case {
    Vector2 at;
    const char* click;  // null: nobody clicks
  };
  const Case cases[] = {{{60, 0}, "High"}, {{-60, 0}, "Low"}, {{0, -400}, "Child"},
                        {{130, -400}, nullptr}, {{-300, 500}, "Sooner"}, {{0, 800}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y);
    clicks.clear();
    strokes.clear();
    Tap(ScreenOf(c.at));
    if (c.click) {
      ASSERT_EQ(clicks.size(), 1u);
      EXPECT_EQ(clicks[0], c.click);
      EXPECT_TRUE(strokes.empty());  // the board under a button hears nothing
    } else {
      EXPECT_TRUE(clicks.empty());
    }
  }
  // Only the empty area reaches the board.
  EXPECT_EQ(strokes.size(), 2u);
  EXPECT_TRUE(UIEventSystem::IsPointerOverUI(ScreenOf({0, 0})));
  EXPECT_EQ(UIEventSystem::Raycast(ScreenOf({0, 800})), catcher);
  catcher->gameObject->SetActive(false);
  EXPECT_FALSE(UIEventSystem::HitsAnyTouchArea(ScreenOf({0, 800})));
}

TEST_F(UIEvents, APressCapturesThePointerUntilItGoesUp) {
  UIButton* a = Button("A", nullptr, {-200, 0}, {200, 200}, 1);
  Button("B", nullptr, {200, 0}, {200, 200}, 1);
  Step();
  Down(0, ScreenOf({-200, 0}));
  EXPECT_EQ(a->GetState(), UIButton::State::Pressed);
  Move(0, ScreenOf({200, 0}));  // slides off A onto B
  EXPECT_EQ(a->GetState(), UIButton::State::Normal);
  EXPECT_EQ(Events().PressedWidget(0), a->GetComponent<Widget>());
  Up(0, ScreenOf({200, 0}));
  EXPECT_TRUE(clicks.empty());  // released away from A, and B never had the press
  EXPECT_TRUE(strokes.empty());

  // Sliding off and back on still clicks.
  Down(0, ScreenOf({-200, 0}));
  Move(0, ScreenOf({-200, 300}));
  Move(0, ScreenOf({-190, 10}));
  EXPECT_EQ(a->GetState(), UIButton::State::Pressed);
  Up(0, ScreenOf({-190, 10}));
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});

  // A disabled button blocks the board but never clicks.
  a->SetIsEnabled(false);
  Tap(ScreenOf({-200, 0}));
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(strokes.empty());
}

TEST_F(UIEvents, BoardStrokesGetEveryMoveWithIdsAndDeltas) {
  Step();
  Down(0, {100, 100});
  Down(1, {400, 700});
  Move(0, {102, 101});  // tiny moves count: the catcher handles its own drags
  Move(1, {400, 650});
  Move(0, {110, 121});
  Up(1, {400, 650});
  Up(0, {110, 121});
  ASSERT_EQ(strokes.size(), 7u);
  EXPECT_EQ(strokes[0].kind, 'd');
  EXPECT_EQ(strokes[1].id, 1);
  EXPECT_EQ(strokes[2].kind, 'm');
  EXPECT_EQ(strokes[2].id, 0);
  EXPECT_EQ(strokes[2].delta, Vector2(2, 1));
  EXPECT_EQ(strokes[3].delta, Vector2(0, -50));
  EXPECT_EQ(strokes[4].position, Vector2(110, 121));
  EXPECT_EQ(strokes[4].delta, Vector2(8, 20));
  EXPECT_EQ(strokes[5].kind, 'u');
  EXPECT_EQ(strokes[5].id, 1);
  EXPECT_EQ(strokes[6].id, 0);
}

TEST_F(UIEvents, TapClicksAnItemButADragScrollsItsList) {
  auto* view = Make("List", nullptr, {0, 0}, {400, 400}, 1)->gameObject->AddComponent<UIScrollView>();
  GameObject* content = view->Content();
  for (int i = 0; i < 6; ++i) Button("Item" + std::to_string(i), &content->transform, {0, 150.0f - i * 150.0f}, {300, 140}, 0);
  Step();
  float startY = content->transform.LocalPosition().y;

  // A small wobble is still a tap.
  Down(0, ScreenOf({0, 150}));
  Move(0, ScreenOf({0, 150}) + Vector2(3, 4));
  Up(0, ScreenOf({0, 150}) + Vector2(3, 4));
  EXPECT_EQ(clicks, std::vector<std::string>{"Item0"});
  EXPECT_EQ(content->transform.LocalPosition().y, startY);

  // Past the threshold the list takes the stroke and the item lets go of its press.
  UIButton* item1 = content->transform.GetChild(1)->gameObject->GetComponent<UIButton>();
  Down(0, ScreenOf({0, 0}));
  EXPECT_EQ(item1->GetState(), UIButton::State::Pressed);
  Move(0, ScreenOf({0, 0}) + Vector2(0, 30));
  EXPECT_TRUE(view->IsDragging());
  EXPECT_EQ(item1->GetState(), UIButton::State::Normal);
  // The first drag step carries the whole way from the press: 30 screen px = 60 reference px.
  EXPECT_NEAR(content->transform.LocalPosition().y - startY, 60.0f, 0.01f);
  Up(0, ScreenOf({0, 0}) + Vector2(0, 30));
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(strokes.empty());

  // Items scrolled out of the viewport are clipped away for touches too.
  EXPECT_NE(UIEventSystem::Raycast(ScreenOf({0, -450})), content->transform.GetChild(4)->gameObject->GetComponent<Widget>());
}

TEST_F(UIEvents, InjectedInputReachesButtonsThroughTheFrame) {
  Button("Play", nullptr, {0, 0}, {300, 120}, 1);
  Step();
  InputSystem::InjectPointer(0, PointerPhase::Down, ScreenOf({0, 0}));
  Step();
  EXPECT_TRUE(clicks.empty());
  InputSystem::InjectPointer(0, PointerPhase::Up, ScreenOf({0, 0}));
  Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(UIEvents, HigherRootsAreOnTopAndHandlersMayDestroyTheirObject) {
  GameObject* overlayObject = GameObject::Create("Overlay");
  auto* overlay = overlayObject->AddComponent<UIRoot>();
  overlay->sortingOrder = 10;
  Button("Under", nullptr, {0, 0}, {200, 200}, 100);
  UIButton* over = Button("Over", &overlayObject->transform, {0, 0}, {200, 200}, 0);
  over->onClick.Add([over] { DestroyImmediate(over->gameObject); });
  Step();
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));
}

}  // namespace
}  // namespace platform::uitest
