/*
 * Keeps a registry of live cameras, from which the main camera and the depth-sorted lists are
 * picked, and converts points between world, viewport and screen space. World to screen runs
 * through the view and projection matrices and then PixelRect; the way back undoes these steps in
 * reverse. Matrices and the pixel rectangle are worked out anew on each call from the transform,
 * the public fields and the Screen globals, so a changed field counts at once. The registry has no
 * lock, so cameras must be created, destroyed and listed from one thread.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/screen.h"

namespace platform {
namespace {

// Built on first use, so a camera constructed during static initialisation still finds it ready.
std::vector<Camera*>& Registry() {
  static std::vector<Camera*> all;
  return all;
}
std::uint32_t nextSerial = 1;

// Templates register like other cameras, because the constructors do it, so they have to be
// filtered out here.
bool Usable(const Camera* c) { return c->IsActiveAndEnabled() && !c->gameObject->IsTemplate(); }

}  // namespace

Camera::Camera() { Register(); }

// Leaves out serial and registryIndex, which must stay unique to each camera and come from
// Register. A new setting has to be added to this list, or copies silently get its default.
Camera::Camera(const Camera& o)
    : Component(o),
      fieldOfView(o.fieldOfView),
      orthographic(o.orthographic),
      orthographicSize(o.orthographicSize),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      depth(o.depth),
      cullingMask(o.cullingMask),
      clearFlags(o.clearFlags),
      backgroundColor(o.backgroundColor),
      rect(o.rect) {
  Register();
}

void Camera::Register() {
  serial = nextSerial++;
  registryIndex = Registry().size();
  Registry().push_back(this);
}

// Removes in constant time by moving the last camera into the gap and correcting its index: of
// five cameras, deleting index 1 moves index 4 there. This scrambles the registry, which is why
// creation order is read from serial.
Camera::~Camera() {
  auto& all = Registry();
  if (registryIndex < all.size() && all[registryIndex] == this) {
    all[registryIndex] = all.back();
    all[registryIndex]->registryIndex = registryIndex;
    all.pop_back();
  }
}

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* c : Registry()) {
    if (!Usable(c) || !c->gameObject->CompareTag("MainCamera")) continue;
    // "First" is by creation, independent of the registry's internal order.
    if (!best || c->serial < best->serial) best = c;
  }
  return best;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  GetAllCameras(out);
  return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : Registry())
    if (Usable(c)) out.push_back(c);
  // std::sort does not keep the order of equals, so serial breaks ties in depth.
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
  });
}

int Camera::AllCamerasCount() {
  int n = 0;
  for (Camera* c : Registry())
    if (Usable(c)) ++n;
  return n;
}

Rect Camera::PixelRect() const {
  float sw = float(Screen::width), sh = float(Screen::height);
  // Clamps the edges, not the size: on an 800 pixel wide screen, edges at -0.5 and 0.5 give 0 to
  // 400.
  float x0 = math::Clamp01(rect.XMin()) * sw, y0 = math::Clamp01(rect.YMin()) * sh;
  float x1 = math::Clamp01(rect.XMax()) * sw, y1 = math::Clamp01(rect.YMax()) * sh;
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
  Rect r = PixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
  if (!transform) return Matrix4x4::Identity();
  // Scale does not change what a camera sees.
  return Matrix4x4::TRS(transform->Position(), transform->Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const { return CameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
  float aspect = Aspect();
  // Holds far beyond near, as the projection divides by their distance. The perspective case below
  // also needs a near plane above zero.
  float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-4f);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect;
    return Matrix4x4::Ortho(-w, w, -h, h, n, f);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect, std::max(n, 1e-4f), f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = WorldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = ProjectionMatrix() * Vector4(v, 1.0f);
  float w = clip.w != 0.0f ? clip.w : 1e-20f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f, z = vp.z;
  Vector3 view;
  if (orthographic) {
    view = Vector3(nx * orthographicSize * Aspect(), ny * orthographicSize, z);
  } else {
    // Half the view's height at distance 1: at 90 degrees t is 1, so the top edge at z = 10 lies
    // 10 units up.
    float t = std::tan(fieldOfView * math::Deg2Rad * 0.5f);
    view = Vector3(nx * t * Aspect() * z, ny * t * z, z);
  }
  return CameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = PixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = PixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
  Vector3 onNear = ViewportToWorldPoint(Vector3(vp, nearClipPlane));
  // Orthographic rays all run along the view direction, while perspective rays fan out from the
  // camera's position.
  if (orthographic || !transform) return Ray(onNear, transform ? transform->Forward() : Vector3::Forward());
  return Ray(onNear, onNear - transform->Position());
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(Vector3(screen, 0.0f)).ToVector2());
}

CameraView Camera::MakeView() const {
  CameraView v;
  v.view = WorldToCameraMatrix();
  v.projection = ProjectionMatrix();
  v.viewProjection = v.projection * v.view;
  if (transform) {
    Quaternion q = transform->Rotation();
    v.position = transform->Position();
    v.forward = q * Vector3::Forward();
    v.right = q * Vector3::Right();
    v.up = q * Vector3::Up();
  }
  v.orthographic = orthographic;
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  v.cullingMask = cullingMask;
  v.pixelRect = PixelRect();
  v.ExtractPlanes();
  return v;
}

bool ScreenPointToWorldPointInRectangle(const Transform* plane, Vector2 screen,
                                        const Camera* camera, Vector3& world) {
  if (!plane) return false;
  Ray ray = camera ? camera->ScreenPointToRay(screen)
                   : Ray(Vector3(screen.x, screen.y, plane->Position().z - 1.0f), Vector3::Forward());
  float enter = 0.0f;
  if (!ray.IntersectPlane(plane->Position(), plane->Forward(), enter)) return false;
  // The output is written only on a hit; after false the caller's value is unchanged.
  world = ray.GetPoint(enter);
  return true;
}

bool ScreenPointToLocalPointInRectangle(const Transform* plane, Vector2 screen,
                                        const Camera* camera, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(plane, screen, camera, world)) return false;
  local = plane->InverseTransformPoint(world).ToVector2();
  return true;
}

}  // namespace platform
