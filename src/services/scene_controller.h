#pragma once
// The scene's access point for showing the loading panel right before a scene load.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Transform;
}

namespace services {

class SceneController : public platform::Component {
 public:
  static inline platform::Ref<SceneController> Instance;

  // Shows the live loading screen, if there is one.
  void ShowLoadingScreen();

  static SceneController* Create(platform::Transform* parent = nullptr);

 protected:
  void Awake() override { Instance = this; }
};

}  // namespace services
