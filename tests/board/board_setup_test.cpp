/*
 * Checks that the board is set up correctly in a scene, from the shipped data and from data
 * written by the tests. The fixture's cases build through BoardSetup::Build, then compare piece
 * positions with what the camera shows, using the controller's BoardPoint. Cases with their own
 * data point the global resource root at a temporary folder before building, because the data is
 * read during the build. The remaining cases need no scene: one poses a single piece and inspects
 * its faces, the other reads the pixels of the mask pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "board/board_setup.h"
#include "board/tilt_rule.h"
#include "board_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/resources/resources.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "support/temp_dir.h"

namespace boardtest {
namespace {

using board::BoardObjects;
using board::BoardSetup;
using platform::Widget;

// One scene's worth of objects the board is set up in: a main camera and an interface root
// with a full-screen stroke rectangle.
struct Scene {
  platform::Camera* camera = nullptr;
  Widget* rectangle = nullptr;

  // The pointers do not own their objects, so a Scene must not be used once the world has
  // destroyed them, as happens in the scene change below. An engine has to exist before this is
  // called.
  static Scene Make() {
    Scene s;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    s.camera = cam->AddComponent<platform::Camera>();
    GameObject* ui = GameObject::Create("UI");
    ui->AddComponent<platform::UIRoot>();
    GameObject* rect = GameObject::Create("Board Touch", &ui->transform);
    s.rectangle = rect->AddComponent<Widget>();
    s.rectangle->AnchorStretch();
    return s;
  }
};

// Screen size and resource root are global, so each test starts by setting them again; one test
// changes the size and two move the root.
class BoardSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Screen::width = 1080;
    platform::Screen::height = 1920;
    platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
    platform::AudioSystem::Initialize(true);  // the board loads its rustle loop
  }
  // Puts the shared root back for tests outside this fixture, which would otherwise look in a
  // temporary folder.
  void TearDown() override { platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR); }

  platform::Engine engine;
};

TEST_F(BoardSetupTest, BuildsBothBoardsFramedByTheCamera) {
  Scene scene = Scene::Make();
  // Capturing starts before Build, so messages logged during the build are caught as well.
  platform::LogCapture log;
  BoardObjects b = BoardSetup::Build(scene.camera, scene.rectangle);
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "Board"));
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "Board"));

  ASSERT_NE(b.segmenting, nullptr);
  EXPECT_EQ(board::Segmenting::I.Get(), b.segmenting);
  EXPECT_EQ(board::SequinsController::I.Get(), b.controller);
  EXPECT_EQ(b.root->name, "3D");
  // 20 columns by 36 rows (20 * 1.8) in two layers make 1440 pieces; 20 by 20 cells in two layers
  // make the fine board's 800.
  EXPECT_EQ(b.def->transform.ChildCount(), 1440);
  EXPECT_EQ(b.mini->transform.ChildCount(), 800);
  EXPECT_TRUE(b.def->ActiveSelf());
  EXPECT_FALSE(b.mini->ActiveSelf());
  EXPECT_EQ(b.controller->objs.size(), 1440u);
  // The controller sits on the stroke rectangle's own object, so it lives only as long as that
  // scene's interface.
  EXPECT_EQ(b.controller->gameObject, scene.rectangle->gameObject);
  EXPECT_TRUE(scene.rectangle->raycastTarget);
  EXPECT_EQ(b.segmenting->mat1->name, "Sequin");
  EXPECT_EQ(b.segmenting->mat2->name, "Sequin 1");
  EXPECT_EQ(b.segmenting->mat1->GetShader().name, "Sequin");
  // These compare pointers, so they also rely on Load returning the same texture object for the
  // same name.
  EXPECT_EQ(b.segmenting->mat1->MainTexture(), platform::Resources::Load<platform::Texture2D>("Masks/Mask00"));
  EXPECT_EQ(b.segmenting->mat3->MainTexture(), platform::Resources::Load<platform::Texture2D>("Masks/Mask00_1"));
  EXPECT_EQ(b.segmenting->mat5->MainTexture(), platform::Resources::Load<platform::Texture2D>("Masks/Mask00_shadow"));

  // Every screen corner lands on the board, and the board is not much wider than the screen.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (platform::Transform* t : b.def->transform.Children()) {
    Vector3 p = t->Position();
    // The bounds come from piece positions, not from the outlines of their faces; the 0.01 allowed
    // below only absorbs rounding.
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  auto* c = b.controller;
  for (Vector2 corner : {Vector2(0, 0), Vector2(1080, 0), Vector2(0, 1920), Vector2(1080, 1920)}) {
    Vector3 w = c->BoardPoint(corner);
    EXPECT_GE(w.x, minX - 0.01f);
    EXPECT_LE(w.x, maxX + 0.01f);
    EXPECT_GE(w.y, minY - 0.01f);
    EXPECT_LE(w.y, maxY + 0.01f);
  }
  float visibleWidth = c->BoardPoint({1080, 960}).x - c->BoardPoint({0, 960}).x;
  // The corner checks alone would also pass for a camera far too close, so at least 90 percent of
  // the board's width has to be visible.
  EXPECT_GT(visibleWidth, 0.9f * (maxX - minX));

  // The fine board's lower-left piece sits under the interface corner point.
  Vector3 corner = b.mini->transform.GetChild(0)->Position();
  // The corner point is given in the interface root's units and has to be converted to screen
  // pixels before it can be compared with the camera's projection.
  Vector2 expected = scene.rectangle->Root()->RootToScreen({-555.0f, -555.0f});
  Vector3 onScreen = scene.camera->WorldToScreenPoint(corner);
  EXPECT_NEAR(onScreen.x, expected.x, 0.5f);
  EXPECT_NEAR(onScreen.y, expected.y, 0.5f);
}

// The board is built once and only the screen size changes afterwards, so this tests the camera's
// refit and not a new build.
TEST_F(BoardSetupTest, CameraStaysOnTheBoardAtOtherAspects) {
  Scene scene = Scene::Make();
  BoardObjects b = BoardSetup::Build(scene.camera, scene.rectangle);
  // Width over height is 0.75, 0.45 and 0.5625. The last is the ratio from SetUp at half the
  // pixels, where only the resolution differs.
  for (Vector2 size : {Vector2(1536, 2048), Vector2(1080, 2400), Vector2(540, 960)}) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    platform::Screen::width = static_cast<int>(size.x);
    platform::Screen::height = static_cast<int>(size.y);
    engine.Step(1.0f / 60.0f);  // the camera refits on the new aspect
    Vector3 lo = b.controller->BoardPoint({0, 0});
    Vector3 hi = b.controller->BoardPoint(size);
    // Child 0 is the lower-left piece of the first layer and child 1439 (2 * 20 * 36 - 1) the
    // upper-right one of the second, so these two give the board's extent without a loop.
    Vector3 first = b.def->transform.GetChild(0)->Position();
    Vector3 last = b.def->transform.GetChild(1439)->Position();
    EXPECT_GE(lo.x, first.x - 0.01f);
    EXPECT_GE(lo.y, first.y - 0.01f);
    EXPECT_LE(hi.x, last.x + 0.01f);
    EXPECT_LE(hi.y, last.y + 0.01f);
  }
}

// Follows a stroke from an injected pointer through the interface to a turned piece, then replaces
// the scene and repeats it on the board that stayed.
TEST_F(BoardSetupTest, StrokesArriveThroughTheInterfaceAndTheBoardOutlivesTheScene) {
  Scene scene = Scene::Make();
  BoardObjects b = BoardSetup::Build(scene.camera, scene.rectangle);
  engine.Step(1.0f / 60.0f);

  // Strokes upward through the piece: down 0.6 below it, twelve moves of 0.1, up 0.6 above it. At
  // i = 6 the pointer is on the piece itself. A frame runs after each injected event so that they
  // are handled one at a time. The camera is a parameter because the second scene has its own.
  auto stroke = [&](platform::Camera* camera, GameObject* piece) {
    Vector3 p = piece->transform.Position();
    auto screen = [&](float dy) {
      Vector3 s = camera->WorldToScreenPoint({p.x, p.y + dy, 0.0f});
      return Vector2(s.x, s.y);
    };
    platform::InputSystem::InjectPointer(0, platform::PointerPhase::Down, screen(-0.6f));
    engine.Step(1.0f / 60.0f);
    for (int i = 1; i <= 12; ++i) {
      platform::InputSystem::InjectPointer(0, platform::PointerPhase::Move, screen(-0.6f + 0.1f * i));
      engine.Step(1.0f / 60.0f);
    }
    platform::InputSystem::InjectPointer(0, platform::PointerPhase::Up, screen(0.6f));
    engine.Step(1.0f / 60.0f);
  };
  GameObject* piece = b.def->transform.GetChild(14 * 20 + 9)->gameObject;
  stroke(scene.camera, piece);
  // Pieces start with side 1 shown, so side 0 proves that the upward stroke turned this one.
  EXPECT_EQ(piece->GetComponent<board::Sequin>()->ShownSide(), 0);
  EXPECT_TRUE(b.controller->fingers.empty());

  // The next scene: its own camera and interface; the board and its pictures stay.
  auto picture = std::make_shared<platform::Texture2D>(8, 8);
  // Set before the scene changes and read back from mat1 afterwards, to show that a picture
  // survives the change.
  b.segmenting->SetTexture(picture, 1, platform::Color::White());
  engine.GetWorld().DestroyNonSurvivors();
  engine.Step(1.0f / 60.0f);
  Scene next = Scene::Make();
  BoardObjects again = BoardSetup::Build(next.camera, next.rectangle);
  EXPECT_EQ(again.segmenting, b.segmenting);
  EXPECT_EQ(again.def, b.def);
  EXPECT_EQ(again.root, b.root);
  // The old controller went away with the old rectangle, so the surviving board must be linked to
  // the new one, and the new one must hold all 1440 pieces again. From here on b.controller must
  // not be used.
  EXPECT_EQ(b.segmenting->sc.Get(), again.controller);
  EXPECT_EQ(again.controller->objs.size(), 1440u);
  EXPECT_EQ(b.segmenting->mat1->GetTexture("_SecondTex"), picture);
  int roots3D = 0;
  // The comparison adds 1 for each root named "3D"; a total of 2 would mean that the second Build
  // made another board.
  for (GameObject* r : engine.GetWorld().Roots()) roots3D += r->name == "3D";
  EXPECT_EQ(roots3D, 1);
  engine.Step(1.0f / 60.0f);
  // Column 3 this time: the piece in column 9 already shows side 0 and would pass without any
  // stroke.
  GameObject* other = b.def->transform.GetChild(14 * 20 + 3)->gameObject;
  stroke(next.camera, other);
  EXPECT_EQ(other->GetComponent<board::Sequin>()->ShownSide(), 0);
}

TEST_F(BoardSetupTest, BadDataIsReportedAndTheDefaultsHold) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Data");
  // The settings fail in different ways: scale, maxFingers and fieldOfView are numbers out of
  // range, aspect is text, and colz is an unknown key. Only distance is valid, which shows that
  // bad neighbours do not discard a good value.
  std::ofstream(dir.Path() / "Data" / "board.json")
      << R"({"version": 1, "board": {"scale": -1, "aspect": "tall", "colz": 3},
             "controller": {"maxFingers": 0, "distance": 0.2}, "camera": {"fieldOfView": 500}})";
  // The text breaks off in the middle of the object, so it cannot be parsed; the loop at the end
  // loads it.
  std::ofstream(dir.Path() / "Data" / "broken.json") << "{\"version\": 1, \"board\": ";
  platform::Resources::SetRoot(dir.Path().string());

  Scene scene = Scene::Make();
  platform::LogCapture log;
  BoardObjects b = BoardSetup::Build(scene.camera, scene.rectangle);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "board.scale"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "board.aspect"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "controller.maxFingers"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "camera.fieldOfView"));
  // An unknown key is only a warning, while a rejected value is an error.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "colz"));
  // The temporary folder holds no masks, so the same build also covers missing pictures.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Masks/Mask00"));
  EXPECT_FLOAT_EQ(b.segmenting->scale, 0.3f);
  EXPECT_FLOAT_EQ(b.segmenting->aspect, 1.8f);
  EXPECT_EQ(b.controller->maxFingers, 5);
  EXPECT_FLOAT_EQ(b.controller->distance, 0.2f);  // the good value is taken
  EXPECT_FLOAT_EQ(scene.camera->fieldOfView, 30.0f);
  EXPECT_EQ(b.def->transform.ChildCount(), 1440);
  EXPECT_EQ(b.segmenting->mat1->MainTexture(), nullptr);  // unmasked, not a crash

  // A malformed or absent file leaves every built-in value.
  for (const char* path : {"Data/broken", "Data/absent"}) {
    SCOPED_TRACE(path);
    board::BoardConfig config;
    // Cleared in each round, so the record found below comes from this Load and not from an
    // earlier message.
    log.Clear();
    EXPECT_FALSE(config.Load(path));
    EXPECT_FALSE(log.Records().empty());
    EXPECT_FLOAT_EQ(config.fieldOfView, 30.0f);
  }
}

// The board the data asks for: its columns survive pattern switches, the mask repeats once per
// cell of that board, and the camera frames that board, not one of 20 columns.
TEST_F(BoardSetupTest, ConfiguredColumnsHoldAcrossPatternSwitches) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "Data");
  // With scale as the pitch, twelve columns starting at x -2.75 end at -2.75 + 11 * 0.5 = 2.75,
  // which centres this board on x 0.
  std::ofstream(dir.Path() / "Data" / "board.json")
      << R"({"version": 1, "board": {"cols": 12, "scale": 0.5, "spawnPoint": [-2.75, -4.5, 0]}})";
  platform::Resources::SetRoot(dir.Path().string());
  Scene scene = Scene::Make();
  BoardObjects b = BoardSetup::Build(scene.camera, scene.rectangle);
  board::Segmenting* seg = b.segmenting;
  // 12 * 1.8 is 21.6, not a whole number, so the row count is taken from RowCount and no rounding
  // is assumed here.
  const int rows = board::Segmenting::RowCount(1.8f, 12);
  ASSERT_EQ(b.def->transform.ChildCount(), 2 * 12 * rows);
  for (auto pattern : {board::Segmenting::Pattern::def, board::Segmenting::Pattern::mini,
                       board::Segmenting::Pattern::def}) {
    // The return to def matters most: columns or rows left over from the fine board would show in
    // the checks below.
    seg->pattern = pattern;
    seg->Change();
  }
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(seg->cols, 12);
  EXPECT_EQ(seg->rows, rows);
  for (const auto& m : {seg->mat1, seg->mat2, seg->mat3, seg->mat4})
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(12.0f, float(rows)));

  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (platform::Transform* t : b.def->transform.Children()) {
    Vector3 p = t->Position();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  for (Vector2 corner : {Vector2(0, 0), Vector2(1080, 0), Vector2(0, 1920), Vector2(1080, 1920)}) {
    Vector3 w = b.controller->BoardPoint(corner);
    EXPECT_GE(w.x, minX - 0.01f);
    EXPECT_LE(w.x, maxX + 0.01f);
    EXPECT_GE(w.y, minY - 0.01f);
    EXPECT_LE(w.y, maxY + 0.01f);
  }
  float visibleWidth = b.controller->BoardPoint({1080, 960}).x - b.controller->BoardPoint({0, 960}).x;
  // The pieces span 11 * 0.5 = 5.5 units, so more than 4.675 of them must be visible.
  EXPECT_GT(visibleWidth, 0.85f * (maxX - minX));
}

TEST_F(BoardSetupTest, WithoutRectangleOrCameraTheBoardStillBuilds) {
  platform::LogCapture log;
  // Both arguments may be null: each is reported as an error, and the pieces are still built and
  // handed to the controller.
  BoardObjects b = BoardSetup::Build(nullptr, nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no interface rectangle"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no main camera"));
  EXPECT_EQ(b.controller->objs.size(), 1440u);
  // The fatal form stops at the first wrong piece, where EXPECT could print 1440 failures.
  for (const auto& o : b.controller->objs) ASSERT_EQ(o->GetComponent<board::Sequin>()->ShownSide(), 1);
}

// The faces turn toward a camera looking down +Z with their pictures upright.
TEST(BoardPiece, ShownFaceLooksAtTheCameraUpright) {
  platform::Engine engine;
  // No material is needed, since only the hierarchy and the rotations are examined.
  GameObject* piece = platform::Instantiate(board::PieceTemplate::Create(nullptr));
  board::Sequin* s = piece->GetComponent<board::Sequin>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(piece->tag, "Sequin");
  EXPECT_EQ(piece->transform.ChildCount(), 2);
  EXPECT_EQ(s->sides[0].Get(), piece->transform.GetChild(0)->gameObject);
  // A shadow is a child of its own side, so it turns together with that face.
  EXPECT_EQ(s->shadows[1]->transform.Parent(), &s->sides[1]->transform);

  struct Case {
    float targetDy;
    int side;
    float pictureTurn;  // face 0's mesh carries its picture turned half a turn
  };
  // Two targets are far away (5 units) and two close (0.05), one of each above and below the
  // piece. A target below shows side 1, a target above side 0.
  for (Case k : {Case{-5.0f, 1, 1.0f}, Case{5.0f, 0, -1.0f}, Case{-0.05f, 1, 1.0f}, Case{0.05f, 0, -1.0f}}) {
    SCOPED_TRACE(k.targetDy);
    board::TiltRule::Pose(piece->transform, {0, k.targetDy, 0}, 0.2f);
    platform::Quaternion face = s->sides[k.side]->transform.Rotation();
    Vector3 normal = face * Vector3(0, 0, -1);  // quads face their mesh's -Z
    // The camera looks down +Z, so a negative z means that the face points back at it.
    EXPECT_LT(normal.z, 0.0f);
    // Only the far targets must give a nearly flat and upright face; for the close ones the
    // direction of the normal is enough.
    if (std::fabs(k.targetDy) > 1.0f) {
      EXPECT_LT(normal.z, -0.9f);
      // For face 0 the factor -1 reverses both the up and the right axis, which is a half turn and
      // not a mirror image.
      EXPECT_GT((face * Vector3(0, 1, 0)).y * k.pictureTurn, 0.9f);
      EXPECT_GT((face * Vector3(1, 0, 0)).x * k.pictureTurn, 0.9f);
    }
    EXPECT_EQ(piece->transform.Rotation().z > 0.0f ? 0 : 1, k.side);
  }
}

TEST(BoardMasks, EveryShapeHasAnAntialiasedFaceAndASoftShadow) {
  // This case runs without the fixture, so it has to set the resource root itself.
  platform::Resources::SetRoot(PAILLETTE_ASSETS_DIR);
  for (int n = 0; n <= 4; ++n) {
    std::string base = "Masks/Mask0" + std::to_string(n);
    SCOPED_TRACE(base);
    for (const std::string& face : {base, base + "_1"}) {
      auto tex = platform::Resources::Load<platform::Texture2D>(face);
      ASSERT_NE(tex, nullptr);
      // Fatal because the loops below read columns up to 127.
      ASSERT_EQ(tex->Width(), 128);
      EXPECT_TRUE(tex->MipMaps());
      EXPECT_EQ(tex->wrapMode, platform::TextureWrapMode::Clamp);
      // Opaque in the middle and clear in the corner: the alpha channel cuts out the shape.
      EXPECT_EQ(tex->GetPixel32(64, 64).a, 255);
      EXPECT_EQ(tex->GetPixel32(0, 0).a, 0);
      std::set<int> edgeLevels;
      int brightest = 0, darkestInside = 255;
      for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 128; ++y) {
          platform::Color32 p = tex->GetPixel32(x, y);
          // Partly transparent pixels come from a smoothed outline; a hard cut would leave this
          // set empty.
          if (p.a > 0 && p.a < 255) edgeLevels.insert(p.a);
          // Brightness is read from the red channel of fully opaque pixels only, so the blended
          // outline cannot pass for a rim.
          if (p.a == 255) brightest = std::max<int>(brightest, p.r), darkestInside = std::min<int>(darkestInside, p.r);
        }
      EXPECT_GE(edgeLevels.size(), 3u);          // an anti-aliased outline
      EXPECT_GT(brightest - darkestInside, 30);  // a visible rim
    }
    auto shadow = platform::Resources::Load<platform::Texture2D>(base + "_shadow");
    ASSERT_NE(shadow, nullptr);
    int peak = 0;
    std::set<int> levels;
    for (int x = 0; x < 128; ++x) {
      // One row through the middle is enough to see the falloff from edge to centre and back.
      platform::Color32 p = shadow->GetPixel32(x, 64);
      peak = std::max<int>(peak, p.a);
      levels.insert(p.a);
      // The shadow is black throughout this row, so its strength lies in the alpha alone.
      EXPECT_EQ(p.r, 0);
    }
    // The peak must lie between 101 and 159 of 255, about 40 to 62 percent, so the shadow is
    // visible but not solid.
    EXPECT_GT(peak, 100);
    EXPECT_LT(peak, 160);
    EXPECT_GT(levels.size(), 12u);  // soft falloff, not a hard edge
  }
}

}  // namespace
}  // namespace boardtest
