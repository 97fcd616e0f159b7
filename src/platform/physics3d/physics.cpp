/*
 * Static front door to the 3D physics world: each call looks the world up, forwards its arguments
 * and holds no state of its own. Without a world, queries report no hits, setters do nothing and
 * getters return fixed defaults. Settings live in the world, so a value set while there is none is
 * lost.
 */
#include "platform/physics3d/physics.h"

#include "platform/physics3d/physics_world3d.h"

namespace platform {

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, Triggers triggers) {
  PhysicsWorld3D* w = PhysicsWorld3D::Get();
  // With no world the call stops before touching hit, which then keeps the caller's old contents;
  // read it only after a true result.
  return w && w->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      Triggers triggers) {
  PhysicsWorld3D* w = PhysicsWorld3D::Get();
  // The null hit tells the world that only the yes or no answer is wanted.
  return w && w->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, Triggers triggers) {
  std::vector<RaycastHit> out;
  if (PhysicsWorld3D* w = PhysicsWorld3D::Get())
    w->RaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
  return out;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask, Triggers triggers) {
  std::vector<RaycastHit> out;
  if (PhysicsWorld3D* w = PhysicsWorld3D::Get())
    w->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, out);
  return out;
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                                std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                                Triggers triggers) {
  // Cleared before the world lookup, so that without a world the caller gets 0 and an empty list,
  // not the hits of an earlier call. Clearing keeps the vector's capacity, so passing the same one
  // again can avoid allocations.
  results.clear();
  if (PhysicsWorld3D* w = PhysicsWorld3D::Get())
    w->SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers, results);
  return static_cast<int>(results.size());
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, int layerMask, Triggers triggers) {
  PhysicsWorld3D* w = PhysicsWorld3D::Get();
  // As with Raycast, hit stays untouched when there is no world.
  return w && w->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              Triggers triggers) {
  std::vector<Collider*> out;
  if (PhysicsWorld3D* w = PhysicsWorld3D::Get()) w->OverlapSphere(center, radius, layerMask, triggers, out);
  // Empty both when nothing overlaps and when there is no world; the caller cannot tell the two
  // apart.
  return out;
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask, Triggers triggers) {
  PhysicsWorld3D* w = PhysicsWorld3D::Get();
  return w && w->CheckSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld3D* w = PhysicsWorld3D::Get()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld3D* w = PhysicsWorld3D::Get();
  // Without a world no pair counts as ignored.
  return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::Gravity() {
  PhysicsWorld3D* w = PhysicsWorld3D::Get();
  // The fallback also answers after a SetGravity call that found no world, since that value was
  // not stored.
  return w ? w->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(Vector3 gravity) {
  if (PhysicsWorld3D* w = PhysicsWorld3D::Get()) w->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
  PhysicsWorld3D* w = PhysicsWorld3D::Get();
  // Written with "or" so that the answer without a world is true; the back-face and auto-sync
  // getters use "and" and answer false.
  return !w || w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value) {
  if (PhysicsWorld3D* w = PhysicsWorld3D::Get()) w->queriesHitTriggers = value;
}

bool Physics::QueriesHitBackfaces() {
  PhysicsWorld3D* w = PhysicsWorld3D::Get();
  return w && w->queriesHitBackfaces;
}

void Physics::SetQueriesHitBackfaces(bool value) {
  if (PhysicsWorld3D* w = PhysicsWorld3D::Get()) w->queriesHitBackfaces = value;
}

bool Physics::AutoSyncTransforms() {
  PhysicsWorld3D* w = PhysicsWorld3D::Get();
  return w && w->autoSyncTransforms;
}

void Physics::SetAutoSyncTransforms(bool value) {
  if (PhysicsWorld3D* w = PhysicsWorld3D::Get()) w->autoSyncTransforms = value;
}

void Physics::SyncTransforms() {
  // Looks the world up with Find, where the other calls here use Get; if none is found there is
  // nothing to sync.
  if (PhysicsWorld3D* w = PhysicsWorld3D::Find()) w->SyncTransforms();
}

}  // namespace platform
