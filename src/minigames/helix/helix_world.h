#pragma once
// The 3D world of the helix tower game, assembled with its configured values: the camera and
// its backdrop, the light, the turning tower with its column, the ball with its looks, trail
// and splash, the platform, part and splash templates, the platform generator and mesh
// builder, the colour schemes, the fireworks and the sounds. The interface is the scene's.
#include <vector>

#include "platform/core/ref.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace helix {

class BlockGenerator;
class ColorsSettings;
class HelixBall;
class HelixCamera;
class HelixGame;
class PartMeshBuilder;

struct HelixWorld {
  HelixGame* game = nullptr;
  HelixBall* ball = nullptr;
  HelixCamera* helixCamera = nullptr;
  platform::Camera* camera = nullptr;
  BlockGenerator* generator = nullptr;
  PartMeshBuilder* meshBuilder = nullptr;
  ColorsSettings* colors = nullptr;
  platform::GameObject* root = nullptr;   // the game world (helixGameObj)
  platform::GameObject* tower = nullptr;  // turned by the drag
  std::vector<platform::GameObject*> ballLooks;

  // Ball and tower tuning shared by the scene, the tests and the benchmark.
  static constexpr float kGravity = 20.0f;
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr float kBallRadius = 0.13f;
  static constexpr float kBallRing = 0.72f;  // the ball's distance from the tower's axis
  static constexpr float kBallStartHeight = 1.25f;

  // Builds everything into the running world; the game starts on the next frame.
  static HelixWorld Build();
};

}  // namespace helix
