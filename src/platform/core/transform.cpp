/*
 * Stores local position, rotation and scale and derives the world matrix and rotation from them on
 * demand. Setters store a changed local value and call MarkDirty, which raises the version and
 * flags the subtree; the next world read runs Recompute, which brings the ancestors up to date
 * first. World-space setters convert their argument into the parent's space and go through the
 * local setters. SetParent relinks the child lists, then tells the game object.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/game_object.h"

namespace platform {

void Transform::MarkDirty() {
  ++version;
  if (dirty) {
    // Children of a dirty transform are dirty already, except ones attached since; walk on
    // anyway only when needed.
    for (Transform* c : children)
      if (!c->dirty) c->MarkDirty();
    return;
  }
  dirty = true;
  if (watcher) watcher->OnTransformChanged(watcherCookie);
  for (Transform* c : children) c->MarkDirty();
}

void Transform::Recompute() const {
  if (!dirty) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
  if (parent) {
    // The parent's getter recomputes it if needed, so a read climbs up to the nearest clean
    // ancestor. The parent's matrix stands on the left: a point goes through the local transform
    // first.
    localToWorld = parent->LocalToWorldMatrix() * local;
    worldRotation = (parent->Rotation() * localRotation).Normalized();
  } else {
    localToWorld = local;
    worldRotation = localRotation;
  }
  dirty = false;
}

namespace {

// Setting the value a transform already has moves nothing: the version stays, so renderers
// and the still-screen test see no change. Bitwise, so the smallest real step still counts.
template <class T>
bool Same(const T& a, const T& b) {
  // As a result 0.0 and -0.0 count as different, while a NaN with the same bits counts as equal.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
  if (Same(localPosition, p)) return;
  localPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
  // Normalised before the comparison, since the stored value is normalised too; the same rotation
  // at another length should not count as a move.
  Quaternion n = q.Normalized();
  if (Same(localRotation, n)) return;
  localRotation = n;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  if (Same(localScale, s)) return;
  localScale = s;
  MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 d) { SetLocalRotation(Quaternion::Euler(d.x, d.y, d.z)); }

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  Recompute();
  return localToWorld;
}

Vector3 Transform::Position() const {
  const Matrix4x4& m = LocalToWorldMatrix();
  return {m.Get(0, 3), m.Get(1, 3), m.Get(2, 3)};
}

Quaternion Transform::Rotation() const {
  Recompute();
  return worldRotation;
}

Vector3 Transform::LossyScale() const {
  // Multiplies the scales axis by axis up the tree and ignores rotations, so under a rotated
  // parent with uneven scale the result is an approximation.
  Vector3 s = localScale;
  for (Transform* p = parent; p; p = p->parent) s = Vector3::Scale(s, p->localScale);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent ? parent->Rotation().Inverse() * q.Normalized() : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  // A local delta is only rotated, not scaled: moving by 1 covers one world unit even under a
  // parent scaled by 2.
  SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
  // Multiplying on the left turns about the world axes, on the right about the object's own axes.
  Quaternion q = Quaternion::Euler(e.x, e.y, e.z);
  if (worldSpace)
    SetRotation(q * Rotation());
  else
    SetLocalRotation(localRotation * q);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Swings the offset from the point by q, then turns the object by the same q, so it keeps the
  // same side towards the point.
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - Position();
  // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
  if (d.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent) t = t->parent;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
  // refuse itself as parent.
  for (const Transform* t = this; t; t = t->parent)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  Vector3 wp;
  Quaternion wr;
  Vector3 ws;
  // World values have to be read before the relinking, while the old parent still defines them.
  if (worldPositionStays) {
    wp = Position();
    wr = Rotation();
    ws = LossyScale();
  }
  bool wasRoot = parent == nullptr;
  if (parent) std::erase(parent->children, this);
  parent = newParent;
  if (parent) parent->children.push_back(this);
  if (worldPositionStays) {
    localPosition = parent ? parent->InverseTransformPoint(wp) : wp;
    localRotation = parent ? (parent->Rotation().Inverse() * wr).Normalized() : wr;
    if (parent) {
      Vector3 ps = parent->LossyScale();
      // A world scale of 6 under a parent scale of 2 becomes a local 3; on an axis where the
      // parent's scale is 0 the world value is kept instead of dividing by zero.
      auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
      localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    } else {
      localScale = ws;
    }
  }
  dirty = false;  // force the walk below to reach every child
  MarkDirty();
  gameObject->OnParentChanged(wasRoot);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children[index];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // Takes the first child of that name and does not come back for a second: with two children
    // "A", a "B" under the later one is not found by "A/B". An empty path returns this transform.
    for (Transform* c : t->children)
      if (c->gameObject->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  if (!parent) return gameObject->RootIndex();
  auto it = std::find(parent->children.begin(), parent->children.end(), this);
  return static_cast<int>(it - parent->children.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& list = parent->children;
  std::erase(list, this);
  // Clamped after the removal: among four siblings, index 9 becomes 3, the end of the remaining
  // three.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

void Transform::DetachChildren() {
  // SetParent removes each child from the original list, so the loop needs a copy.
  auto copy = children;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace platform
