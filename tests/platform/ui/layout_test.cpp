/*
 * Builds small hierarchies under the fixture's root and checks the exact positions and sizes that
 * grids, tables, edge anchors, the root's scale and labels arrive at. Layout is triggered in two
 * ways: a direct Reposition() call takes effect at once, while start-up layout, anchors and label
 * resizing are read after Step() has run a frame. Expected values are in reference pixels relative
 * to the parent. Some tests change the static Screen size, which the fixture's constructor and
 * destructor set back to 540 x 960.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_table.h"
#include "ui_fixture.h"

namespace platform::uitest {
namespace {

class UILayout : public UIFixture {};

// Drops z so that a position can be compared with a Vector2 in one exact check.
Vector2 Pos(Transform* t) { return {t->LocalPosition().x, t->LocalPosition().y}; }

TEST_F(UILayout, GridPlacesCellsByArrangementAndPivot) {
  struct Case {
    GridArrangement arrangement;
    // Zero sets no limit, so the third case keeps all five cells in one row.
    int maxPerLine;
    // The pivot shifts the block as a whole: five cells in a row span 400 between first and last,
    // so 0.5 starts them at -200. With {1, 0} and two per line, the lone fifth cell still sits at
    // x = -100, because the shift comes from the full line and not from its own row.
    Vector2 pivot;
    Vector2 expect[5];
  };
  const Case cases[] = {
      {GridArrangement::Horizontal, 3, {0, 1}, {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}}},
      {GridArrangement::Vertical, 2, {0, 1}, {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
      {GridArrangement::Horizontal, 0, {0.5f, 0.5f}, {{-200, 0}, {-100, 0}, {0, 0}, {100, 0}, {200, 0}}},
      {GridArrangement::Horizontal, 2, {1, 0}, {{-100, 100}, {0, 100}, {-100, 50}, {0, 50}, {-100, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "arrangement " << int(c.arrangement) << " max " << c.maxPerLine);
    GameObject* go = GameObject::Create("Grid", &rootObject->transform);
    auto* grid = go->AddComponent<UIGrid>();
    grid->arrangement = c.arrangement;
    grid->maxPerLine = c.maxPerLine;
    grid->cellWidth = 100;
    grid->cellHeight = 50;
    grid->pivot = c.pivot;
    Transform* cells[5];
    // The start position {7, 7} and the 80 x 40 size differ from the 100 x 50 cell on purpose:
    // neither may show up in the result.
    for (int i = 0; i < 5; ++i) cells[i] = &Make("Cell" + std::to_string(i), &go->transform, {7, 7}, {80, 40})->gameObject->transform;
    grid->Reposition();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Pos(cells[i]), c.expect[i]) << "cell " << i;
    Destroy(go);
  }
}

TEST_F(UILayout, GridSkipsHiddenChildrenAndRepositionsOnRequest) {
  GameObject* go = GameObject::Create("Grid", &rootObject->transform);
  auto* grid = go->AddComponent<UIGrid>();
  grid->cellWidth = 10;
  grid->sorting = ChildSorting::Alphabetic;
  Widget* b = Make("B", &go->transform, {}, {5, 5});
  Widget* hidden = Make("A", &go->transform, {}, {5, 5});
  Widget* c = Make("C", &go->transform, {}, {5, 5});
  // Hidden before the first frame, so the start-up layout must already close the gap: B takes 0
  // and C takes 10.
  hidden->gameObject->SetActive(false);
  Step();  // Start lays out
  EXPECT_EQ(Pos(b->transform).x, 0.0f);
  EXPECT_EQ(Pos(c->transform).x, 10.0f);

  hidden->gameObject->SetActive(true);
  // This is just a request flag. Nothing moves until the next frame handles it.
  grid->repositionNow = true;
  EXPECT_EQ(Pos(b->transform).x, 0.0f);  // not yet
  Step();
  EXPECT_EQ(Pos(hidden->transform).x, 0.0f);  // "A" sorts first
  EXPECT_EQ(Pos(b->transform).x, 10.0f);
  EXPECT_EQ(Pos(c->transform).x, 20.0f);
}

TEST_F(UILayout, TableSizesColumnsAndRowsToTheirContent) {
  GameObject* go = GameObject::Create("Table", &rootObject->transform);
  auto* table = go->AddComponent<UITable>();
  table->columns = 2;
  // Padding applies on both sides of a cell, so between the two columns it counts twice: B's
  // centre is at 5 + 50 + 5 + 5 + 30 = 95.
  table->padding = {5, 5};
  // Sizes: [40x20] [60x30] / [50x10] (pivots centred, so each child's content spans ±size/2).
  Widget* a = Make("A", &go->transform, {}, {40, 20});
  Widget* b = Make("B", &go->transform, {}, {60, 30});
  Widget* c = Make("C", &go->transform, {}, {50, 10});
  table->Reposition();
  // Column 0 is 50 wide (max of 40 and 50), row 0 is 30 tall.
  EXPECT_EQ(Pos(a->transform), Vector2(5 + 20, -5 - 10));
  // Children sit at the top left of their cell: A, 20 high in a 30-high row, is centred at -15,
  // level with B's top edge and not with its middle.
  EXPECT_EQ(Pos(b->transform), Vector2(5 + 50 + 5 + 5 + 30, -5 - 15));
  EXPECT_EQ(Pos(c->transform), Vector2(5 + 25, -(5 + 30 + 5) - 5 - 5));
  // Content bounds include grandchildren.
  Make("Badge", a->transform, {30, 0}, {20, 20});
  // The badge is centred at 30 and 20 wide, so it reaches x = 40, while A alone ends at 20.
  Rect bounds = UITable::ContentBounds(a->transform);
  EXPECT_EQ(bounds.XMax(), 40.0f);
}

TEST_F(UILayout, AnchorsFollowTheParentRectangle) {
  Widget* panel = Make("Panel", nullptr, {100, 0}, {400, 300});
  Widget* fill = Make("Fill", panel->transform, {0, 0}, {1, 1});
  // The margins run left, bottom, right, top. The 400 x 300 panel leaves 360 x 240, centred at
  // (-10, -10).
  fill->AnchorStretch(10, 20, 30, 40);
  Widget* corner = Make("Corner", panel->transform, {0, 0}, {50, 50});
  // With one edge anchored per axis the widget moves but keeps its size: the right edge lands at
  // 200 - 5 = 195, the centre at 170.
  corner->SetAnchor(WidgetEdge::Right, 1.0f, -5.0f);
  corner->SetAnchor(WidgetEdge::Top, 1.0f, -5.0f);
  Step();
  EXPECT_EQ(fill->Size(), Vector2(400 - 10 - 30, 300 - 20 - 40));
  EXPECT_EQ(Pos(fill->transform), Vector2(-200 + 10 + 180, -150 + 20 + 120));
  EXPECT_EQ(corner->Size(), Vector2(50, 50));
  EXPECT_EQ(Pos(corner->transform), Vector2(200 - 5 - 25, 150 - 5 - 25));

  panel->SetSize({200, 100});
  Step();
  EXPECT_EQ(fill->Size(), Vector2(160, 40));
  EXPECT_EQ(Pos(corner->transform), Vector2(100 - 30, 50 - 30));

  // Anchored to the root: the visible area, which grows with the screen's aspect.
  Widget* top = Make("TopBar", nullptr, {0, 0}, {100, 80});
  top->SetAnchor(WidgetEdge::Left, 0.0f, 0.0f);
  // Left and right are both anchored, so the width follows the root: 540 / 0.5 = 1080. Vertically
  // just the top is held, so the height stays 80.
  top->SetAnchor(WidgetEdge::Right, 1.0f, 0.0f);
  top->SetAnchor(WidgetEdge::Top, 1.0f, 0.0f);
  Step();
  EXPECT_EQ(top->Width(), 1080.0f);
  EXPECT_EQ(Pos(top->transform).y, 960.0f - 40.0f);
  Screen::width = 540;
  Screen::height = 1170;  // a taller phone: same width, more height in reference pixels
  Step();
  EXPECT_EQ(top->Width(), 1080.0f);
  // 1170 / 0.5 is 2340 reference pixels high, which puts the top edge at 1170.
  EXPECT_NEAR(Pos(top->transform).y, 1170.0f - 40.0f, 0.01f);
}

TEST_F(UILayout, RootScaleModes) {
  struct Case {
    int w, h;
    UIScaleMode mode;
    float scale;
  };
  // Fit takes the smaller of width / 1080 and height / 1920. At 1200 x 1600 these are 1.111 and
  // 0.833, which FitWidth and FitHeight pick out separately.
  const Case cases[] = {
      {540, 960, UIScaleMode::Fit, 0.5f},         {1080, 1920, UIScaleMode::Fit, 1.0f},
      {1200, 1600, UIScaleMode::Fit, 0.8333333f}, {1200, 1600, UIScaleMode::FitWidth, 1.1111111f},
      {1200, 1600, UIScaleMode::FitHeight, 0.8333333f}, {540, 1170, UIScaleMode::Fit, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << int(c.mode));
    Screen::width = c.w;
    Screen::height = c.h;
    root->scaleMode = c.mode;
    // No frame runs after the screen changes, so the scale has to follow the current size when
    // asked.
    EXPECT_NEAR(root->Scale(), c.scale, 1e-5f);
    Rect visible = root->VisibleRect();
    EXPECT_NEAR(visible.width * c.scale, c.w, 0.01f);
    EXPECT_EQ(root->RootToScreen({0, 0}), Vector2(c.w / 2.0f, c.h / 2.0f));
    EXPECT_LT(Vector2::Distance(root->ScreenToRoot(root->RootToScreen({100, -50})), {100, -50}), 1e-3f);
  }
}

TEST_F(UILayout, LabelResizesToItsText) {
  auto* label = Make<UILabel>("Label", nullptr, {0, 0}, {10, 10});
  label->SetFontSize(40);
  label->SetOverflow(LabelOverflow::ResizeFreely);
  label->SetText("Score");
  Step();
  Vector2 one = label->Size();
  EXPECT_GT(one.x, 80.0f);
  EXPECT_NEAR(one.y, label->PrintedSize().y, 0.01f);
  label->SetText("Score Score");
  Step();
  EXPECT_GT(label->Width(), one.x * 2);

  label->SetOverflow(LabelOverflow::ResizeHeight);
  // Room for one word but not for two, so the text must wrap at the space.
  label->SetWidth(one.x * 1.2f);
  Step();
  EXPECT_EQ(label->LineCount(), 2);
  EXPECT_NEAR(label->Height(), label->PrintedSize().y, 0.01f);
  EXPECT_GT(label->Height(), one.y * 1.8f);
}

}  // namespace
}  // namespace platform::uitest
