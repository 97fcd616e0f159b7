#pragma once
// The 2D physics world as game code sees it: settings and queries. One world per Engine, made on
// first use, stepped in the engine's fixed step (Time::fixedDeltaTime) and gone with the Engine,
// settings included. Layers are GameObject::layer, 0..31; a layer mask has bit n for layer n.
// Queries see the world as it is now: colliders added or moved since the last step are synced
// first. A ray that starts inside a shape does not report that shape.
#include <limits>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/physics2d/raycast_hit2d.h"

namespace platform {

class Collider2D;

class Physics2D {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kAllLayers = -1;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // Longer casts (an infinite distance included) are cut to this many units.
  static constexpr float kMaxCastDistance = 1000.0f;

  static Vector2 Gravity();  // (0, -9.81) by default
  static void SetGravity(Vector2 value);
  // Whether queries report trigger colliders (true by default).
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);

  // Layer collision matrix: every pair collides by default.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  static void SetLayerCollisionMask(int layer, int mask);
  static int GetLayerCollisionMask(int layer);

  // Closest hit along the ray; direction need not be unit length.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              int layerMask = kAllLayers);
  // Every collider along the ray once (its nearest hit), nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = std::numeric_limits<float>::infinity(),
                                              int layerMask = kAllLayers);
  static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = kAllLayers);

  // A collider containing the point (any one, when several do).
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
  static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                   int layerMask = kAllLayers);

  // Brings the physics world up to date with the transforms now (queries do this themselves).
  static void SyncTransforms();
};

}  // namespace platform
