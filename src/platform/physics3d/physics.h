#pragma once
// Scene queries and settings of the running engine's 3D physics world.
//
// Casts test every enabled collider on an active object whose layer is in layerMask; the
// default mask leaves out layer 2 ("Ignore Raycast"). Hits are exact: a sphere cast reports a
// collider exactly when the swept sphere touches it. A sphere that already touches a collider
// at its start reports it with distance 0, point = the cast origin and normal = -direction; a
// ray that starts inside a box or sphere does not report it. The ...All results come in no
// particular order, one per collider. Triggers are hit when queriesHitTriggers is on (the
// default) unless the call says otherwise. Mesh colliders are hit on front faces only unless
// back faces are switched on.
#include <limits>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics3d/physics_world3d.h"
#include "platform/physics3d/raycast_hit.h"

namespace platform {

class Collider;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  using Triggers = QueryTriggerInteraction;

  // Nearest hit.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      Triggers triggers = Triggers::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                            float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            Triggers triggers = Triggers::UseGlobal);
  // Every collider the swept sphere touches, each once.
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance = Infinity,
                                               int layerMask = DefaultRaycastLayers,
                                               Triggers triggers = Triggers::UseGlobal);
  // The same into a caller's vector (cleared first; its capacity is reused). Returns the count.
  static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                std::vector<RaycastHit>& results, float maxDistance = Infinity,
                                int layerMask = DefaultRaycastLayers,
                                Triggers triggers = Triggers::UseGlobal);
  // Nearest hit of the swept sphere (distance 0 if it starts touching something).
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                         Triggers triggers = Triggers::UseGlobal);
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                              int layerMask = AllLayers,
                                              Triggers triggers = Triggers::UseGlobal);
  static bool CheckSphere(Vector3 center, float radius, int layerMask = DefaultRaycastLayers,
                          Triggers triggers = Triggers::UseGlobal);

  // Layer collision matrix of the simulation (symmetric; everything collides at first).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Settings; they belong to the running engine's world and reset with it.
  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);
  static bool QueriesHitBackfaces();
  static void SetQueriesHitBackfaces(bool value);
  static bool AutoSyncTransforms();
  static void SetAutoSyncTransforms(bool value);
  // Makes queries see every Transform change made so far.
  static void SyncTransforms();
};

}  // namespace platform
