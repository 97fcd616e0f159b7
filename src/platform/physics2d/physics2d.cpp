/*
 * Static front to the physics scene that converts vectors and layer masks to the types the scene
 * takes. Getters and queries Peek at the scene and answer with a default or an empty result when
 * there is none; setters Acquire it and log a warning when they get none. Layer collisions are one
 * 32-bit mask per layer, where bit n of row m and bit m of row n are written together, followed by
 * a Refilter.
 */
#include "platform/physics2d/physics2d.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics2d/physics_scene2d.h"

namespace platform {
namespace {

// Guards the shifts by layer number further down: shifting a 32-bit value by a negative count or
// by 32 and more is undefined.
bool ValidLayer(int layer) {
  if (layer >= 0 && layer < Physics2D::kLayerCount) return true;
  Log::Error("Physics2D: layer " + std::to_string(layer) + " is outside 0..31");
  return false;
}

// Settings need a world to live in; without a running engine there is none.
std::shared_ptr<PhysicsScene2D> SceneForSetting(const char* what) {
  auto scene = PhysicsScene2D::Acquire();
  if (!scene) Log::Warning(std::string("Physics2D: no running engine; ") + what + " is not set");
  return scene;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

}  // namespace

Vector2 Physics2D::Gravity() {
  auto scene = PhysicsScene2D::Peek();
  if (!scene) return {0.0f, -9.81f};
  b2Vec2 g = scene->World().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 value) {
  // A NaN or infinite gravity would spread into the velocities and positions of bodies at the next
  // step, so the old value is kept.
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
    Log::Warning("Physics2D: gravity must be finite");
    return;
  }
  auto scene = SceneForSetting("gravity");
  if (!scene) return;
  scene->World().SetGravity(ToB2(value));
  // Sleeping bodies would not feel the change.
  for (b2Body* b = scene->World().GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

bool Physics2D::QueriesHitTriggers() {
  auto scene = PhysicsScene2D::Peek();
  return scene ? scene->queriesHitTriggers : true;
}

void Physics2D::SetQueriesHitTriggers(bool value) {
  if (auto scene = SceneForSetting("queriesHitTriggers")) scene->queriesHitTriggers = value;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
  auto scene = SceneForSetting("the layer collision matrix");
  if (!scene) return;
  // Ignoring layers 3 and 5 clears bit 5 in row 3, then bit 3 in row 5. The row is read afresh on
  // each call, so layerA equal to layerB just writes the same bit twice.
  auto set = [&](int row, int column) {
    std::uint32_t mask = scene->LayerMask(row);
    mask = ignore ? mask & ~(1u << column) : mask | (1u << column);
    scene->SetLayerMask(row, mask);
  };
  set(layerA, layerB);
  set(layerB, layerA);
  scene->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  auto scene = PhysicsScene2D::Peek();
  // Without a scene no pair counts as ignored.
  return scene && !((scene->LayerMask(layerA) >> layerB) & 1u);
}

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
  if (!ValidLayer(layer)) return;
  auto scene = SceneForSetting("the layer collision matrix");
  if (!scene) return;
  // The matrix stays symmetric: the row and the column change together.
  auto bits = static_cast<std::uint32_t>(mask);
  for (int other = 0; other < kLayerCount; ++other) {
    // The layer's own row is written whole after the loop, its own bit included. Mask 0b101 for
    // layer 1 sets bit 1 in rows 0 and 2, clears it in rows 3 to 31 and makes row 1 0b101, so
    // layer 1 does not collide with itself.
    if (other == layer) continue;
    bool collide = (bits >> other) & 1u;
    std::uint32_t m = scene->LayerMask(other);
    scene->SetLayerMask(other, collide ? m | (1u << layer) : m & ~(1u << layer));
  }
  scene->SetLayerMask(layer, bits);
  scene->Refilter();
}

int Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer)) return 0;
  auto scene = PhysicsScene2D::Peek();
  // A row with bit 31 set comes back as a negative int; callers should test its bits, not its
  // sign.
  return scene ? static_cast<int>(scene->LayerMask(layer)) : kAllLayers;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  auto scene = PhysicsScene2D::Peek();
  if (!scene) return {};
  return scene->Raycast(ToB2(origin), ToB2(direction), distance, static_cast<std::uint32_t>(layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
  auto scene = PhysicsScene2D::Peek();
  if (!scene) return {};
  return scene->RaycastAll(ToB2(origin), ToB2(direction), distance, static_cast<std::uint32_t>(layerMask));
}

// The distance carries the segment's length: from (1, 1) to (4, 5) the direction passed is (3, 4),
// not normalised, and the distance 5.
RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
  Vector2 d = end - start;
  return Raycast(start, d, d.Magnitude(), layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  auto scene = PhysicsScene2D::Peek();
  if (!scene) return nullptr;
  // The final true asks for the single-result form, where OverlapPointAll passes false; an empty
  // list becomes null.
  auto found = scene->OverlapPoint(ToB2(point), static_cast<std::uint32_t>(layerMask), true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  auto scene = PhysicsScene2D::Peek();
  if (!scene) return {};
  return scene->OverlapPoint(ToB2(point), static_cast<std::uint32_t>(layerMask), false);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
  auto scene = PhysicsScene2D::Peek();
  if (!scene) return nullptr;
  auto found = scene->OverlapCircle(ToB2(center), radius, static_cast<std::uint32_t>(layerMask), true);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
  auto scene = PhysicsScene2D::Peek();
  if (!scene) return {};
  return scene->OverlapCircle(ToB2(center), radius, static_cast<std::uint32_t>(layerMask), false);
}

// Brings pending transform and shape changes into the physics world now instead of at the next
// step or query; without a scene there is nothing to sync.
void Physics2D::SyncTransforms() {
  if (auto scene = PhysicsScene2D::Peek()) scene->Sync();
}

}  // namespace platform
