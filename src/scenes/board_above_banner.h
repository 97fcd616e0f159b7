#pragma once
// Keeps the 3D camera's view above the advert banner's strip while a banner shows, so the
// banner covers none of the picture and every visible sequin takes strokes. With no banner on
// screen (before it loads, in scenes without one, ads removed) the view takes the whole screen,
// so no empty band is left; when a banner appears the view glides up under it in a fraction of
// a second. Sits on the camera's object; the camera refits the board itself when its aspect
// changes.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

namespace scenes {

class BoardAboveBanner : public platform::Component {
 public:
  // Shown while the view is raised: fills the strip behind the banner and its edges.
  platform::Ref<platform::GameObject> backdrop;

 protected:
  void LateUpdate() override;

 private:
  float appliedBottom = -1.0f;
};

}  // namespace scenes
