#pragma once
// Lays a widget exactly over the part of the screen where the board shows its picture, so a
// canvas drawn in that widget lies over the very sequins it will colour. Follows the camera
// and the board every frame (screen resizes, banner strip).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/rect.h"

namespace platform {
class Camera;
class Widget;
}  // namespace platform

namespace painter {

class BoardCanvasFrame : public platform::Component {
 public:
  platform::Ref<platform::Camera> camera;  // the 3D camera that shows the board
  // The board's picture on screen (pixels, origin lower left); false without board or camera.
  static bool PictureScreenRect(const platform::Camera& camera, platform::Rect& out);

 protected:
  void LateUpdate() override;
};

}  // namespace painter
