#pragma once
// The camera behind the photo screen: sits on the picture view that shows the live picture,
// opens the camera once the permission is held, plays it while the view is shown and switches
// between the first two cameras (mirroring the second, the one facing the player).
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/web_cam_texture.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class UITexture;
}

namespace photo {

class WebCamHandler : public platform::Component {
 public:
  static constexpr const char* kNoProblems = "no problems";
  static constexpr const char* kNoPermission = "no permission!";

  // What the view should tell the player, if anything.
  enum class Problem { None, NoPermission, NoCamera, CameraLost, CameraStalled, FormatRefused };

  static inline platform::Ref<WebCamHandler> Instance;

  bool disableOnStart = false;
  int requestWidth = 320;
  int requestHeight = 240;
  platform::Ref<platform::UITexture> texture;
  std::vector<platform::WebCamDevice> devices;
  std::string deviceName;  // empty = the first camera
  std::unique_ptr<platform::WebCamTexture> wct;
  std::string resultString;
  bool frontCamera = false;

  void StartWebCam();
  void StopWebCam();
  void SwitchModeCamera();

  Problem CurrentProblem() const;
  bool CanSwitch() const { return devices.size() >= 2; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Crops the camera picture to the view's shape (filling it, centred).
  void FitPicture();
};

}  // namespace photo
