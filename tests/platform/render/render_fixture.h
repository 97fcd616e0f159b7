#pragma once
// Shared pieces of the render tests: a headless display with an engine and a render system,
// quad meshes wound as the board builds them, and small generated textures.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/resources/texture2d.h"

namespace rendertest {

using namespace platform;

// A w x h quad in the XY plane facing -Z (towards a default camera), the board's corner and
// triangle order: vertices (-w/2,-h/2), (-w/2,h/2), (w/2,-h/2), (w/2,h/2); triangles 0 1 2, 3 2 1.
inline std::shared_ptr<Mesh> MakeQuad(float w = 1.0f, float h = 1.0f) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{-w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, -h / 2, 0}, {w / 2, h / 2, 0}});
  m->SetUV({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  m->SetTriangles({0, 1, 2, 3, 2, 1});
  m->RecalculateNormals();
  return m;
}

inline std::shared_ptr<Texture2D> SolidTexture(Color32 c, int size = 4) {
  auto t = std::make_shared<Texture2D>(size, size);
  t->Fill(c);
  t->Apply();
  return t;
}

// A white disc on transparent (a sequin-shape mask).
inline std::shared_ptr<Texture2D> DiscTexture(int size = 64) {
  auto t = std::make_shared<Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      bool in = dx * dx + dy * dy <= 0.85f * 0.85f;
      t->SetPixel32(x, y, in ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 0));
    }
  t->Apply();
  return t;
}

inline GameObject* MakeMeshObject(const char* name, std::shared_ptr<Mesh> mesh,
                                  std::shared_ptr<Material> mat, Vector3 pos) {
  GameObject* go = GameObject::Create(name);
  go->transform.SetPosition(pos);
  go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(mat));
  return go;
}

// An orthographic camera at z = -10 looking down +Z, showing [-size*aspect, size*aspect] x
// [-size, size].
inline Camera* MakeOrthoCamera(float size = 1.0f, const char* name = "Camera") {
  GameObject* go = GameObject::Create(name);
  go->tag = "MainCamera";
  go->transform.SetPosition({0, 0, -10});
  Camera* cam = go->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = size;
  cam->backgroundColor = Color(0, 0, 0, 1);
  return cam;
}

// Engine + headless display + render system, made in the order they must go away in reverse.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override { Open(GraphicsApi::OpenGL33); }
  void Open(GraphicsApi api, int w = 128, int h = 128) {
    DisplaySettings s;
    s.headless = true;
    s.width = w;
    s.height = h;
    s.api = api;
    display = Display::Create(s);
    ASSERT_NE(display, nullptr) << "no headless GL context";
    renderer = std::make_unique<RenderSystem>(display.get());
    renderer->Attach(engine);
  }
  void TearDown() override {
    renderer.reset();
    display.reset();
  }
  Color32 Pixel(const Texture2D& t, int x, int y) const { return t.GetPixel32(x, y); }

  Engine engine;
  std::unique_ptr<Display> display;
  std::unique_ptr<RenderSystem> renderer;
};

// Channels within tolerance.
inline ::testing::AssertionResult Near(Color32 got, Color32 want, int tol = 8) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                       << ") want (" << int(want.r) << "," << int(want.g) << ","
                                       << int(want.b) << ")";
}

}  // namespace rendertest
