/*
 * Checks the triangles, draw commands and clip rectangles that a tree of widgets turns into. The
 * tests put widgets under the fixture's root, bring the output up to date with root->Build() or
 * Step(), and then read the root's draw list. Positions are given in reference units from the
 * screen centre, while the draw list holds screen pixels: reference (x, y) lands at (270 + x / 2,
 * 480 + y / 2). The expected numbers rely on that mapping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/resources/sprite.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "ui_fixture.h"

namespace platform::uitest {
namespace {

// The texture is plain white and the four borders are equal, so slices follow from two numbers:
// size 64 with border 16 puts the inner edges at texture coordinates 0.25 and 0.75.
std::shared_ptr<Sprite> MakeSprite(int size, float border) {
  auto tex = std::make_shared<Texture2D>(size, size);
  tex->name = "Test";
  tex->Fill(Color32(255, 255, 255, 255));
  return Sprite::Create(tex, Rect(0, 0, float(size), float(size)), {0.5f, 0.5f}, 100.0f,
                        Vector4(border, border, border, border));
}

// Twice the signed area of the triangle: positive when a, b, c run counter-clockwise with y up,
// zero when they lie on one line. For (0, 0), (2, 0), (0, 2) it gives 2 * 2 - 0 * 0 = 4, an area
// of 2.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Area of every triangle in the list, and whether a screen point lies in one.
struct Coverage {
  float area = 0;
  bool allCounterClockwise = true;
  std::vector<std::array<Vector2, 3>> triangles;
  explicit Coverage(const CanvasDrawList& list) {
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      std::array<Vector2, 3> t = {Vector2(v[idx[i]].x, v[idx[i]].y), Vector2(v[idx[i + 1]].x, v[idx[i + 1]].y),
                                  Vector2(v[idx[i + 2]].x, v[idx[i + 2]].y)};
      float c = Cross(t[0], t[1], t[2]);
      // Rounding can push a sliver slightly below zero, so only a clear clockwise turn counts as
      // wrong winding.
      if (c < -1e-3f) allCounterClockwise = false;
      // Areas simply add up, so overlapping triangles count twice and show as a sum above the
      // expected share.
      area += std::fabs(c) * 0.5f;
      triangles.push_back(t);
    }
  }
  bool Covers(Vector2 p) const {
    for (auto& t : triangles) {
      float a = Cross(t[0], t[1], p), b = Cross(t[1], t[2], p), c = Cross(t[2], t[0], p);
      // The point must be on the same side of all three edges, whichever way the triangle winds.
      // Zero is accepted, so a point on an edge counts as covered; probe points should stay clear
      // of fill boundaries.
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) return true;
    }
    return false;
  }
};

class UIDraw : public UIFixture {};

TEST_F(UIDraw, FilledSpritesCoverTheirShareOfTheRectangle) {
  // A 400 x 400 reference square = 200 x 200 screen pixels around the screen centre (270, 480).
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside, outside;  // screen offsets from the centre
  };
  // In the 0.125 case the wedge reaches 45 degrees clockwise from the top: (30, 90) is about 18
  // degrees round and inside, (90, 30) about 72 and outside. Horizontal 0.3 from the right keeps
  // offsets 40 to 100, so 80 is in and 20 is out.
  const Case cases[] = {
      {FillMethod::Radial360, FillOrigin::Radial360Top, true, 0.25f, {50, 50}, {-50, 50}},
      {FillMethod::Radial360, FillOrigin::Radial360Top, false, 0.25f, {-50, 50}, {50, 50}},
      {FillMethod::Radial360, FillOrigin::Radial360Top, true, 0.125f, {30, 90}, {90, 30}},
      {FillMethod::Radial360, FillOrigin::Radial360Bottom, true, 0.75f, {-50, 50}, {50, -50}},
      {FillMethod::Radial360, FillOrigin::Radial360Right, false, 0.5f, {0, 50}, {0, -50}},
      {FillMethod::Radial90, FillOrigin::BottomLeft, true, 0.5f, {-50, 50}, {50, -50}},
      {FillMethod::Radial180, FillOrigin::Edge180Bottom, true, 0.5f, {-50, 0}, {50, 0}},
      {FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, {80, 0}, {20, 0}},
      {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {0, -50}, {0, 50}},
  };
  auto* sprite = Make<UISprite>("Fill", nullptr, {0, 0}, {400, 400});
  sprite->SetSprite(MakeSprite(32, 0));
  sprite->SetType(SpriteType::Filled);
  const Vector2 centre(270, 480);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " cw " << c.clockwise
                                    << " amount " << c.amount);
    sprite->SetFillMethod(c.method);
    sprite->SetFillOrigin(c.origin);
    sprite->SetFillClockwise(c.clockwise);
    sprite->SetFillAmount(c.amount);
    root->Build();
    Coverage cov(root->DrawList());
    // The area alone would also match a fill from the wrong side or in the wrong direction; the
    // two probe points below settle that.
    EXPECT_NEAR(cov.area, 200.0f * 200.0f * c.amount, 1.0f);
    EXPECT_TRUE(cov.allCounterClockwise);
    EXPECT_TRUE(cov.Covers(centre + c.inside));
    EXPECT_FALSE(cov.Covers(centre + c.outside));
    // The square's left and bottom edges are 270 - 100 = 170 and 480 - 100 = 380. Measuring from
    // them shows that a partial fill crops the texture instead of squeezing it into the filled
    // part.
    for (const CanvasVertex& v : root->DrawList().Vertices()) {
      // Texture coordinates follow the positions over the whole sprite.
      EXPECT_NEAR(v.u, (v.x - 170.0f) / 200.0f, 1e-4f);
      EXPECT_NEAR(v.v, (v.y - 380.0f) / 200.0f, 1e-4f);
    }
  }
  sprite->SetFillAmount(0.0f);
  root->Build();
  EXPECT_TRUE(root->DrawList().Empty());
}

TEST_F(UIDraw, SlicedSpritesKeepTheirBorders) {
  auto* sprite = Make<UISprite>("Panel", nullptr, {0, 0}, {300, 100});
  sprite->SetSprite(MakeSprite(64, 16));
  sprite->SetType(SpriteType::Sliced);
  root->Build();
  const auto& v = root->DrawList().Vertices();
  // Three rows of three pieces, each with four vertices of its own. The checks below depend on the
  // bottom-left piece coming first and on its vertices 0 and 2 being opposite corners.
  ASSERT_EQ(v.size(), 9u * 4u);
  // The bottom-left corner piece: 16 reference px = 8 screen px, texture 0..0.25.
  EXPECT_EQ(v[0].x, 270.0f - 75.0f);
  EXPECT_EQ(v[2].x, 270.0f - 75.0f + 8.0f);
  EXPECT_EQ(v[2].y, 480.0f - 25.0f + 8.0f);
  EXPECT_EQ(v[2].u, 0.25f);
  EXPECT_EQ(v[2].v, 0.25f);
  // Without the middle a frame has eight pieces; too small a rectangle squeezes the borders.
  sprite->SetFillCenter(false);
  // 20 reference units are 10 screen pixels, less than the 8 + 8 that two borders need, so each
  // border shrinks to 5.
  sprite->SetSize({20, 20});
  root->Build();
  const auto& w = root->DrawList().Vertices();
  ASSERT_EQ(w.size(), 4u * 4u);  // only the corners remain: the edges have no length left
  EXPECT_EQ(w[2].x - w[0].x, 5.0f);
}

TEST_F(UIDraw, DrawListOfASmallScreen) {
  auto pixel = MakeSprite(8, 0);
  auto* panelObject = GameObject::Create("Dialog", &rootObject->transform);
  auto* panel = panelObject->AddComponent<UIPanel>();
  panel->SetAlpha(0.5f);
  auto* background = Make<UISprite>("Background", &panelObject->transform, {0, 0}, {200, 100}, 0);
  background->SetColor(Color(1, 0, 0, 1));  // no sprite: a plain rectangle
  auto* title = Make<UILabel>("Title", background->transform, {0, 0}, {200, 100}, 0);
  title->SetText("Жук");
  title->SetFontSize(40);
  auto* shadow = Make<UISprite>("Shadow", &panelObject->transform, {10, -10}, {200, 100}, -1);
  shadow->SetSprite(pixel);
  auto* photo = Make<UITexture>("Photo", nullptr, {0, 500}, {100, 100}, 5);
  photo->SetTexture(pixel->Texture());
  photo->SetUvRect(Rect(0, 0, 0.5f, 1));
  Step();

  const CanvasDrawList& list = root->DrawList();
  const auto& commands = list.Commands();
  // The shadow and the photo share a texture but cannot share a command, because the background
  // and the label are painted between them.
  ASSERT_EQ(commands.size(), 4u);
  // The depth -1 shadow first, then the background, its label, and the photo (a later sibling).
  EXPECT_EQ(commands[0].texture, pixel->Texture().get());
  EXPECT_EQ(commands[1].texture, nullptr);
  ASSERT_NE(commands[2].texture, nullptr);
  EXPECT_NE(commands[2].texture, pixel->Texture().get());
  // The title takes six bytes in UTF-8 but is three letters, and each letter is two triangles.
  EXPECT_EQ(commands[2].indexCount, 3u * 6u);  // three glyph quads
  EXPECT_EQ(commands[3].texture, pixel->Texture().get());
  EXPECT_FALSE(commands[1].clipped);

  const auto& v = list.Vertices();
  // Background: reference (-100..100, -50..50) -> screen (220..320, 455..505), alpha halved.
  const CanvasVertex& bl = v[list.Indices()[commands[1].firstIndex]];
  EXPECT_EQ(bl.x, 220.0f);
  EXPECT_EQ(bl.y, 455.0f);
  // The panel's 0.5 scales the sprite's full alpha: 0.5 * 255 = 127.5, stored as 128.
  EXPECT_EQ(bl.color, Color32(255, 0, 0, 128));
  // The photo keeps its own alpha (not under the panel) and its uv rect.
  const CanvasVertex& photoTopRight = v[list.Indices()[commands[3].firstIndex + 2]];
  // The third index of the quad is its top right corner, so u is the right end of the uv rect and
  // y is the photo's centre, 250 pixels up, plus half its 50 pixel height.
  EXPECT_EQ(photoTopRight.color.a, 255);
  EXPECT_EQ(photoTopRight.u, 0.5f);
  EXPECT_EQ(photoTopRight.y, 480.0f + 250.0f + 25.0f);
  // Glyphs sit inside the label's rectangle.
  for (std::uint32_t i = 0; i < commands[2].indexCount; ++i) {
    const CanvasVertex& g = v[list.Indices()[commands[2].firstIndex + i]];
    EXPECT_GE(g.x, 220.0f);
    EXPECT_LE(g.x, 320.0f);
    EXPECT_GE(g.y, 455.0f);
    EXPECT_LE(g.y, 505.0f);
  }

  // Hidden objects and widgets off the screen draw nothing.
  panelObject->SetActive(false);
  // 3000 reference units are 1500 pixels, which puts the photo's centre at y = 1980, far above the
  // screen. The reference taken earlier still reads the root's own list, so it shows the result of
  // this step.
  photo->transform->SetLocalPosition({0, 3000, 0});
  Step();
  EXPECT_TRUE(list.Empty());
}

TEST_F(UIDraw, AStaticScreenIsNotRebuilt) {
  auto* label = Make<UILabel>("Coins", nullptr, {0, 0}, {300, 80});
  label->SetText("100");
  auto* icon = Make<UISprite>("Icon", nullptr, {-200, 0}, {80, 80});
  Step();
  // The baseline is read after the first step, once the new widgets have been built; the idle
  // steps that follow must not move it.
  std::uint64_t builds = root->BuildCount();
  Step(5);
  EXPECT_EQ(root->BuildCount(), builds);
  std::uint32_t version = label->Version();
  label->SetText("100");  // same text: nothing to do
  Step();
  EXPECT_EQ(label->Version(), version);
  EXPECT_EQ(root->BuildCount(), builds);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The entries act on the same two widgets in turn, so their order matters: "show" only changes
  // something because "hide" ran just before it.
  const Change changes[] = {
      {"text", [&] { label->SetText("101"); }},
      {"move", [&] { icon->transform->SetLocalPosition({-190, 0, 0}); }},
      {"colour", [&] { icon->SetColor(Color(0, 1, 0, 1)); }},
      {"hide", [&] { icon->gameObject->SetActive(false); }},
      {"show", [&] { icon->gameObject->SetActive(true); }},
      {"screen size", [&] { Screen::width = 600; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    Step();
    // Exactly one build is expected: none would leave the old picture on screen, and two would
    // repeat work. The baseline then moves on for the next entry.
    EXPECT_EQ(root->BuildCount(), builds + 1);
    builds = root->BuildCount();
  }
}

TEST_F(UIDraw, ScrollViewItemsAreClipped) {
  auto* view = Make("List", nullptr, {0, 0}, {400, 200})->gameObject->AddComponent<UIScrollView>();
  Make<UISprite>("Inside", &view->Content()->transform, {0, 0}, {100, 50});
  // Centred 100 units up and 50 high, this spans 75 to 125 while the view ends at 100, so it is
  // half visible and must be kept. The next sprite spans 375 to 425 and is wholly outside.
  Make<UISprite>("Straddling", &view->Content()->transform, {0, 100}, {100, 50});
  Make<UISprite>("Outside", &view->Content()->transform, {0, 400}, {100, 50});
  Step();
  const auto& commands = root->DrawList().Commands();
  // The two sprites that remain have no texture and the same clip rectangle, so they fit in one
  // command.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_TRUE(commands[0].clipped);
  // The clip is in screen pixels: the 400 x 200 view becomes 200 x 100 with its lower left corner
  // at (170, 430).
  EXPECT_EQ(commands[0].clip, Rect(270 - 100, 480 - 50, 200, 100));
  EXPECT_EQ(commands[0].indexCount, 2u * 6u);  // the one far outside is culled
}

}  // namespace
}  // namespace platform::uitest
