// Headless frames read back and checked at known pixels: the same scene through the batched
// and the per-mesh paths, the sequin face, canvas lists with clipping, texture and mesh
// re-uploads, cameras with viewport rectangles, screenshots, and the GLES 3 build of the shaders.
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/render/canvas.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/resources/image_codec.h"
#include "platform/text/font.h"
#include "render_fixture.h"
#include "support/temp_dir.h"

namespace rendertest {
namespace {

// Draws small scenes, reads the finished frame back and compares chosen pixels with expected
// colours. A test sets up cameras, objects and materials, calls engine.Step to make the attached
// render system draw, and only then reads the display. With a camera of size 1, world -1 to 1
// covers 128 pixels counted from the lower left, so a pixel is (world + 1) * 64. Later tests
// repeat this path with screenshots, resizes, a real window and GLES 3.
const Color32 kBlack(0, 0, 0);
const Color32 kRed(255, 0, 0);
const Color32 kGreen(0, 255, 0);
const Color32 kBlue(0, 0, 255);
const Color32 kYellow(255, 255, 0);
const Color32 kWhite(255, 255, 255);

std::shared_ptr<Texture2D> Checker2x2() {
  auto t = std::make_shared<Texture2D>(2, 2);
  // Point sampling keeps each of the four pixels a solid block; smoothing would blend them at the
  // places checked.
  t->filterMode = FilterMode::Point;
  t->SetPixel32(0, 0, kBlue);  // row 0 is the bottom row
  t->SetPixel32(1, 0, kGreen);
  t->SetPixel32(0, 1, kWhite);
  t->SetPixel32(1, 1, kYellow);
  t->Apply();
  return t;
}

std::shared_ptr<Material> SequinMaterial(std::shared_ptr<Texture2D> picture, Color tint) {
  auto m = Material::Create("Sequin");
  // The mask cuts the quad to a disc of 0.85 of its half width. The picture may be null, and then
  // the tint shows alone.
  m->SetTexture("_MainTex", DiscTexture());
  m->SetTexture("_SecondTex", std::move(picture));
  m->SetColor("_Color", tint);
  return m;
}

// The parameter switches dynamic batching, so both paths must give the same pixels.
class RenderOffscreen : public RenderFixture, public ::testing::WithParamInterface<bool> {};

// World [-1, 1]^2 on 128 x 128 pixels: one object per quadrant plus an interface list on top.
TEST_P(RenderOffscreen, SceneQuadrantsShowEachKindOfDraw) {
  // Must be set before the Step, which is when the draw list is built.
  renderer->builder.dynamicBatching = GetParam();
  MakeOrthoCamera(1.0f);
  auto red = Material::Create("Unlit/Color");
  red->SetColor(Color::Red());
  MakeMeshObject("Red", MakeQuad(0.8f, 0.8f), red, {-0.5f, -0.5f, 0});
  auto textured = Material::Create("Unlit/Texture");
  textured->SetMainTexture(Checker2x2());
  MakeMeshObject("Checker", MakeQuad(0.8f, 0.8f), textured, {0.5f, -0.5f, 0});
  MakeMeshObject("Sequin", MakeQuad(0.8f, 0.8f), SequinMaterial(SolidTexture(Color32(40, 60, 220)), Color::White()),
                 {-0.5f, 0.5f, 0});

  CanvasDrawList ui;
  // Canvas rectangles are in pixels from the lower left: this one covers 72 to 120 both ways.
  ui.AddRect(nullptr, Rect(72, 72, 48, 48), Rect(0, 0, 1, 1), kGreen);
  ui.PushClip(Rect(64, 64, 32, 64));
  // The strip runs from x 64 to 128, but the clip ends at 64 + 32 = 96, so only its left half is
  // drawn.
  ui.AddRect(nullptr, Rect(64, 100, 64, 10), Rect(0, 0, 1, 1), kBlue);
  ui.PopClip();
  // Submitted before the Step that draws it; the list stays alive in this scope until then.
  RenderSystem::SubmitCanvas(&ui, 0);
  engine.Step(1 / 60.f);

  auto frame = display->ReadPixels();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(Near(Pixel(*frame, 32, 32), kRed));
  // Texture rows go up from the bottom: the quad's lower left shows pixel (0, 0).
  EXPECT_TRUE(Near(Pixel(*frame, 70, 16), kBlue));
  // The checker quad spans x 70.4 to 121.6 and y 6.4 to 57.6, with its middle at (96, 32). So
  // (110, 16) lies in its lower right block.
  EXPECT_TRUE(Near(Pixel(*frame, 110, 16), kGreen));
  EXPECT_TRUE(Near(Pixel(*frame, 70, 50), kWhite));
  EXPECT_TRUE(Near(Pixel(*frame, 110, 50), kYellow));
  // Sequin: the picture inside the disc, the background where the mask cuts the quad.
  Color32 disc = Pixel(*frame, 32, 92);
  // Only compares channels, with a wide margin, since the sequin's highlight shifts the picture's
  // exact colour.
  EXPECT_GT(disc.b, disc.r + 60);
  // Inside the sequin's quad, which starts at x 6.4 and ends at y 121.6, but about 1.27 half
  // widths from its centre and so outside the disc.
  EXPECT_TRUE(Near(Pixel(*frame, 9, 119), kBlack));
  // Interface: drawn over everything, the clipped strip ends at the clip edge.
  EXPECT_TRUE(Near(Pixel(*frame, 110, 80), kGreen));
  EXPECT_TRUE(Near(Pixel(*frame, 80, 105), kBlue));
  // Inside the strip's rectangle but right of the clip edge, so the green rectangle below shows
  // through.
  EXPECT_TRUE(Near(Pixel(*frame, 110, 105), kGreen));
  EXPECT_TRUE(Near(Pixel(*frame, 64, 64), kBlack));  // the gap between quadrants
  if (GetParam()) {
    // Three materials, one canvas list with two clip states.
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 5u);
  }
}

// Bool() gives false and true; the last argument turns them into readable test names.
INSTANTIATE_TEST_SUITE_P(Batching, RenderOffscreen, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Batched" : "PerMesh"; });

class RenderFrame : public RenderFixture {};

TEST_F(RenderFrame, SequinShowsPlainColourWithoutPictureAndSheenFollowsRotation) {
  MakeOrthoCamera(1.0f);
  auto mat = SequinMaterial(nullptr, Color(0.9f, 0.15f, 0.1f));
  MakeMeshObject("Sequin", MakeQuad(1.8f, 1.8f), mat, {0, 0, 0});
  engine.Step(1 / 60.f);
  auto before = display->ReadPixels();
  Color32 c = Pixel(*before, 64, 40);
  EXPECT_GT(c.r, c.g + 80) << "plain tint shows without a picture";

  // Only the shader's matrix turns. The object's transform stays, so the outline must not change
  // while the highlight does.
  mat->SetMatrix("_Rotation", Matrix4x4::Rotate(Quaternion::Euler(50, 0, 40)));
  engine.Step(1 / 60.f);
  auto after = display->ReadPixels();
  int changed = 0, outline = 0;
  for (int y = 0; y < 128; y += 2)
    for (int x = 0; x < 128; x += 2) {
      Color32 a = Pixel(*before, x, y), b = Pixel(*after, x, y);
      // Small differences in red and green up to 30 in sum are ignored, leaving pixels where the
      // sheen clearly changed.
      if (std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) > 30) ++changed;
      // Exact black means background, so this counts pixels that went into or out of the disc.
      if ((a == kBlack) != (b == kBlack)) ++outline;
    }
  EXPECT_GT(changed, 40) << "the highlight moved";
  EXPECT_EQ(outline, 0) << "the disc's shape did not";
}

TEST_F(RenderFrame, TextureChangesShowAfterApplyOnlyAndCopiesGoWithTheTexture) {
  MakeOrthoCamera(1.0f);
  auto tex = SolidTexture(kRed);
  auto mat = Material::Create("Unlit/Texture");
  mat->SetMainTexture(tex);
  MakeMeshObject("Quad", MakeQuad(2, 2), mat, {0, 0, 0});
  engine.Step(1 / 60.f);
  // Baseline after the first frame has uploaded the texture; the checks below count from here.
  std::uint64_t uploads = renderer->Device()->Textures().UploadCount();
  EXPECT_TRUE(Near(Pixel(*display->ReadPixels(), 64, 64), kRed));

  // Fill changes only the CPU pixels. Without Apply the next frame keeps the old colour and
  // uploads nothing.
  tex->Fill(kGreen);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Near(Pixel(*display->ReadPixels(), 64, 64), kRed));
  EXPECT_EQ(renderer->Device()->Textures().UploadCount(), uploads);

  tex->Apply();
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Near(Pixel(*display->ReadPixels(), 64, 64), kGreen));
  // Exactly one more upload, so Apply sends the texture once.
  EXPECT_EQ(renderer->Device()->Textures().UploadCount(), uploads + 1);

  // Once the texture is gone its GPU copy goes at the next sweep.
  TextureCache& cache = renderer->Device()->Textures();
  std::size_t copies = cache.Size();
  // Both the material and the local pointer must let go, or the texture would live on and its copy
  // with it. The cache itself must not keep it alive.
  mat->SetMainTexture(nullptr);
  tex.reset();
  cache.Sweep(renderer->FramesDrawn());
  EXPECT_EQ(cache.Size(), copies - 1);
}

TEST_F(RenderFrame, MeshEditsAreUploadedAgain) {
  renderer->builder.dynamicBatching = false;  // the mesh's own buffers
  MakeOrthoCamera(1.0f);
  auto red = Material::Create("Unlit/Color");
  red->SetColor(Color::Red());
  auto mesh = MakeQuad(0.5f, 0.5f);
  MakeMeshObject("Quad", mesh, red, {0, 0, 0});
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Near(Pixel(*display->ReadPixels(), 64, 64), kRed));

  // A copy: moving its points changes nothing until SetVertices hands them back. The count stays
  // at four, so the triangles remain valid.
  std::vector<Vector3> v = mesh->Vertices();
  for (auto& p : v) p += Vector3(-0.6f, 0, 0);
  mesh->SetVertices(v);
  engine.Step(1 / 60.f);
  auto frame = display->ReadPixels();
  EXPECT_TRUE(Near(Pixel(*frame, 64, 64), kBlack));
  // The centre moved to -0.6, and (1 - 0.6) * 64 is about 26. The old centre is now empty.
  EXPECT_TRUE(Near(Pixel(*frame, 26, 64), kRed));
}

TEST_F(RenderFrame, CamerasDrawByDepthIntoTheirViewportRects) {
  auto red = Material::Create("Unlit/Color");
  red->SetColor(Color::Red());
  auto blue = Material::Create("Unlit/Color");
  blue->SetColor(Color::Blue());
  GameObject* a = MakeMeshObject("A", MakeQuad(4, 4), red, {0, 0, 0});
  GameObject* b = MakeMeshObject("B", MakeQuad(4, 4), blue, {0, 0, 0});
  a->layer = 1;
  b->layer = 2;

  Camera* back = MakeOrthoCamera(1.0f, "Back");
  // Each camera sees one of the two quads, and each quad is larger than the view, so a pixel's
  // colour tells which camera drew it last.
  back->cullingMask = 1u << 1;
  back->depth = 0;
  Camera* inset = MakeOrthoCamera(1.0f, "Inset");
  inset->cullingMask = 1u << 2;
  inset->depth = 1;
  inset->clearFlags = CameraClearFlags::Depth;  // draws over the first camera's picture
  // The upper right quarter, pixels 64 to 127 both ways. (100, 20) lies below it and keeps the
  // first camera's red.
  inset->rect = Rect(0.5f, 0.5f, 0.5f, 0.5f);
  engine.Step(1 / 60.f);
  auto frame = display->ReadPixels();
  EXPECT_TRUE(Near(Pixel(*frame, 20, 20), kRed));
  EXPECT_TRUE(Near(Pixel(*frame, 100, 100), kBlue));
  EXPECT_TRUE(Near(Pixel(*frame, 100, 20), kRed));

  // Swapping depths puts the full-screen camera last; its clear hides the inset.
  inset->depth = -1;
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Near(Pixel(*display->ReadPixels(), 100, 100), kRed));
}

TEST_F(RenderFrame, SpritesSortByOrderAndTextDraws) {
  MakeOrthoCamera(1.0f);
  auto makeSprite = [](const char* name, Color32 c, int order, Vector3 pos) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(pos);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(SolidTexture(c, 8), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8.0f);  // 1 x 1 units
    sr->sortingOrder = order;
    return sr;
  };
  // The nearer sprite has the lower order: order wins over depth.
  makeSprite("Top", kGreen, 5, {0.2f, 0.2f, 1});
  makeSprite("Under", kRed, 1, {0, 0, -1});
  engine.Step(1 / 60.f);
  auto frame = display->ReadPixels();
  // Top covers 44.8 to 108.8 and Under 32 to 96, so both cover (70, 70), while (40, 40) belongs to
  // Under alone.
  EXPECT_TRUE(Near(Pixel(*frame, 70, 70), kGreen));
  EXPECT_TRUE(Near(Pixel(*frame, 40, 40), kRed));

  // Comes after the sprite checks, so those still run on a machine without a font.
  if (!Font::Default()) GTEST_SKIP() << "no system font";
  GameObject* label = GameObject::Create("Label");
  label->transform.SetPosition({-0.9f, -0.3f, -2});
  auto* text = label->AddComponent<TextMesh>();
  text->text = "88";
  text->fontSize = 40;
  text->characterSize = 0.25f;  // 40 px -> 1 unit
  text->anchor = TextAnchor::MiddleLeft;
  text->color = Color(1, 1, 0, 1);
  // Above both sprites' orders. The red sprite reaches into the counted corner from pixel 32 and
  // must not hide the text.
  text->sortingOrder = 10;
  engine.Step(1 / 60.f);
  frame = display->ReadPixels();
  int yellow = 0;
  // Counts yellow pixels in the lower left quarter instead of testing fixed points, because glyph
  // shapes depend on the font found.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (Near(Pixel(*frame, x, y), kYellow, 40)) ++yellow;
  EXPECT_GT(yellow, 60) << "glyph pixels";
}

TEST_F(RenderFrame, ScreenshotIsWrittenHeadless) {
  testsupport::TempDir dir;
  MakeOrthoCamera(1.0f)->backgroundColor = Color(0, 0, 1, 1);
  auto red = Material::Create("Unlit/Color");
  red->SetColor(Color::Red());
  MakeMeshObject("Quad", MakeQuad(1, 1), red, {0, 0, 0});
  std::string path = dir.File("shot.png");
  // Only records the request; the file is written during the following Step.
  RenderSystem::RequestScreenshot(path);
  engine.Step(1 / 60.f);
  ASSERT_TRUE(std::filesystem::exists(path));

  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  Image img;
  ASSERT_TRUE(ImageCodec::Decode(bytes, img, "shot"));
  ASSERT_EQ(img.width, 128);
  ASSERT_EQ(img.height, 128);
  // Pixels are stored row by row, so the index is y * width + x. The red quad covers 32 to 96.
  EXPECT_TRUE(Near(img.pixels[64 * 128 + 64], kRed));
  EXPECT_TRUE(Near(img.pixels[5 * 128 + 5], kBlue));
  EXPECT_EQ(img.pixels[5 * 128 + 5].a, 255);

  // One request, one file: the next frame writes nothing.
  std::filesystem::remove(path);
  engine.Step(1 / 60.f);
  EXPECT_FALSE(std::filesystem::exists(path));

  LogCapture log;
  // The folder does not exist and is not created: the failure is logged and the frame still
  // completes.
  RenderSystem::RequestScreenshot(dir.File("missing/dir/shot.png"));
  engine.Step(1 / 60.f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write"));
}

TEST_F(RenderFrame, HeadlessResizeChangesScreenAndCameraSize) {
  Camera* cam = MakeOrthoCamera(1.0f);
  display->HandleResize(64, 32);
  // Screen and camera follow at once, without waiting for a frame.
  EXPECT_EQ(Screen::width, 64);
  EXPECT_EQ(Screen::height, 32);
  EXPECT_EQ(cam->PixelWidth(), 64);
  // Reading the flag clears it, so one resize is reported once.
  EXPECT_TRUE(display->TakeResized());
  EXPECT_FALSE(display->TakeResized());
  engine.Step(1 / 60.f);
  auto frame = display->ReadPixels();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Width(), 64);
  EXPECT_EQ(frame->Height(), 32);
}

// The windowed path, through SDL's offscreen video driver (no X server): the display's own
// target is drawn and read back, copied to the window when shown, and window events resize it.
TEST(RenderWindow, DrawsIntoTheWindowAndFollowsResizes) {
  // Declared first so that it outlives the display and the render system.
  Engine engine;
  DisplaySettings s;
  s.width = 96;
  s.height = 64;
  s.vsync = false;
  auto display = Display::Create(s);
  if (!display) GTEST_SKIP() << "no SDL video with GL here";
  ASSERT_FALSE(display->Headless());
  // Framebuffer 0 is the window's own, so a non-zero id shows that drawing goes to a separate
  // target.
  EXPECT_NE(display->Framebuffer(), 0u);
  EXPECT_EQ(Screen::width, display->PixelWidth());
  {
    // This inner scope ends the render system while its display still exists.
    RenderSystem render(display.get());
    render.Attach(engine);
    MakeOrthoCamera(1.0f)->backgroundColor = Color(0, 1, 0, 1);
    std::unique_ptr<Texture2D> captured;
    // The callback runs during the Step and fills the local by reference, so the local must still
    // be alive then.
    RenderSystem::RequestCapture([&](std::unique_ptr<Texture2D> t) { captured = std::move(t); });
    engine.Step(1 / 60.f);
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->Width(), display->PixelWidth());
    EXPECT_TRUE(Near(captured->GetPixel32(10, 10), kGreen));

    SDL_SetWindowSize(display->Window(), 120, 80);
    SDL_Event e;
    // The new size reaches the display only through these events. Until they are passed on, Screen
    // keeps the old width.
    while (SDL_PollEvent(&e))
      if (e.type == SDL_WINDOWEVENT) display->OnWindowEvent(e.window);
    EXPECT_EQ(Screen::width, display->PixelWidth());
    EXPECT_EQ(display->WindowWidth(), 120);
    EXPECT_TRUE(display->TakeResized());

    // The minimise event is built by hand and handed straight to the display; the window itself is
    // not minimised.
    SDL_Event min{};
    min.type = SDL_WINDOWEVENT;
    min.window.windowID = SDL_GetWindowID(display->Window());
    min.window.event = SDL_WINDOWEVENT_MINIMIZED;
    display->OnWindowEvent(min.window);
    EXPECT_TRUE(display->IsMinimized());
    // Taken before the Step, which must leave the count as it is.
    std::uint64_t drawn = render.FramesDrawn();
    engine.Step(1 / 60.f);
    EXPECT_EQ(render.FramesDrawn(), drawn) << "nothing is drawn while minimised";
  }
}

class RenderGles : public RenderFixture {
 protected:
  // Replaces the base setup instead of calling it, so only the GLES display is opened.
  void SetUp() override { Open(GraphicsApi::GLES3); }
};

TEST_F(RenderGles, EveryShaderBuildsAndTheSequinDraws) {
  ASSERT_TRUE(renderer);
  {
    LogCapture log;
    // A device needs a current GL context to compile shaders in.
    ASSERT_TRUE(display->MakeCurrent());
    // A second device used just for compiling; it is gone at the end of this block, before the
    // renderer draws.
    GpuDevice device;
    // On failure the first log entry is shown, if there is one.
    EXPECT_TRUE(device.CompileAll()) << (log.Records().empty() ? "" : log.Records().front().text);
  }
  MakeOrthoCamera(1.0f);
  MakeMeshObject("Sequin", MakeQuad(1.8f, 1.8f), SequinMaterial(SolidTexture(Color32(30, 200, 40)), Color::White()),
                 {0, 0, 0});
  engine.Step(1 / 60.f);
  auto frame = display->ReadPixels();
  Color32 c = Pixel(*frame, 64, 40);
  EXPECT_GT(c.g, c.r + 60);
  // Outside the quad altogether, which spans 6.4 to 121.6, so only the cleared background shows
  // here.
  EXPECT_TRUE(Near(Pixel(*frame, 4, 124), kBlack));
}

}  // namespace
}  // namespace rendertest
