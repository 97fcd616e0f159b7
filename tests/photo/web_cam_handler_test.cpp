// The photo screen's camera: the permission decides at first frame, the view follows the
// object's activation, and switching goes between the first two cameras, mirroring the second.
#include <gtest/gtest.h>

#include "photo/web_cam_handler.h"
#include "platform/camera/web_cam_texture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/resources/texture2d.h"
#include "platform/ui/ui_texture.h"

namespace {

using namespace platform;
using photo::WebCamHandler;

// Each test first chooses the camera settings with Use, then builds the view with MakeView and
// steps frames. That order matters, because the permission and the list of cameras are taken up on
// the first frame.
class PhotoCamera : public ::testing::Test {
 protected:
  void Use(bool permitted, int cameras) {
    CameraSettings s;
    s.permitted = permitted;
    s.virtualOnly = true;
    s.virtualCameras = cameras;
    // Starts from freshly loaded settings, then replaces them. TearDown loads them once more, as
    // they are static and would carry over into the next test.
    CameraPermission::ReloadSettings();
    CameraPermission::SetSettings(s);
  }
  WebCamHandler* MakeView() {
    GameObject* go = GameObject::Create("PhotoCamera");
    // The 9:16 size decides how much of a camera picture is cropped, so the expected UV width
    // further down depends on it.
    go->AddComponent<UITexture>()->SetSize({1080.0f, 1920.0f});
    return go->AddComponent<WebCamHandler>();
  }
  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    CameraPermission::ReloadSettings();
    Time::Reset();
  }
  Engine engine;
};

TEST_F(PhotoCamera, WithoutPermissionNoCameraOpensAndTheViewSaysSo) {
  Use(false, 2);
  WebCamHandler* cam = MakeView();
  engine.StepFrames(3);
  EXPECT_EQ(cam->resultString, "no permission!");
  EXPECT_EQ(cam->wct, nullptr);
  EXPECT_EQ(cam->CurrentProblem(), WebCamHandler::Problem::NoPermission);
  // Both calls must cope with wct being null and leave the state as it was.
  cam->StartWebCam();  // nothing to start
  cam->SwitchModeCamera();
  EXPECT_FALSE(cam->frontCamera);
}

TEST_F(PhotoCamera, TheLiveViewPlaysWhileShownAndFillsTheViewCropped) {
  Use(true, 1);
  WebCamHandler* cam = MakeView();
  engine.StepFrames(3);
  EXPECT_EQ(cam->resultString, "no problems");
  ASSERT_NE(cam->wct, nullptr);
  EXPECT_TRUE(cam->wct->IsPlaying());
  EXPECT_EQ(cam->texture->GetTexture(), cam->wct->Texture());
  EXPECT_EQ(cam->CurrentProblem(), WebCamHandler::Problem::None);
  // A 4:3 picture in a 9:16 view: the middle part across, all of it up.
  EXPECT_NEAR(cam->texture->UvRect().width, (9.0f / 16.0f) / (4.0f / 3.0f), 1e-3f);
  // Worked out, the width is 0.5625 / 1.3333, about 0.42 of the picture, while the full height is
  // used.
  EXPECT_FLOAT_EQ(cam->texture->UvRect().height, 1.0f);

  // Only the object's activation is changed here, with no call to the handler and no frame in
  // between, so the camera must react to the activation itself.
  cam->gameObject->SetActive(false);
  EXPECT_FALSE(cam->wct->IsPlaying());
  cam->gameObject->SetActive(true);
  EXPECT_TRUE(cam->wct->IsPlaying());
  cam->SwitchModeCamera();  // one camera: nothing to switch to
  EXPECT_FALSE(cam->frontCamera);
  EXPECT_FALSE(cam->CanSwitch());
}

TEST_F(PhotoCamera, SwitchingGoesToTheSecondCameraMirroredAndBack) {
  Use(true, 2);
  WebCamHandler* cam = MakeView();
  engine.StepFrames(3);
  ASSERT_NE(cam->wct, nullptr);
  ASSERT_EQ(cam->devices.size(), 2u);
  // Taken before the switch, to be compared with what the second camera delivers.
  const auto firstPicture = cam->wct->Texture()->GetPixels32();

  cam->SwitchModeCamera();
  EXPECT_TRUE(cam->frontCamera);
  EXPECT_EQ(cam->wct->DeviceName(), cam->devices[1].name);
  EXPECT_TRUE(cam->wct->Mirrored());
  EXPECT_TRUE(cam->wct->IsPlaying());
  // The new camera needs some frames to deliver its picture before the pixels are compared.
  engine.StepFrames(3);
  EXPECT_NE(cam->wct->Texture()->GetPixels32(), firstPicture) << "the other camera's picture";

  // A second switch returns to devices[0] and must also take the mirroring off again.
  cam->SwitchModeCamera();
  EXPECT_FALSE(cam->frontCamera);
  EXPECT_EQ(cam->wct->DeviceName(), cam->devices[0].name);
  EXPECT_FALSE(cam->wct->Mirrored());
}

}  // namespace
