// Frame costs of the renderer: building the draw lists of a busy screen on the CPU (no GL),
// and whole frames drawn offscreen at 540 x 960 (llvmpipe on these machines), for a screen of
// textured quads with an interface on top and for the sequin board.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/display.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/resources/texture2d.h"

namespace {

using namespace platform;

// Red ramps with x and green with y through integer division, so the last texel stays short of
// full: at size 64, x = 63 gives 63 * 255 / 64 = 251.
std::shared_ptr<Texture2D> Pattern(int size) {
  auto t = std::make_shared<Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel32(x, y, Color32(std::uint8_t(x * 255 / size), std::uint8_t(y * 255 / size), 160, 255));
  t->Apply();
  return t;
}

// Corners run lower left, upper left, lower right, upper right, and the UV list must keep that
// order or the picture twists. The triangles 0-1-2 and 3-2-1 share the diagonal and wind the same
// way, so both face the same side. A new mesh is made per call, so no two objects share one.
std::shared_ptr<Mesh> Quad(Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1}) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});
  m->SetUV({{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}});
  m->SetTriangles({0, 1, 2, 3, 2, 1});
  m->RecalculateNormals();
  return m;
}

// Both projections are set up and the flag picks one. At z = 0 the orthographic view spans 10
// units in height and, at 540 x 960, 5.625 in width; the 55 degree view from 10 units away is
// slightly taller, about 10.4.
Camera* MakeCamera(bool ortho) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform.SetPosition({0, 0, -10});
  Camera* cam = go->AddComponent<Camera>();
  cam->orthographic = ortho;
  cam->orthographicSize = 5;
  cam->fieldOfView = 55;
  return cam;
}

// 2,000 textured quads in a 40 x 50 grid filling the view, sharing one atlas material.
std::vector<Transform*> MakeQuadScene(const std::shared_ptr<Texture2D>& atlas) {
  auto mat = Material::Create("Unlit/Texture");
  mat->SetMainTexture(atlas);
  std::vector<Transform*> objects;
  for (int i = 0; i < 2000; ++i) {
    // The last quad, i = 1999, gets c = 39 and r = 49 and lands at (2.66, 4.9), still inside the
    // orthographic view of MakeCamera.
    int c = i % 40, r = i / 40;
    GameObject* go = GameObject::Create("Quad");
    go->transform.SetPosition({-2.8f + c * 0.14f, -4.9f + r * 0.2f, 0});
    go->transform.SetLocalScale({0.12f, 0.12f, 1});
    // The atlas is treated as 8 x 8 cells that repeat over the grid: column 9 wraps to cell 1, so
    // u = 0.125.
    float u = float(c % 8) / 8, v = float(r % 8) / 8;
    go->AddComponent<MeshFilter>()->sharedMesh = Quad({u, v}, {u + 0.125f, v + 0.125f});
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    // The returned pointers are borrowed from the game objects and are good only while those
    // exist.
    objects.push_back(&go->transform);
  }
  return objects;
}

// 200 widgets (sliced panels of 9 quads from the interface atlas) and 50 labels of 12 glyphs
// from the font page, labels sitting on the first 50 widgets the way buttons do.
void FillInterface(CanvasDrawList& ui, const Texture2D* skin, const Texture2D* glyphs) {
  // The same list is refilled each frame, so the previous frame's commands have to go first.
  ui.Clear();
  for (int w = 0; w < 200; ++w) {
    float x = float(w % 10) * 54.0f, y = float(w / 10) * 48.0f;
    // A clip opens at widgets 0, 40, 80, 120 and 160 and closes at the 39th after each, so pushes
    // and pops balance only while the widget count is a multiple of 40. Four rows of 48 fit in its
    // height of 200.
    if (w % 40 == 0) ui.PushClip(Rect(0, y, 540, 200));
    // Nine 16 x 14 pieces form a 48 x 42 panel, each sampling its own third of the skin in both
    // directions.
    for (int sy = 0; sy < 3; ++sy)
      for (int sx = 0; sx < 3; ++sx)
        ui.AddRect(skin, Rect(x + sx * 16.0f, y + sy * 14.0f, 16, 14), Rect(sx / 3.0f, sy / 3.0f, 1 / 3.0f, 1 / 3.0f),
                   Color32(255, 255, 255, 230));
    // The label goes in straight after its own panel, so the first 50 widgets alternate between
    // the two textures while the other 150 stay on the skin.
    if (w < 50) {
      for (int g = 0; g < 12; ++g)
        ui.AddRect(glyphs, Rect(x + 2 + g * 4.0f, y + 14, 4, 12), Rect(g / 16.0f, 0, 1 / 16.0f, 1 / 16.0f),
                   Color32(20, 20, 20, 255));
    }
    if (w % 40 == 39) ui.PopClip();
  }
}

// The board: 20 x 40 pieces in two offset layers, two faces each, four shared materials.
std::shared_ptr<Material> sequinMats[4];
// Makes 1,600 pieces with 3,200 faces. The materials live at namespace scope and are replaced on
// each call, so a run starts with fresh ones.
void MakeBoard(const std::shared_ptr<Texture2D>& mask, const std::shared_ptr<Texture2D>& picture) {
  const int cols = 20, rows = 40;
  for (int i = 0; i < 4; ++i) {
    sequinMats[i] = Material::Create("Sequin");
    sequinMats[i]->SetTexture("_MainTex", mask);
    // A face covers 1/20 x 1/40 of the UV range, so tiling the mask 20 x 40 puts one whole mask on
    // each piece, while the picture is given no tiling and spreads over the board.
    sequinMats[i]->SetTextureScale("_MainTex", {float(cols), float(rows)});
    sequinMats[i]->SetTexture("_SecondTex", picture);
  }
  const float s = 0.24f;
  for (int layer = 0; layer < 2; ++layer)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        GameObject* piece = GameObject::Create("Piece");
        // The second layer moves half a pitch right and 0.5625 of a pitch up, that is 0.12 and
        // 0.135 units.
        piece->transform.SetPosition({-2.3f + c * s + layer * s / 2, -4.7f + r * s + layer * 0.5625f * s, 0});
        piece->transform.SetLocalScale({s, s, s});
        // With w = 1, z is the tangent of half the angle, so pieces tilt by at most about 11.4
        // degrees about z. Normalising is needed because these four numbers do not have unit
        // length.
        piece->transform.SetRotation(Quaternion(0, 0, 0.1f * std::sin(float(c + r)), 1).Normalized());
        for (int face = 0; face < 2; ++face) {
          GameObject* f = GameObject::Create("Face", &piece->transform);
          // Half a turn about y makes the two faces of a piece look in opposite directions.
          if (face == 0) f->transform.SetLocalEulerAngles({0, 180, 0});
          float uw = 1.0f / cols, uh = 1.0f / rows;
          f->AddComponent<MeshFilter>()->sharedMesh = Quad({c * uw, r * uh}, {(c + 1) * uw, (r + 1) * uh});
          // Layer and face together choose the material: layer 1, face 0 takes index 2.
          f->AddComponent<MeshRenderer>()->SetSharedMaterial(sequinMats[layer * 2 + face]);
        }
      }
}

void BM_BuildDrawLists(benchmark::State& state) {
  bool moving = state.range(0) != 0;
  // With no display in this benchmark, the screen size is set by hand.
  Screen::width = 540;
  Screen::height = 960;
  Engine engine;
  RenderSystem render(nullptr);  // CPU side only
  MakeCamera(true);
  auto atlas = Pattern(256);
  auto skin = Pattern(64), glyphs = Pattern(128);
  std::vector<Transform*> quads = MakeQuadScene(atlas);
  CanvasDrawList ui;
  int frame = 0;
  for (auto _ : state) {
    if (moving) {
      ++frame;
      for (std::size_t i = 0; i < quads.size(); ++i) {
        Vector3 p = quads[i]->LocalPosition();
        // The depth cycles through 0 to 0.06 in steps of 0.01. As frame grows by one, each quad's
        // value differs from its last one, so no transform stays unchanged between frames.
        p.z = 0.01f * float((frame + int(i)) % 7);
        quads[i]->SetLocalPosition(p);
      }
    }
    // Refilling and submitting the interface happen inside the timed loop, so their cost is part
    // of the result, as is moving the quads.
    FillInterface(ui, skin.get(), glyphs.get());
    RenderSystem::SubmitCanvas(&ui, 0);
    render.RenderFrame();
    benchmark::DoNotOptimize(render.LastDrawLists().data());
  }
  // Read after the loop, so the counters describe the last frame only; ui still holds that frame's
  // commands because it is cleared only at the next fill.
  const DrawList& l = render.LastDrawLists()[0];
  state.counters["batches"] = double(l.batches.size());
  state.counters["canvasCommands"] = double(ui.Commands().size());
}
BENCHMARK(BM_BuildDrawLists)->Arg(0)->Arg(1)->ArgNames({"moving"})->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BuildBoardLists(benchmark::State& state) {
  Screen::width = 540;
  Screen::height = 960;
  Engine engine;
  RenderSystem render(nullptr);
  // The argument switches dynamic batching, so the two runs compare the same still board with and
  // without it.
  render.builder.dynamicBatching = state.range(0) != 0;
  MakeCamera(false);
  MakeBoard(Pattern(64), Pattern(256));
  for (auto _ : state) {
    render.RenderFrame();
    benchmark::DoNotOptimize(render.LastDrawLists().data());
  }
  state.counters["batches"] = double(render.LastDrawLists()[0].batches.size());
}
BENCHMARK(BM_BuildBoardLists)->Arg(1)->Arg(0)->ArgNames({"batching"})->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// Whole frames at 540 x 960 on the offscreen target; one pixel is read back per frame so the
// figure includes the rasteriser's work, not just command submission.
void RunOffscreenFrames(benchmark::State& state, Engine& engine, Display& display, RenderSystem& render,
                        CanvasDrawList* ui, const Texture2D* skin, const Texture2D* glyphs) {
  // A null ui means a scene without an interface; skin and glyphs are then not touched.
  std::uint8_t px[4];
  for (auto _ : state) {
    if (ui) {
      FillInterface(*ui, skin, glyphs);
      RenderSystem::SubmitCanvas(ui, 0);
    }
    render.RenderFrame();
    display.ReadPixelsRGBA(0, 0, 1, 1, px);
    benchmark::DoNotOptimize(px);
  }
  (void)engine;
  // A rate counter is divided by the measured time, which turns the iteration count into frames
  // per second.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = render.LastFrameStats().drawCalls;
}

void BM_OffscreenQuadsAndInterface(benchmark::State& state) {
  Engine engine;
  DisplaySettings s;
  s.headless = true;
  auto display = Display::Create(s);
  if (!display) {
    state.SkipWithError("no headless GL context");
    return;
  }
  // Declared after the display so that it is destroyed first, while the display it draws to still
  // exists.
  RenderSystem render(display.get());
  MakeCamera(true);
  auto atlas = Pattern(256);
  auto skin = Pattern(64), glyphs = Pattern(128);
  MakeQuadScene(atlas);
  CanvasDrawList ui;
  RunOffscreenFrames(state, engine, *display, render, &ui, skin.get(), glyphs.get());
}
// Wall time is used because llvmpipe rasterises on its own threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(BM_OffscreenQuadsAndInterface)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_OffscreenBoard(benchmark::State& state) {
  Engine engine;
  DisplaySettings s;
  s.headless = true;
  auto display = Display::Create(s);
  if (!display) {
    state.SkipWithError("no headless GL context");
    return;
  }
  RenderSystem render(display.get());
  render.builder.dynamicBatching = state.range(0) != 0;
  MakeCamera(false);
  MakeBoard(Pattern(64), Pattern(256));
  // The three nulls leave out the interface, so only the board is drawn.
  RunOffscreenFrames(state, engine, *display, render, nullptr, nullptr, nullptr);
}
BENCHMARK(BM_OffscreenBoard)->Arg(1)->Arg(0)->ArgNames({"batching"})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
