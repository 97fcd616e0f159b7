/*
 * Builds a level from its described pieces and switches its bodies between rest and motion.
 * Aqua_Level::Awake drives the setup: pieces get colliders, bodies and sprites, the bodies and
 * their start poses are collected, shadows are copied from the sprites, and the markers and hint
 * are hidden. SetEnablePhysics then starts or holds the collected bodies, and ResetLevel puts them
 * back at the recorded poses. Aqua_Mover moves its body along a timed path, and Aqua_Hint supplies
 * both a drawn hint and its points.
 */
#include "minigames/glass/aqua_level.h"

#include <cmath>
#include <numbers>

#include "minigames/glass/aqua_colors.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_water.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"

namespace glass {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

std::shared_ptr<platform::Sprite> ShapeSprite(const char* path) {
  auto sprite = platform::Resources::Load<platform::Sprite>(path);
  if (!sprite) platform::Log::Warning(std::string("Glass: sprite \"") + path + "\" is missing");
  return sprite;
}

const char* SpritePath(Aqua_Piece::Shape shape) {
  switch (shape) {
    case Aqua_Piece::Shape::Circle: return "Glass/Circle";
    case Aqua_Piece::Shape::Triangle: return "Glass/Triangle";
    case Aqua_Piece::Shape::Box: break;
  }
  return "Glass/Block";
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

// ---- Aqua_Piece ----

void Aqua_Piece::Build() {
  // Both Aqua_Level::Awake and the piece's own Awake call this, in either order, and a second run
  // would add another collider, body and sprite.
  if (built) return;
  built = true;
  // Aqua_Draw's default raycastMask names this layer, which makes pieces block drawing.
  gameObject->layer = kLayerLevel;
  const Vector2 s{std::max(size.x, 0.02f), std::max(size.y, 0.02f)};
  platform::Collider2D* collider = nullptr;
  switch (shape) {
    case Shape::Box: {
      auto* box = gameObject->AddComponent<platform::BoxCollider2D>();
      box->SetSize(s);
      collider = box;
      break;
    }
    case Shape::Circle: {
      auto* circle = gameObject->AddComponent<platform::CircleCollider2D>();
      // Only the width counts for a circle: a size of 1 by 0.2 gives radius 0.5, and the sprite
      // below is made 1 by 1 to match.
      circle->SetRadius(s.x * 0.5f);
      collider = circle;
      break;
    }
    case Shape::Triangle: {
      auto* poly = gameObject->AddComponent<platform::PolygonCollider2D>();
      poly->SetPoints({{-s.x * 0.5f, -s.y * 0.5f}, {s.x * 0.5f, -s.y * 0.5f}, {0.0f, s.y * 0.5f}});
      collider = poly;
      break;
    }
  }
  if (collider) {
    platform::PhysicsMaterial2D m;
    m.friction = friction;
    m.bounciness = bounciness;
    collider->SetMaterial(m);
    collider->SetDensity(density);
  }
  // A static piece gets no Rigidbody2D, so Aqua_Level neither collects it nor changes it in
  // SetEnablePhysics or ResetLevel. For the others, auto mass makes the density set above count
  // towards their weight.
  if (body != Body::Static) {
    auto* rb = gameObject->AddComponent<platform::Rigidbody2D>();
    rb->SetUseAutoMass(true);
    rb->SetBodyType(body == Body::Kinematic ? platform::RigidbodyType2D::Kinematic : platform::RigidbodyType2D::Dynamic);
  }
  auto* sprite = gameObject->AddComponent<platform::SpriteRenderer>();
  sprite->sprite = ShapeSprite(SpritePath(shape));
  sprite->drawMode = platform::SpriteDrawMode::Sliced;
  sprite->size = shape == Shape::Circle ? Vector2{s.x, s.x} : s;
  sprite->color = color;
}

// ---- Aqua_Mover ----

void Aqua_Mover::ResetMotion() {
  elapsed = 0.0f;
  running = false;
  // Before the first physics step no start pose is known, and restoring then would send the piece
  // to the origin.
  if (captured) {
    transform->SetPosition({start.x, start.y, transform->Position().z});
    transform->SetRotation(platform::Quaternion::Euler(0.0f, 0.0f, startAngle));
  }
}

void Aqua_Mover::FixedUpdate() {
  // The start pose is taken on the first physics step even while not running, so it is read before
  // this method has moved the piece. Later steps work from it, not from the current pose.
  if (!captured) {
    const Vector3 p = transform->Position();
    start = {p.x, p.y};
    startAngle = transform->EulerAngles().z;
    captured = true;
  }
  if (!running) return;
  auto* rb = gameObject->GetComponent<platform::Rigidbody2D>();
  if (!rb) return;
  elapsed += platform::Time::fixedDeltaTime;
  const float t = elapsed + platform::Time::fixedDeltaTime;  // where it should be after this step
  // Phase eases from 0 to 1 and back once per period: with period 2 it is 0.5 at t = 0.5, 1 at t =
  // 1 and 0 again at t = 2. A period of 0 or less keeps the piece at its start, though spin still
  // turns it.
  const float phase = period > 0.0f ? 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * t / period) : 0.0f;
  rb->MovePosition(start + offset * phase);
  if (spin != 0.0f) rb->MoveRotation(startAngle + spin * t);
}

// ---- Aqua_Hint ----

void Aqua_Hint::BuildLook() {
  if (built) return;
  built = true;
  auto sprite = ShapeSprite("Glass/Box");
  for (const auto& line : lines) {
    if (line.empty()) continue;
    Vector2 q = line.front();
    for (std::size_t i = 1; i < line.size(); ++i) {
      // Pieces every `distance` along the line, each as a line segment is turned.
      const Vector2 a = line[i - 1], b = line[i];
      const float len = Vector2::Distance(a, b);
      // The count is rounded down but at least 1, and the pieces share the span evenly: 0.9 units
      // at distance 0.2 give 4 pieces of 0.225. The 0.05 floor avoids division by zero and limits
      // the count.
      const int n = std::max(1, static_cast<int>(len / std::max(distance, 0.05f)));
      for (int k = 1; k <= n; ++k) {
        const Vector2 p = a + (b - a) * (static_cast<float>(k) / n);
        GameObject* piece = GameObject::Create("HintPiece", transform);
        const Vector2 mid = (q + p) * 0.5f;
        piece->transform.SetLocalPosition({mid.x, mid.y, -0.1f});
        piece->transform.SetLocalRotation(platform::Quaternion::Euler(0.0f, 0.0f, SegmentAngle(q, p)));
        auto* r = piece->AddComponent<platform::SpriteRenderer>();
        r->sprite = sprite;
        r->drawMode = platform::SpriteDrawMode::Sliced;
        r->size = {Vector2::Distance(q, p) * 0.7f, 0.08f};
        r->color = color;
        r->sortingOrder = 20;
        q = p;
      }
    }
  }
}

// ---- Aqua_Level ----

void Aqua_Level::Awake() {
  // Build has to come first, since the body search and the shadows below need the Rigidbody2D and
  // SpriteRenderer components it adds.
  for (Aqua_Piece* piece : gameObject->GetComponentsInChildren<Aqua_Piece>(true)) piece->Build();
  if (hintObject)
    if (auto* hint = hintObject->GetComponent<Aqua_Hint>()) hint->BuildLook();
  rigidbodyes.clear();
  rbItems.clear();
  for (platform::Rigidbody2D* rb : gameObject->GetComponentsInChildren<platform::Rigidbody2D>(false)) {
    rigidbodyes.emplace_back(rb);
    if (!rb->gameObject->GetComponent<Aqua_CheckCollisionForSound>())
      rb->gameObject->AddComponent<Aqua_CheckCollisionForSound>()->rb = rb;
    rbItems.push_back({platform::Ref<platform::Rigidbody2D>(rb), rb->transform->Position(), rb->transform->Rotation()});
  }
  CreateShadow();
  // Hidden at creation rather than on the first frame, so a hint shown at once (level 1)
  // stays shown.
  if (hintObject) hintObject->SetActive(false);
  if (glass) glass->SetActive(false);
  if (glass2) glass2->SetActive(false);
  if (waterSpawn) waterSpawn->gameObject->SetActive(false);
  // Bodies start kinematic, so falling pieces hang still until physics is enabled.
  SetEnablePhysics(false);
}

void Aqua_Level::CreateShadow() {
  if (!shadow_Cube) shadow_Cube = ShapeSprite("Glass/Block");
  if (!shadow_Circle) shadow_Circle = ShapeSprite("Glass/Circle");
  if (!shadow_Triangle) shadow_Triangle = ShapeSprite("Glass/Triangle");
  for (platform::SpriteRenderer* source : gameObject->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
    const std::string& name = source->gameObject->name;
    // A name needs more than four characters, so "Cube1" casts a shadow and a bare "Cube" does
    // not. The names "Shadow" and "HintPiece" match no prefix and get none.
    if (name.size() <= 4) continue;
    std::shared_ptr<platform::Sprite> sprite;
    if (StartsWith(name, "Circl")) sprite = shadow_Circle;
    else if (StartsWith(name, "Trian")) sprite = shadow_Triangle;
    else if (StartsWith(name, "Cube") || StartsWith(name, "Plat")) sprite = shadow_Cube;
    else continue;
    GameObject* shadow = GameObject::Create("Shadow", &source->gameObject->transform);
    shadow->transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The offset is added in world space, so shadows fall the same way however each piece is
    // turned at creation. As a child, the shadow then follows its piece, and its offset turns with
    // it.
    shadow->transform.SetPosition(shadow->transform.Position() + shadowVec);
    shadow->transform.SetLocalRotation(platform::Quaternion::Identity());
    shadow->transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* r = shadow->AddComponent<platform::SpriteRenderer>();
    r->sprite = sprite;
    r->drawMode = source->drawMode;
    r->size = source->size;
    r->color = shadowColor;
    r->sortingOrder = source->sortingOrder - 1;
  }
}

void Aqua_Level::SetEnablePhysics(bool e) {
  physicsOn = e;
  for (auto& rb : rigidbodyes) {
    if (!rb) continue;
    // A mover stays kinematic even with physics on, because MovePosition sets its path and gravity
    // must not pull it; the running flag starts and stops it instead.
    if (auto* mover = rb->gameObject->GetComponent<Aqua_Mover>()) {
      rb->SetBodyType(platform::RigidbodyType2D::Kinematic);
      mover->running = e;
      continue;
    }
    rb->SetBodyType(e ? platform::RigidbodyType2D::Dynamic : platform::RigidbodyType2D::Kinematic);
  }
}

void Aqua_Level::ResetLevel() {
  for (auto& item : rbItems) {
    if (!item.rb) continue;
    // ResetMotion restarts the mover's clock; the pose it sets is then overwritten by the one
    // recorded in Awake.
    if (auto* mover = item.rb->gameObject->GetComponent<Aqua_Mover>()) mover->ResetMotion();
    item.rb->SetVelocity({});
    item.rb->SetAngularVelocity(0.0f);
    item.rb->transform->SetPositionAndRotation(item.position, item.rotation);
  }
  SetEnablePhysics(false);
}

void Aqua_Level::ShowHint() {
  if (!hintObject) {
    platform::Log::Error("hintObject == null");
    return;
  }
  hintObject->SetActive(true);
}

bool Aqua_Level::Check() const {
  if (!hintObject) {
    platform::Log::Error("Hint==null, " + gameObject->name);
    return false;
  }
  return true;
}

// Converts the points from the hint object's space to world space, which is what a StrokePlayer
// takes. A missing hint object or Aqua_Hint component gives an empty list without logging, unlike
// Check.
std::vector<std::vector<Vector2>> Aqua_Level::HintLines() const {
  if (!hintObject) return {};
  if (auto* hint = hintObject->GetComponent<Aqua_Hint>()) {
    // The lines are in the level's own space.
    std::vector<std::vector<Vector2>> out;
    for (const auto& line : hint->lines) {
      std::vector<Vector2> w;
      for (const Vector2& p : line) {
        const Vector3 q = hintObject->transform.TransformPoint({p.x, p.y, 0.0f});
        w.push_back({q.x, q.y});
      }
      out.push_back(std::move(w));
    }
    return out;
  }
  return {};
}

void Aqua_Level::RegisterComponents() {
  using platform::ComponentRegistry;
  // Aqua_Level is registered first and stands for the whole group, so calling this again changes
  // nothing.
  if (ComponentRegistry::Find(typeid(Aqua_Level))) return;
  ComponentRegistry::Register<Aqua_Level>("Aqua_Level")
      .Field("waterSpawn", &Aqua_Level::waterSpawn)
      .Field("glass", &Aqua_Level::glass)
      .Field("glass2", &Aqua_Level::glass2)
      .Field("hintObject", &Aqua_Level::hintObject)
      .Field("levelSize", &Aqua_Level::levelSize)
      .Field("countDrops", &Aqua_Level::countDrops)
      .Field("timeGame", &Aqua_Level::timeGame)
      .Field("shadow_Cube", &Aqua_Level::shadow_Cube)
      .Field("shadow_Circle", &Aqua_Level::shadow_Circle)
      .Field("shadow_Triangle", &Aqua_Level::shadow_Triangle)
      .Field("shadowVec", &Aqua_Level::shadowVec)
      .Field("shadowColor", &Aqua_Level::shadowColor);
  ComponentRegistry::Register<Aqua_WaterSpawn>("Aqua_WaterSpawn").Field("startForce", &Aqua_WaterSpawn::startForce);
  ComponentRegistry::Register<Aqua_Piece>("Aqua_Piece")
      .Field("shape", &Aqua_Piece::shape,
             {{"Box", Aqua_Piece::Shape::Box}, {"Circle", Aqua_Piece::Shape::Circle}, {"Triangle", Aqua_Piece::Shape::Triangle}})
      .Field("body", &Aqua_Piece::body,
             {{"Static", Aqua_Piece::Body::Static}, {"Dynamic", Aqua_Piece::Body::Dynamic}, {"Kinematic", Aqua_Piece::Body::Kinematic}})
      .Field("size", &Aqua_Piece::size)
      .Field("friction", &Aqua_Piece::friction)
      .Field("bounciness", &Aqua_Piece::bounciness)
      .Field("density", &Aqua_Piece::density)
      .Field("color", &Aqua_Piece::color);
  // Only these three settings are exposed by name; running, the captured start pose and the clock
  // are runtime state and stay out.
  ComponentRegistry::Register<Aqua_Mover>("Aqua_Mover")
      .Field("offset", &Aqua_Mover::offset)
      .Field("period", &Aqua_Mover::period)
      .Field("spin", &Aqua_Mover::spin);
  ComponentRegistry::Register<Aqua_Hint>("Aqua_Hint")
      .Field("lines", &Aqua_Hint::lines)
      .Field("distance", &Aqua_Hint::distance)
      .Field("color", &Aqua_Hint::color);
}

}  // namespace glass
