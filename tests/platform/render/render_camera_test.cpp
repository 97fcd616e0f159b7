// Camera mappings between world, screen and viewport, rays onto rectangles, and which cameras
// count as main and in what order they draw. No GL needed: the screen size is set directly.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace platform {
namespace {

// Places cameras at known poses and checks their projections against worked values, against their
// own inverses and against rays cast back through the pixels. A fixture sets the screen size,
// makes the cameras and holds an engine that is new for each test. Screen points carry pixels in x
// and y and the distance in front of the camera in z, which is what makes the way back to world
// space possible.
constexpr float kTol = 2e-3f;

void ExpectNear(Vector3 a, Vector3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class RenderCamera : public ::testing::Test {
 protected:
  // Unequal sides, so that swapping width and height or using a wrong aspect would show.
  void SetUp() override {
    Screen::width = 540;
    Screen::height = 960;
  }
  Camera* Make(const char* name, Vector3 pos, Vector3 euler) {
    GameObject* go = GameObject::Create(name);
    go->transform.SetPosition(pos);
    go->transform.SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
  Engine engine;
};

TEST_F(RenderCamera, KnownProjections) {
  Screen::width = Screen::height = 100;
  Camera* persp = Make("P", {0, 0, 0}, {0, 0, 0});
  persp->fieldOfView = 90;
  // At depth 1 a 90 degree view spans x and y in [-1, 1].
  ExpectNear(persp->WorldToScreenPoint({1, 0, 1}), {100, 50, 1});
  // At depth 2 the view spans -2 to 2, so y = -2 is the bottom edge at pixel 0: screen y grows
  // upwards.
  ExpectNear(persp->WorldToScreenPoint({0, -2, 2}), {50, 0, 2});
  ExpectNear(persp->WorldToViewportPoint({-3, 3, 3}), {0, 1, 3});

  Camera* ortho = Make("O", {0, 0, -10}, {0, 0, 0});
  ortho->orthographic = true;
  // The size is half the view height, so 10 units cover 100 pixels. Pixel 0 is then x = -5, and
  // depth 4 from a camera at z = -10 is z = -6.
  ortho->orthographicSize = 5;
  ExpectNear(ortho->WorldToScreenPoint({5, 5, 0}), {100, 100, 10});
  ExpectNear(ortho->ScreenToWorldPoint({0, 50, 4}), {-5, 0, -6});
  EXPECT_EQ(ortho->PixelWidth(), 100);
}

TEST_F(RenderCamera, WorldScreenViewportRoundTrips) {
  struct Case {
    const char* name;
    bool ortho;
    Rect rect;
    Vector3 euler;
  };
  const Case cases[] = {
      {"perspective full", false, {0, 0, 1, 1}, {0, 0, 0}},
      {"perspective turned, inset", false, {0.25f, 0.1f, 0.5f, 0.8f}, {20, -35, 10}},
      {"orthographic full", true, {0, 0, 1, 1}, {0, 0, 0}},
      {"orthographic turned, inset", true, {0.5f, 0.5f, 0.5f, 0.5f}, {-15, 60, 0}},
  };
  const Vector3 points[] = {{0, 0, 5}, {1.5f, -2, 8}, {-3, 2.5f, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Standing off the origin makes a lost camera position visible even in the cases without a
    // turn.
    Camera* cam = Make(c.name, {0.5f, 1, -2}, c.euler);
    cam->orthographic = c.ortho;
    cam->rect = c.rect;
    for (Vector3 local : points) {
      Vector3 world = cam->transform->TransformPoint(local);  // in front of the camera
      Vector3 screen = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(screen.z, local.z, kTol);
      ExpectNear(cam->ScreenToWorldPoint(screen), world);
      Vector3 vp = cam->WorldToViewportPoint(world);
      ExpectNear(cam->ViewportToWorldPoint(vp), world);
      ExpectNear(cam->ViewportToScreenPoint(vp), screen);
      // The ray through the screen point passes through the world point.
      Ray ray = cam->ScreenPointToRay(screen.ToVector2());
      Vector3 toPoint = world - ray.origin;
      // Removes the part of toPoint that runs along the ray; the length of the rest is the point's
      // distance from the ray's line. This needs a direction of unit length.
      Vector3 off = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
      EXPECT_LT(off.Magnitude(), 5e-3f);
      // The distance test would also pass for a ray pointing the opposite way, so the point must
      // lie ahead of the origin.
      EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0.0f);
    }
    cam->gameObject->SetActive(false);
  }
}

TEST_F(RenderCamera, ScreenPointOntoRectanglePlane) {
  Camera* cam = Make("Cam", {0, 0, -10}, {0, 0, 0});
  cam->fieldOfView = 60;
  GameObject* rectObj = GameObject::Create("Rect");
  rectObj->transform.SetPosition({1, 2, 3});
  rectObj->transform.SetEulerAngles({0, 0, 30});
  // With turn, scale and offset all in play, the inverse must undo each one: local (0.4, -0.7) is
  // first scaled to (0.8, -1.4), then turned and moved.
  rectObj->transform.SetLocalScale({2, 2, 1});

  // A world point on the plane comes back as its local point.
  Vector3 worldOnPlane = rectObj->transform.TransformPoint({0.4f, -0.7f, 0});
  Vector2 screen = cam->WorldToScreenPoint(worldOnPlane).ToVector2();
  Vector2 local;
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(&rectObj->transform, screen, cam, local));
  EXPECT_NEAR(local.x, 0.4f, kTol);
  EXPECT_NEAR(local.y, -0.7f, kTol);

  // No camera: the screen is the world (an overlay), pixels in, pixels out.
  GameObject* overlay = GameObject::Create("Overlay");
  overlay->transform.SetPosition({270, 480, 0});
  // With a null camera the pixel is used as a world position: 300 - 270 = 30 and 500 - 480 = 20.
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(&overlay->transform, {300, 500}, nullptr, local));
  EXPECT_NEAR(local.x, 30, kTol);
  EXPECT_NEAR(local.y, 20, kTol);

  // Edge-on planes and planes behind the camera are missed.
  rectObj->transform.SetEulerAngles({0, 90, 0});
  rectObj->transform.SetPosition({0, 0, 0});
  // Pixel (270, 480) is the screen centre, so the ray runs along z, inside the turned plane, and
  // never crosses it.
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(&rectObj->transform, {270, 480}, cam, local));
  rectObj->transform.SetEulerAngles({0, 0, 0});
  // The camera is at z = -10 looking towards +z, so a plane at z = -20 could be met only by going
  // backwards.
  rectObj->transform.SetPosition({0, 0, -20});
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(&rectObj->transform, {270, 480}, cam, local));
}

TEST_F(RenderCamera, MainAndDrawOrder) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* ui = Make("UI", {}, {});
  // The greatest depth but no MainCamera tag: it draws last and must never be returned by Main.
  ui->depth = 5;
  Camera* first = Make("First", {}, {});
  first->gameObject->tag = "MainCamera";
  first->depth = 1;
  Camera* second = Make("Second", {}, {});
  second->gameObject->tag = "MainCamera";
  second->depth = -1;
  EXPECT_EQ(Camera::Main(), first);

  // Order is by ascending depth, -1, 1, 5, and not by creation, which was UI, First, Second.
  std::vector<Camera*> order = Camera::AllCameras();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], second);
  EXPECT_EQ(order[1], first);
  EXPECT_EQ(order[2], ui);

  // A disabled component and an inactive object both take a camera out of Main and out of the
  // count, although the objects still exist.
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  EXPECT_EQ(Camera::AllCamerasCount(), 2);
  second->gameObject->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  DestroyImmediate(ui->gameObject);
  EXPECT_EQ(Camera::AllCamerasCount(), 0);
}

}  // namespace
}  // namespace platform
