#pragma once
// A view of the world drawn into a normalised rectangle of the screen. Cameras look down their
// object's +Z; perspective cameras use a vertical field of view, orthographic ones a half
// height (orthographicSize). Cameras draw in ascending depth; each clears first as its flags
// say and draws the renderers whose object layer is in its culling mask.
//
// Screen points are pixels with the origin at the lower left; their z is the distance in world
// units in front of the camera. Viewport points are 0..1 over the camera's rectangle.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/render_view.h"

namespace platform {

class Transform;

enum class CameraClearFlags : std::uint8_t {
  SolidColor,  // colour and depth
  Depth,       // depth only: draws over the cameras before it
  Nothing,
};

class Camera : public Component {
 public:
  Camera();
  Camera(const Camera& other);
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the visible height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  std::uint32_t cullingMask = ~0u;  // bit n = layer n
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  Rect rect{0, 0, 1, 1};  // normalised viewport on the screen

  // The first enabled camera whose object is tagged "MainCamera", or null.
  static Camera* Main();
  // Enabled cameras on active objects, in ascending depth (creation order among equals).
  static std::vector<Camera*> AllCameras();
  // The same into a list the caller keeps (no allocation once it has grown).
  static void GetAllCameras(std::vector<Camera*>& out);
  static int AllCamerasCount();

  // Viewport rectangle in screen pixels (rect clamped to the screen).
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 CameraToWorldMatrix() const;
  Matrix4x4 ProjectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the screen point (orthographic: along the view direction).
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(screen.ToVector2()); }
  Ray ViewportPointToRay(Vector2 viewport) const;

  // Everything the draw-list builder needs, for a screen of the given size.
  CameraView MakeView() const;

  std::uint32_t Serial() const { return serial; }

 private:
  void Register();

  std::uint32_t serial = 0;
  std::size_t registryIndex = ~std::size_t(0);
};

// Maps a screen point onto the plane of a rectangle (the XY plane of `plane`'s transform) by
// casting from the camera through the point; local gets the hit in the rectangle's local
// units. With no camera the screen is the world (an overlay: x, y in pixels, cast along +Z).
// False when the ray misses the plane (parallel, or the plane is behind it).
bool ScreenPointToLocalPointInRectangle(const Transform* plane, Vector2 screen,
                                        const Camera* camera, Vector2& local);
// The same, giving the world point of the hit.
bool ScreenPointToWorldPointInRectangle(const Transform* plane, Vector2 screen,
                                        const Camera* camera, Vector3& world);

}  // namespace platform
