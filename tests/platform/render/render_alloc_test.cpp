// Steady frames must not allocate: a frame of meshes, sprites, text, particles and an interface
// list is drawn a few times to warm up, then further frames are counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/render/canvas.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "render_fixture.h"

namespace {
// Per thread: the GL driver's worker threads (shader compiles, cache writes) are not ours.
thread_local bool counting = false;
long allocations = 0;
}  // namespace

// The sanitizers bring their own allocator, which a replacement would fight with.
#if defined(__SANITIZE_ADDRESS__)
#define RENDER_COUNT_ALLOCATIONS 0
#else
#define RENDER_COUNT_ALLOCATIONS 1
// Counts this thread's C++ allocations while `counting` is set.
void* operator new(std::size_t n) {
  if (counting) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace rendertest {
namespace {

class RenderSteadyFrame : public RenderFixture {};

TEST_F(RenderSteadyFrame, DrawsWithoutAllocating) {
  if (!RENDER_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocation counting is off under the sanitizers";
  MakeOrthoCamera(1.0f);
  auto mat = Material::Create("Sequin");
  mat->SetTexture("_MainTex", DiscTexture());
  for (int i = 0; i < 500; ++i)
    MakeMeshObject("Quad", MakeQuad(0.05f, 0.05f), mat, {-0.9f + (i % 25) * 0.07f, -0.9f + (i / 25) * 0.09f, 0});
  auto spriteTex = SolidTexture(Color32(200, 100, 50), 16);
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Sprite");
    go->transform.SetPosition({-0.8f + i * 0.03f, 0.5f, -1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(spriteTex, Rect(0, 0, 16, 16), {0.5f, 0.5f}, 160.0f, Vector4(4, 4, 4, 4));
    sr->drawMode = i % 2 ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple;
    sr->size = {0.2f, 0.1f};
  }
  for (int i = 0; i < 5; ++i) {
    GameObject* go = GameObject::Create("Label");
    go->transform.SetPosition({-0.5f, -0.5f + i * 0.2f, -2});
    auto* t = go->AddComponent<TextMesh>();
    t->text = "Level " + std::to_string(i);
    t->characterSize = 0.05f;
  }
  GameObject* fx = GameObject::Create("Fx");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->Emit(100);
  CanvasDrawList ui;
  for (int i = 0; i < 40; ++i)
    ui.AddRect(i % 2 ? spriteTex.get() : nullptr, Rect(i * 3.0f, 10, 20, 20), Rect(0, 0, 1, 1), Color32(255, 255, 255, 128));

  // These frames are all alike; draw them anyway, since drawn frames are what must not allocate.
  renderer->skipStillFrames = false;
  for (int i = 0; i < 3; ++i) {
    RenderSystem::SubmitCanvas(&ui, 0);
    renderer->RenderFrame();
  }
  allocations = 0;
  counting = true;
  for (int i = 0; i < 5; ++i) {
    RenderSystem::SubmitCanvas(&ui, 0);
    renderer->RenderFrame();
    renderer->Present();
  }
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(renderer->LastFrameStats().triangles, 1000u);

  // Nor must the frames skipped as unchanged, which a still screen runs all the time.
  renderer->skipStillFrames = true;
  std::uint64_t drawn = renderer->FramesDrawn();
  counting = true;
  for (int i = 0; i < 5; ++i) {
    RenderSystem::SubmitCanvas(&ui, 0);
    renderer->RenderFrame();
    renderer->Present();
  }
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(renderer->FramesDrawn(), drawn);
}

}  // namespace
}  // namespace rendertest
