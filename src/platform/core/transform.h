#pragma once
// Position, rotation and scale of an object in its parent's space, and the object tree.
// World values are cached and recomputed only after a change above them in the tree.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace platform {

class GameObject;

// Told when a watched transform (or one above it) goes from settled to moved, so a renderer
// can keep per-object data on the GPU and re-read only what changed. A transform that moved
// and was not read since is not reported again until it is read (its world matrix computed).
class TransformWatcher {
 public:
  virtual void OnTransformChanged(std::uint32_t cookie) = 0;

 protected:
  ~TransformWatcher() = default;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* const gameObject;

  // Local values (relative to the parent).
  Vector3 LocalPosition() const { return localPosition; }
  Quaternion LocalRotation() const { return localRotation; }
  Vector3 LocalScale() const { return localScale; }
  Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);  // normalised on assignment
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 degrees);

  // World values.
  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  Vector3 LossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees.x, degrees.y, degrees.z)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Rotation().Inverse() * d; }
  Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  // Tree.
  Transform* Parent() const { return parent; }
  Transform* Root();
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children; }
  // Follows a "A/B/C" path of child names below this transform.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  void DetachChildren();
  // Bumped whenever this transform or one above it moves; renderers use it to skip work.
  unsigned Version() const { return version; }
  // One watcher per transform (null to stop); cookie is handed back with every report.
  void SetWatcher(TransformWatcher* w, std::uint32_t cookie) {
    watcher = w;
    watcherCookie = cookie;
  }
  TransformWatcher* Watcher() const { return watcher; }

 private:
  friend class World;
  void MarkDirty();
  void Recompute() const;

  // What the per-frame passes read (the version, then the cached matrix) comes first, next to
  // the owner's activity flags and layer.
  unsigned version = 0;
  mutable bool dirty = true;
  mutable Matrix4x4 localToWorld = Matrix4x4::Identity();
  mutable Quaternion worldRotation = Quaternion::Identity();
  Vector3 localPosition;
  Quaternion localRotation = Quaternion::Identity();
  Vector3 localScale = Vector3::One();
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  TransformWatcher* watcher = nullptr;
  std::uint32_t watcherCookie = 0;
};

}  // namespace platform
