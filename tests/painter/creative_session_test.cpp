// The shell's painter and photo steps in a real engine with the real board: which canvas goes
// on which side in which colour, the turn, what shows and hides, the achievements counted, and
// what is kept for the next visit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/achievement_progress.h"
#include "painter/picture_manager.h"
#include "painter/set_painter_settings.h"
#include "photo/web_cam_handler.h"
#include "platform/camera/web_cam_texture.h"
#include "platform/paint/paint_surface.h"
#include "platform/render/material.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_texture.h"
#include "shell/shell_scene.h"

namespace {

using board::Segmenting;
using platform::Color;
using platform::GameObject;
using shell::Game;

// A recorder that stands in for the achievements service. It appends the AddLevel calls in the
// order they arrive, so a test can check both how many were made and what each carried. SetLevel
// is ignored on purpose and leaves no trace in the list.
class Achievements : public economy::IAchievementProgress {
 public:
  void AddLevel(economy::TypeAchive type, int value) override { added.push_back({type, value}); }
  // The cast cuts off the fraction, so 1.0 is kept as 1 and 0.9 would be kept as 0. Both overloads
  // write to one list, so a test need not know which one the shell picked.
  void AddLevel(economy::TypeAchive type, float value) override { added.push_back({type, static_cast<int>(value)}); }
  void SetLevel(economy::TypeAchive, int) override {}
  std::vector<std::pair<economy::TypeAchive, int>> added;
};

// Each call makes a separate texture. The tests compare textures by pointer, so the two canvases
// stay distinguishable although their size and content match.
std::shared_ptr<platform::Texture2D> CanvasTexture() {
  auto t = std::make_shared<platform::Texture2D>(56, 100);
  t->Apply();
  return t;
}

// Wires by hand the painter and photo objects that the shell's Game works on, then lets the tests
// call the menu steps directly and look at the board, the visible objects and the recorder.
class CreativeSession : public ::testing::Test {
 protected:
  CreativeSession() : scene(true, Game::MenuState::Main) {
    Game& game = *scene.game;
    // Nine different colours, indices 0 to 8, so a step that picks the wrong index fails its
    // check. The tests look for 7 on a side that has a picture, 4 on the side the photo leaves
    // plain, and 8 as the brush colour.
    game.colors = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 0.8f, 0}, {1, 0, 1}, {0.5f, 0.5f, 0.5f},
                   {0.9f, 0.9f, 1.0f}, {0.1f, 0.1f, 0.1f}};
    economy::IAchievementProgress::current.Set(&achievements);

    // Painter pieces, as the scene wires them.
    game.paintTexture = CanvasTexture();
    game.paintTexture1 = CanvasTexture();
    game.painterScr = GameObject::Create("Painter", scene.ui);
    auto* view = GameObject::Create("Canvas", &game.painterScr->transform)->AddComponent<platform::UITexture>();
    surface = view->gameObject->AddComponent<platform::PaintSurface>();
    view->gameObject->AddComponent<painter::SetPainterSettings>();
    game.paintView = view;
    game.paintMenuObjs.push_back(GameObject::Create("PainterTools", &game.painterScr->transform));
    auto* track = GameObject::Create("BrushSize", &game.paintMenuObjs[0]->transform);
    track->AddComponent<platform::Widget>();
    game.widthSlider = track->AddComponent<platform::UISlider>();
    auto* managerObject = GameObject::Create("PictureManager");
    // Switched off while the component is added, so that drawTexture is already set when the
    // object is switched on again below and the manager starts up.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<painter::PictureManager>();
    manager->drawTexture = game.paintTexture;
    managerObject->SetActive(true);
    game.painterScr->SetActive(false);

    // Photo pieces on a virtual camera.
    platform::CameraSettings s;
    s.virtualOnly = true;
    // These settings are static and outlive the fixture. They are loaded afresh before the test's
    // own are put in, and the destructor loads them again so that nothing leaks into the next
    // test.
    platform::CameraPermission::ReloadSettings();
    platform::CameraPermission::SetSettings(s);
    auto* live = GameObject::Create("PhotoCamera", scene.ui);
    live->AddComponent<platform::UITexture>()->SetSize({1080.0f, 1920.0f});
    camera = live->AddComponent<photo::WebCamHandler>();
    // Off until OpenPhotoMenu shows it; the camera runs only while this object is active.
    live->SetActive(false);
    game.photocamTexture = live;
    auto* still = GameObject::Create("PhotoTaken", scene.ui);
    game.photoTexture = still->AddComponent<platform::UITexture>();
    still->SetActive(false);
    game.captureButton = GameObject::Create("Shutter", scene.ui);
    game.captureDoneButton = GameObject::Create("UsePhoto", scene.ui);
    game.photoMenuObjs = {game.captureButton, game.captureDoneButton};
    for (auto& o : game.photoMenuObjs) o->SetActive(false);
    // Gives the new components their first frame before a test starts. The picture manager clears
    // its canvas on that frame; without this step the clear would fall into a later Step and wipe
    // the pixel the first test draws at (3, 3).
    Step();
  }
  // The service holds the address of a member of this fixture, so it is cleared here, in the
  // destructor body, before the members themselves are destroyed.
  ~CreativeSession() override {
    economy::IAchievementProgress::current.Clear();
    platform::CameraPermission::ReloadSettings();
  }
  void Step(int frames = 1) { scene.engine.StepFrames(frames, 1.0f / 60.0f); }
  // Side 1 is mat1 and mat2, the other side mat3 and mat4, and both materials of a side must
  // agree. A null texture means the side shows no picture. The ASSERT leaves only this helper, not
  // the test that called it.
  static void ExpectSide(int side, const std::shared_ptr<platform::Texture2D>& texture, Color color) {
    Segmenting* board = Segmenting::I.Get();
    ASSERT_NE(board, nullptr);
    for (const auto& m : side == 1 ? std::vector{board->mat1, board->mat2} : std::vector{board->mat3, board->mat4}) {
      EXPECT_EQ(m->GetTexture("_SecondTex"), texture);
      EXPECT_EQ(m->GetColor("_Color"), color);
    }
  }

  // Declared first, so the scene with its engine is built before the other members and destroyed
  // after them.
  shelltest::ShellScene scene;
  Achievements achievements;
  platform::PaintSurface* surface = nullptr;
  painter::PictureManager* manager = nullptr;
  photo::WebCamHandler* camera = nullptr;
};

// PaintSide::First paints board side 1 and PaintSide::Second paints side 0. OpenPainterMenu starts
// on the first; SetPaintTexture is called once to move to the second and once more to finish.
TEST_F(CreativeSession, TwoCanvasesGoOntoTheirSidesWithATurnBetweenAndTheFirstIsKept) {
  Game& game = *scene.game;
  game.OpenPainterMenu();
  EXPECT_EQ(game.menuState, Game::MenuState::Painter);
  EXPECT_EQ(game.paintSide, Game::PaintSide::First);
  EXPECT_TRUE(scene.Shown(game.painterScr));
  EXPECT_FALSE(scene.Shown(game.menuObjs));
  EXPECT_FALSE(board::SequinsController::I->Enabled()) << "strokes do nothing while painting";
  // The side on show takes the canvas, so strokes show on the sequins as they are made.
  ExpectSide(1, game.paintTexture, game.colors[7]);
  ExpectSide(0, nullptr, game.colors[7]);
  EXPECT_EQ(surface->Canvas(), game.paintTexture);
  EXPECT_EQ(game.paintView->GetTexture(), game.paintTexture);
  EXPECT_EQ(surface->BrushColor(), game.colors[8]);

  // The slider spans sizes 5 to 45, so the middle gives 5 + 0.5 * 40 = 25.
  game.widthSlider->SetValue(0.5f);
  game.SetBrushSize();
  EXPECT_EQ(surface->BrushSize(), 25);

  // One marked pixel is enough to recognise the first drawing at the end of the test. The second
  // canvas is filled opaque instead, so any pixel the step below fails to clear still has alpha
  // 200 or more.
  game.paintTexture->SetPixel32(3, 3, platform::Color32(10, 20, 30, 255));  // the first drawing
  game.paintTexture1->Fill(platform::Color32(200, 0, 0, 255));              // left from before
  game.SetPaintTexture();  // next
  ExpectSide(1, game.paintTexture, game.colors[7]);
  EXPECT_EQ(game.paintSide, Game::PaintSide::Second);
  EXPECT_TRUE(game.rotate);
  // No frame has run since the call, so the turn still stands at its starting value of -100.
  EXPECT_FLOAT_EQ(game.lerpAngle, -100.0f);
  for (const auto& c : game.paintTexture1->GetPixels32()) ASSERT_EQ(c.a, 0) << "the second canvas starts empty";
  EXPECT_EQ(surface->Canvas(), game.paintTexture1);
  EXPECT_EQ(game.paintView->GetTexture(), game.paintTexture1);
  ExpectSide(0, game.paintTexture1, game.colors[7]);
  // Two seconds of frames. The value must end between the screen height plus 100 and plus 200, for
  // example 1060 up to 1160 on a screen 960 high, which shows that it stopped there and did not
  // run on.
  Step(120);
  EXPECT_GE(game.lerpAngle, static_cast<float>(game.ScreenHeight()) + 100.0f) << "the turn ran to its end";
  EXPECT_LT(game.lerpAngle, static_cast<float>(game.ScreenHeight()) + 200.0f);

  game.SetPaintTexture();  // done
  ExpectSide(0, game.paintTexture1, game.colors[7]);
  EXPECT_FALSE(scene.Shown(game.paintMenuObjs));
  EXPECT_FALSE(scene.Shown(game.painterScr));
  EXPECT_TRUE(scene.Shown(game.gameObjs));
  EXPECT_TRUE(board::SequinsController::I->Enabled());
  EXPECT_FALSE(game.rotate);
  // Two canvases were painted, yet the whole visit counts as one achievement.
  ASSERT_EQ(achievements.added.size(), 1u);
  EXPECT_EQ(achievements.added[0].first, economy::TypeAchive::DrawOnItem);
  EXPECT_EQ(achievements.added[0].second, 1);

  // Back to the lists and in again: the first canvas again, with its drawing.
  game.ShowMain(true);
  EXPECT_FALSE(scene.Shown(game.painterScr));
  // Opening the painter again must go back to the first side and must not clear that canvas; only
  // the step to the second side empties a canvas.
  game.OpenPainterMenu();
  EXPECT_EQ(game.paintSide, Game::PaintSide::First);
  EXPECT_TRUE(scene.Shown(game.paintMenuObjs)) << "the tools come back";
  EXPECT_EQ(surface->Canvas(), game.paintTexture);
  EXPECT_EQ(game.paintTexture->GetPixel32(3, 3), platform::Color32(10, 20, 30, 255));
}

// Goes through the photo modes in order: live camera, shot on view, retake, then the photo on the
// board, and checks at each stage which buttons show and whether the camera runs.
TEST_F(CreativeSession, AShotIsTakenOnceRetakenAndUsedOnSideZero) {
  Game& game = *scene.game;
  game.OpenPhotoMenu();
  EXPECT_EQ(game.menuState, Game::MenuState::Photo);
  EXPECT_TRUE(scene.Shown(game.photocamTexture));
  EXPECT_TRUE(scene.Shown(game.captureButton));
  EXPECT_FALSE(scene.Shown(game.captureDoneButton));
  // The handler opens its camera in the frames after it is shown, so wct can be null before this.
  // The ASSERT below protects the later uses of the pointer.
  Step(2);
  ASSERT_NE(camera->wct, nullptr);
  EXPECT_TRUE(camera->wct->IsPlaying());

  // No screen in this test: the shot keeps the photo as it was, and says so once.
  platform::LogCapture log;
  // Both presses come before a frame has run. The screen is read during the next frame, so
  // isProcessing holds from the first press until Step, and the single log line shows that the
  // second press started no second shot.
  game.CapturePhoto();
  game.CapturePhoto();  // a second press while the first is under way
  EXPECT_EQ(game.photoMode, Game::PhotoMode::ViewPhoto);
  EXPECT_TRUE(game.isProcessing);
  Step();
  EXPECT_FALSE(game.isProcessing);
  EXPECT_EQ(log.Count("the screen could not be read"), 1);
  EXPECT_TRUE(scene.Shown(platform::Ref<GameObject>(game.photoTexture->gameObject)));
  EXPECT_FALSE(scene.Shown(game.photocamTexture));
  EXPECT_FALSE(scene.Shown(game.captureButton));
  EXPECT_TRUE(scene.Shown(game.captureDoneButton));
  EXPECT_FALSE(camera->wct->IsPlaying()) << "the hidden live view stops the camera";

  // With a photo on view this button goes back to the live camera, which starts playing again
  // because its object is shown.
  game.SwitchButton();  // retake
  EXPECT_EQ(game.photoMode, Game::PhotoMode::Camera);
  EXPECT_TRUE(scene.Shown(game.captureButton));
  EXPECT_TRUE(scene.Shown(game.photocamTexture));
  EXPECT_FALSE(scene.Shown(game.captureDoneButton));
  EXPECT_FALSE(scene.Shown(platform::Ref<GameObject>(game.photoTexture->gameObject)));
  EXPECT_TRUE(camera->wct->IsPlaying());

  // The shot above produced no picture, so a texture is put in by hand; its pointer is then looked
  // for on the board.
  game.photo = CanvasTexture();
  game.SetPhoto();
  ExpectSide(0, game.photo, game.colors[7]);
  // Unlike the painter, which tints both sides with colour 7, a photo leaves side 1 without a
  // texture and in the plain colour 4.
  ExpectSide(1, nullptr, game.colors[4]);
  EXPECT_FALSE(scene.Shown(game.captureButton));
  EXPECT_TRUE(scene.Shown(game.gameObjs));
  ASSERT_EQ(achievements.added.size(), 1u);
  EXPECT_EQ(achievements.added[0].first, economy::TypeAchive::PhotoOnItem);

  // Leaving must also hide the live view, since that is what stops the camera.
  game.ShowMain(true);  // the menu button
  EXPECT_FALSE(scene.Shown(game.photocamTexture));
  EXPECT_FALSE(camera->wct->IsPlaying());
}

// With the service cleared, both flows must still run to their end and bring the game objects
// back. The recorder is still alive here, so an empty list shows that it was not reached by some
// other way.
TEST_F(CreativeSession, WithoutAnAchievementsServiceNothingIsCounted) {
  economy::IAchievementProgress::current.Clear();
  Game& game = *scene.game;
  game.OpenPainterMenu();
  // The first call moves on to the second canvas, the second finishes the painting.
  game.SetPaintTexture();
  game.SetPaintTexture();
  game.SetPhoto();
  EXPECT_TRUE(achievements.added.empty());
  EXPECT_TRUE(scene.Shown(game.gameObjs));
}

}  // namespace
