#pragma once
// One glass-game level, as loaded from "Glass/Aqua_Level_" + n: the spout and glass markers,
// the level's pieces (static, falling and moving bodies), their start poses, shadows, and the
// hint drawing. The pieces and hint lines are described in the level file (see docs/glass.md)
// and built when the level is created.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {
class GameObject;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace glass {

class Aqua_WaterSpawn;

struct RigidBodyItem {
  platform::Ref<platform::Rigidbody2D> rb;
  platform::Vector3 position;
  platform::Quaternion rotation;
};

// A level object: its shape, size and kind of body become collider, body and sprite when the
// level is created. Names start with "Cube", "Plat", "Circl" or "Trian" (the shadow rule).
class Aqua_Piece : public platform::Component {
 public:
  enum class Shape { Box, Circle, Triangle };
  enum class Body { Static, Dynamic, Kinematic };

  Shape shape = Shape::Box;
  Body body = Body::Static;
  platform::Vector2 size{1.0f, 0.2f};  // box and triangle: width, height; circle: diameter
  float friction = 0.6f;
  float bounciness = 0.0f;
  float density = 1.0f;
  platform::Color color{0.55f, 0.5f, 0.62f};

  // Adds collider, body and sprite once.
  void Build();
  bool Built() const { return built; }

 protected:
  void Awake() override { Build(); }

 private:
  bool built = false;
};

// Moves a kinematic piece to and fro (start + offset, eased, over period seconds) and turns
// it at spin degrees per second, counted in physics steps from the first line.
class Aqua_Mover : public platform::Component {
 public:
  platform::Vector2 offset;
  float period = 2.0f;
  float spin = 0.0f;

  bool running = false;
  void ResetMotion();

 protected:
  void FixedUpdate() override;

 private:
  friend class Aqua_Level;
  platform::Vector2 start;
  float startAngle = 0.0f;
  float elapsed = 0.0f;
  bool captured = false;
};

// The hint: the level's solution lines (world points, drawn with a finger in this order).
// Its look is a chain of short pieces along each line.
class Aqua_Hint : public platform::Component {
 public:
  std::vector<std::vector<platform::Vector2>> lines;
  float distance = 0.2f;  // spacing of the pieces
  platform::Color color{1.0f, 1.0f, 1.0f, 0.75f};

  void BuildLook();

 protected:
  void Awake() override { BuildLook(); }

 private:
  bool built = false;
};

class Aqua_Level : public platform::Component {
 public:
  platform::Ref<Aqua_WaterSpawn> waterSpawn;
  platform::Ref<platform::GameObject> glass, glass2;
  std::vector<platform::Ref<platform::Rigidbody2D>> rigidbodyes;
  std::vector<RigidBodyItem> rbItems;
  platform::Ref<platform::GameObject> hintObject;
  float levelSize = 5.0f;
  int countDrops = 40;
  std::shared_ptr<platform::Sprite> shadow_Cube, shadow_Circle, shadow_Triangle;
  platform::Vector3 shadowVec{0.08f, -0.08f, 0.9f};
  platform::Color shadowColor{0.1f, 0.08f, 0.2f, 0.22f};
  // Seconds from the first line; 0 keeps the controller's timeGame.
  float timeGame = 0.0f;

  void SetEnablePhysics(bool e);
  void ResetLevel();
  void ShowHint();
  // Logs "Hint==null, " + name when the level has no hint; false then.
  bool Check() const;
  // The hint's lines (empty without a hint).
  std::vector<std::vector<platform::Vector2>> HintLines() const;

  static void RegisterComponents();

 protected:
  void Awake() override;

 private:
  void CreateShadow();
  bool physicsOn = false;
};

}  // namespace glass
