#pragma once
// The glass game's world with its configured values: the orthographic camera, the line, segment
// and drop templates, the drop pool, the two glasses with their skins, the spout, the liquid's
// look, the pen and gray marker, the sounds, the fireworks and the controller. The interface is
// the scene's (scenes/glass_scene.cpp); tests, the level tool and the benchmark build only this.
#include "platform/core/ref.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace glass {

class Aqua_Controller;
class Aqua_Draw;
class Aqua_Glass;
class Aqua_Tube;
class Aqua_WaterController;
class Aqua_WaterView;

struct GlassWorld {
  Aqua_Controller* controller = nullptr;
  Aqua_Draw* draw = nullptr;
  Aqua_WaterController* water = nullptr;
  Aqua_WaterView* waterView = nullptr;
  Aqua_Glass* glass = nullptr;
  Aqua_Glass* glass2 = nullptr;
  Aqua_Tube* tube = nullptr;
  platform::Camera* camera = nullptr;
  platform::GameObject* root = nullptr;

  static constexpr int kLevelCount = 30;
  static constexpr int kDropPool = 60;
  static constexpr float kDropRadius = 0.085f;
  static constexpr float kInk = 16.0f;

  // Builds everything into the running world; the controller starts on the next frame. With
  // startController false the controller is made inactive (tests drive it by hand).
  static GlassWorld Build(bool startController = true);
};

}  // namespace glass
