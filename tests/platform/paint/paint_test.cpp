// The painting surface: strokes without gaps, coverage that does not pile up within a stroke,
// the eraser and undo, its three messages, fingers through the event system, and the GPU copy
// that takes only the changed block.
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "platform/core/log.h"
#include "platform/paint/brush_canvas.h"
#include "platform/paint/paint_surface.h"
#include "platform/render/render_fixture.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_fixture.h"

namespace {

using namespace platform;

// Makes a canvas and applies it once, so that later version and block checks measure strokes
// alone. The tests rely on its fresh pixels having zero alpha.
std::shared_ptr<Texture2D> Canvas(int w = 200, int h = 120) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->Apply();
  return t;
}

TEST(PaintCanvas, AFastStrokeBetweenTwoFarEventsLeavesNoGap) {
  BrushCanvas canvas;
  auto tex = Canvas();
  canvas.SetTarget(tex);
  canvas.SetRadius(4.0f, 4.0f);
  canvas.SetColor(Color(0.2f, 0.4f, 0.6f));
  // One move of 160 pixels, forty brush widths: every pixel on the way is painted solid.
  canvas.Dot({20.5f, 60.5f});
  canvas.Line({20.5f, 60.5f}, {180.5f, 60.5f});
  // Coordinates ending in .5 are pixel centres, so row 60 lies right on the axis of the stroke.
  // The blue value is 0.6 * 255 = 153.
  for (int x = 20; x <= 180; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(tex->GetPixel32(x, 60).a, 255);
    EXPECT_EQ(tex->GetPixel32(x, 60).b, 153);
  }
  // The brush's reach ends at its radius, round at the ends.
  EXPECT_EQ(tex->GetPixel32(100, 66).a, 0);
  // This pixel's centre is at 54.5, 6 away from the axis and so beyond the radius of 4. The two
  // checks below do the same past the ends of the stroke.
  EXPECT_EQ(tex->GetPixel32(100, 54).a, 0);
  EXPECT_EQ(tex->GetPixel32(186, 60).a, 0);
  EXPECT_EQ(tex->GetPixel32(14, 60).a, 0);
  // The soft rim fades between.
  int rim = tex->GetPixel32(100, 63).a;
  // The centre of row 63 is 3 from the axis: inside the radius, but already in the fading part.
  EXPECT_GT(rim, 0);
  EXPECT_LT(rim, 255);
}

// Until EndGroup is called, all lines belong to one touch, and a pixel covered again within it
// keeps the alpha of a single pass. With a half transparent colour any piling up would show at
// once.
TEST(PaintCanvas, StrokesOfOneTouchDoNotPileUpButTheNextTouchDoes) {
  BrushCanvas canvas;
  auto tex = Canvas();
  canvas.SetTarget(tex);
  canvas.SetRadius(6.0f, 6.0f);
  canvas.SetColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
  canvas.Line({20.5f, 60.5f}, {180.5f, 60.5f});
  const int single = tex->GetPixel32(60, 60).a;
  // A second finger crossing within the same touch, and the joint of two segments.
  canvas.Line({100.5f, 20.5f}, {100.5f, 100.5f});
  canvas.Line({180.5f, 60.5f}, {150.5f, 100.5f});
  EXPECT_EQ(tex->GetPixel32(100, 60).a, single);
  EXPECT_EQ(tex->GetPixel32(180, 60).a, single);
  canvas.EndGroup();
  canvas.Line({20.5f, 60.5f}, {180.5f, 60.5f});
  // Half alpha blended over half alpha gives 0.75, a gain of about 64 out of 255. The margin of 40
  // leaves room for rounding while still ruling out an unchanged pixel.
  EXPECT_GT(tex->GetPixel32(60, 60).a, single + 40);
}

TEST(PaintCanvas, TheEraserAndUndoPutPixelsBackAndAForeignChangeDropsTheUndo) {
  BrushCanvas canvas;
  auto tex = Canvas();
  canvas.SetTarget(tex);
  canvas.SetRadius(5.0f, 5.0f);
  canvas.SetColor(Color::Black());
  canvas.Line({20.5f, 60.5f}, {180.5f, 60.5f});
  // EndGroup closes the stroke, so the eraser pass that follows is a stroke of its own and can be
  // undone without losing this line.
  canvas.EndGroup();
  canvas.Flush();

  canvas.SetColor(Color::Clear());  // the eraser
  canvas.Line({100.5f, 20.5f}, {100.5f, 100.5f});
  canvas.EndGroup();
  canvas.Flush();
  EXPECT_EQ(tex->GetPixel32(100, 60).a, 0);
  EXPECT_EQ(tex->GetPixel32(60, 60).a, 255);

  // Undo takes back the eraser pass alone, so the crossing point is solid black again.
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(tex->GetPixel32(100, 60), Color32(0, 0, 0, 255));
  EXPECT_FALSE(canvas.Undo()) << "only the last stroke is kept";

  canvas.SetColor(Color::White());
  canvas.Line({20.5f, 30.5f}, {180.5f, 30.5f});
  canvas.EndGroup();
  canvas.Flush();
  // Fill and Apply change the texture without going through the canvas. The pixels kept for undo
  // then belong to a picture that is gone, and restoring them would put old paint on the cleared
  // canvas.
  tex->Fill(Color32(0, 0, 0, 0));  // someone clears the canvas
  tex->Apply();
  EXPECT_FALSE(canvas.Undo());
  EXPECT_EQ(tex->GetPixel32(60, 60).a, 0) << "the undo did not bring back strokes from before the clear";
}

TEST(PaintCanvas, FlushPublishesOnlyTheBlockTheStrokesCovered) {
  BrushCanvas canvas;
  auto tex = Canvas(512, 512);
  canvas.SetTarget(tex);
  canvas.SetRadius(3.0f, 3.0f);
  // The version has to be read before painting, as it is the starting point from which
  // ChangedBlockSince reports changes.
  const std::uint64_t before = tex->Version();
  canvas.Line({100.5f, 100.5f}, {140.5f, 110.5f});
  canvas.Line({140.5f, 110.5f}, {150.5f, 90.5f});
  EXPECT_EQ(tex->Version(), before) << "nothing is published before the flush";
  ASSERT_TRUE(canvas.Flush());
  Texture2D::PixelBlock block;
  ASSERT_TRUE(tex->ChangedBlockSince(before, block));
  // The strokes span x 100.5 to 150.5 and y 90.5 to 110.5. Widened by the radius of 3 they need
  // pixels 97 up to 154 and 87 up to 114, with the upper ends exclusive. That is 57 x 27 = 1539
  // pixels, well under the limit below.
  EXPECT_LE(block.x0, 97);
  EXPECT_GE(block.x1, 154);
  EXPECT_LE(block.y0, 87);
  EXPECT_GE(block.y1, 114);
  EXPECT_LT((block.x1 - block.x0) * (block.y1 - block.y0), 80 * 40);
  EXPECT_FALSE(canvas.Flush()) << "no second upload without new strokes";
  tex->Apply();
  EXPECT_FALSE(tex->ChangedBlockSince(before, block)) << "a whole change needs the whole picture";
}

TEST(PaintSurfaceMessages, TheThreeMessagesSetCanvasSizeAndColourAndWrongArgumentsAreRefused) {
  Engine engine;
  GameObject* go = GameObject::Create("Surface");
  auto* surface = go->AddComponent<PaintSurface>();
  auto tex = Canvas();
  go->SendMessage("SetBaseTex", tex, true);
  EXPECT_EQ(surface->Canvas(), tex);

  struct Case {
    int sent;
    int kept;
  };
  // Sizes are clamped to 5 through 45, and both limits are themselves accepted. The last case
  // leaves the size at 45, which the refusal check further down depends on.
  for (Case c : {Case{25, 25}, Case{2, 5}, Case{60, 45}, Case{5, 5}, Case{45, 45}}) {
    SCOPED_TRACE(c.sent);
    go->SendMessage("SetBrushSize", c.sent, true);
    EXPECT_EQ(surface->BrushSize(), c.kept);
  }
  go->SendMessage("SetBrushColor", Color(0.1f, 0.2f, 0.3f, 1.0f), true);
  EXPECT_FLOAT_EQ(surface->BrushColor().g, 0.2f);

  // The capture must exist before the bad messages are sent, or their log lines would be missed.
  LogCapture log;
  go->SendMessage("SetBrushSize", std::string("big"), true);
  go->SendMessage("SetBaseTex", 3, true);
  EXPECT_EQ(surface->BrushSize(), 45);
  EXPECT_EQ(surface->Canvas(), tex);
  EXPECT_TRUE(log.Contains("SetBrushSize wants a whole number"));
  EXPECT_TRUE(log.Contains("SetBaseTex wants a texture"));
}

class PaintFingers : public uitest::UIFixture {};

TEST_F(PaintFingers, TwoFingersPaintAtOnceIntoTheCanvasUnderTheView) {
  // A view of 400 x 200 reference pixels (200 x 100 on screen) over a 200 x 100 canvas.
  auto* view = Make<Widget>("Canvas", nullptr, {0.0f, 0.0f}, {400.0f, 200.0f});
  // Touches reach the surface through the event system, so the view has to be a raycast target to
  // receive them.
  view->raycastTarget = true;
  auto* surface = view->gameObject->AddComponent<PaintSurface>();
  auto tex = Canvas(200, 100);
  view->gameObject->SendMessage("SetBaseTex", tex, true);
  view->gameObject->SendMessage("SetBrushSize", 8, true);  // 8 reference pixels = 4 canvas pixels
  view->gameObject->SendMessage("SetBrushColor", Color::Black(), true);
  Step();

  // Reference coordinates start at the centre of the view and are twice the canvas scale. So x =
  // -180 becomes (-180 + 200) / 2 = 10, x = 180 becomes 190, and y = 60 and -60 become rows 80 and
  // 20.
  const Vector2 a = ScreenOf({-180.0f, 60.0f}), b = ScreenOf({180.0f, 60.0f});
  const Vector2 c = ScreenOf({-180.0f, -60.0f}), d = ScreenOf({180.0f, -60.0f});
  // Both fingers go down before either one moves or lifts, so the two strokes overlap in time and
  // form a single group.
  Down(0, a);
  Down(1, c);
  Move(0, b);  // each finger crosses the canvas in one move
  Move(1, d);
  Up(0, b);
  Up(1, d);
  Step();
  for (int x = 12; x <= 188; x += 4) {
    SCOPED_TRACE(x);
    EXPECT_EQ(tex->GetPixel32(x, 80).a, 255);
    EXPECT_EQ(tex->GetPixel32(x, 20).a, 255);
  }
  EXPECT_EQ(tex->GetPixel32(100, 50).a, 0) << "nothing between the two fingers";
  EXPECT_EQ(tex->GetPixel32(100, 86).a, 0) << "the brush is 4 canvas pixels wide each side";
  EXPECT_TRUE(surface->CanUndo());
  view->gameObject->SendMessage("Undo", {}, true);
  // Finger 0 lifts first. If the strokes were kept apart, one undo would take back only the row of
  // finger 1 and leave row 80 painted.
  EXPECT_EQ(tex->GetPixel32(100, 80).a, 0) << "the two fingers made one stroke";
}

class PaintUpload : public rendertest::RenderFixture {};

TEST_F(PaintUpload, AStrokeUploadsOnlyItsBlockAndTheScreenShowsIt) {
  rendertest::MakeOrthoCamera(1.0f);
  auto tex = std::make_shared<Texture2D>(256, 256);
  tex->Fill(Color32(255, 0, 0, 255));
  tex->Apply();
  auto mat = Material::Create("Unlit/Texture");
  mat->SetMainTexture(tex);
  rendertest::MakeMeshObject("Quad", rendertest::MakeQuad(2, 2), mat, {0, 0, 0});
  // The first frame uploads the whole texture. The counters are read after it, so that upload does
  // not count towards the stroke.
  engine.Step(1 / 60.f);
  TextureCache& cache = renderer->Device()->Textures();
  const std::uint64_t uploads = cache.UploadCount(), blocks = cache.BlockUploadCount();

  BrushCanvas canvas;
  canvas.SetTarget(tex);
  canvas.SetRadius(10.0f, 10.0f);
  canvas.SetColor(Color(0.0f, 1.0f, 0.0f));
  canvas.Line({118.0f, 128.0f}, {138.0f, 128.0f});
  canvas.Flush();
  engine.Step(1 / 60.f);
  EXPECT_EQ(cache.UploadCount(), uploads + 1);
  EXPECT_EQ(cache.BlockUploadCount(), blocks + 1);
  // The stroke reaches from 108 to 148 across and 118 to 138 up, which is 40 x 20. The limit
  // allows one extra pixel on each side, against 65536 pixels for the whole texture.
  EXPECT_LE(cache.BlockUploadPixels(), 42u * 22u);
  auto frame = display->ReadPixels();
  EXPECT_TRUE(rendertest::Near(frame->GetPixel32(64, 64), Color32(0, 255, 0, 255), 40));
  EXPECT_TRUE(rendertest::Near(frame->GetPixel32(20, 20), Color32(255, 0, 0, 255)));

  // Two frames of strokes between draws: the copy takes the union of both blocks.
  canvas.Line({20.0f, 20.0f}, {30.0f, 20.0f});
  canvas.Flush();
  canvas.Line({230.0f, 230.0f}, {236.0f, 236.0f});
  canvas.Flush();
  engine.Step(1 / 60.f);
  // Two flushes but only one draw, so the block count rises by one, not two.
  EXPECT_EQ(cache.BlockUploadCount(), blocks + 2);
  frame = display->ReadPixels();
  // The picture appears at half the canvas scale: the middle of the first stroke, (25, 20), lands
  // near (12, 10), and the second stroke near (117, 117).
  EXPECT_TRUE(rendertest::Near(frame->GetPixel32(12, 10), Color32(0, 255, 0, 255), 60));
  EXPECT_TRUE(rendertest::Near(frame->GetPixel32(117, 117), Color32(0, 255, 0, 255), 60));

  tex->Fill(Color32(0, 0, 255, 255));
  tex->Apply();
  engine.Step(1 / 60.f);
  EXPECT_EQ(cache.BlockUploadCount(), blocks + 2) << "a whole change is a whole upload";
  // The block counter would also stand still if nothing had been uploaded, so the blue pixel is
  // what proves the new picture arrived.
  EXPECT_TRUE(rendertest::Near(display->ReadPixels()->GetPixel32(64, 64), Color32(0, 0, 255, 255)));
}

}  // namespace
