// CPU costs of the interface per frame: a catalogue-like screen (a header, a scrolling grid of
// 40 tiles with a picture, a caption and a button each) checked for changes when nothing moved,
// rebuilt when one label changed or the list scrolled, hit-tested for a press, and text laid
// out cold and from the cache.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/screen.h"
#include "platform/text/font.h"
#include "platform/text/text_layout.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_sprite.h"

namespace {

using namespace platform;

// Creates a child object, places it relative to its parent and gives it a component of type T,
// which must offer SetSize. The returned pointer is borrowed from the new object.
template <class T>
T* Add(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform.SetLocalPosition({pos.x, pos.y, 0});
  T* w = go->AddComponent<T>();
  w->SetSize(size);
  return w;
}

// The catalogue screen, built anew by each benchmark that uses it. Sizes are in the interface's
// own units, not screen pixels: the header is 1080 wide on a screen of 540. The engine comes first
// so that it outlives the other members.
struct Screen40 {
  Engine engine;
  UIRoot* root = nullptr;
  UILabel* coins = nullptr;
  UIScrollView* view = nullptr;

  Screen40() {
    Screen::width = 540;
    Screen::height = 960;
    GameObject* rootObject = GameObject::Create("UI");
    root = rootObject->AddComponent<UIRoot>();
    Transform* top = &rootObject->transform;
    Add<UISprite>("Header", top, {0, 860}, {1080, 200});
    coins = Add<UILabel>("Coins", top, {300, 860}, {300, 80});
    coins->SetText("1250");
    // The plain widget supplies the list's size; the scroll view is then added to the same object,
    // and the tiles go under its content object.
    view = Add<Widget>("List", top, {0, -100}, {1000, 1500})->gameObject->AddComponent<UIScrollView>();
    auto* grid = view->Content()->AddComponent<UIGrid>();
    grid->cellWidth = 320;
    grid->cellHeight = 320;
    // Forty tiles at three per line need 14 lines, 14 * 320 = 4480 units against a view 1500 high,
    // so most of the list lies outside the view.
    grid->maxPerLine = 3;
    grid->pivot = {0.5f, 1.0f};
    for (int i = 0; i < 40; ++i) {
      auto* tile = Add<UISprite>("Tile" + std::to_string(i), &view->Content()->transform, {}, {300, 300});
      tile->SetType(SpriteType::Sliced);
      tile->gameObject->AddComponent<UIButton>();
      auto* caption = Add<UILabel>("Caption", tile->transform, {0, -110}, {280, 60});
      caption->SetText("Picture " + std::to_string(i + 1));
    }
    // The tiles were all created at the origin, so the grid has to place them before the view is
    // reset to its start.
    grid->Reposition();
    view->ResetPosition();
    engine.StepFrames(2);
  }
};

void BM_UIStaticFrame(benchmark::State& state) {
  Screen40 s;
  for (auto _ : state) benchmark::DoNotOptimize(s.root->Build());
}
BENCHMARK(BM_UIStaticFrame);

void BM_UIRebuildOneLabel(benchmark::State& state) {
  Screen40 s;
  int n = 0;
  for (auto _ : state) {
    // Alternates between 1000 and 1001, so the text differs from the previous one on each pass
    // while keeping four digits.
    s.coins->SetText(std::to_string(1000 + (n++ & 1)));
    benchmark::DoNotOptimize(s.root->Build());
  }
}
BENCHMARK(BM_UIRebuildOneLabel);

void BM_UIScrollFrame(benchmark::State& state) {
  Screen40 s;
  float dir = 1.0f;
  for (auto _ : state) {
    // Moving one unit forth and then back keeps the content within a unit of its start however
    // many passes run.
    s.view->MoveContent({0, dir});
    dir = -dir;
    benchmark::DoNotOptimize(s.root->Build());
  }
}
BENCHMARK(BM_UIScrollFrame);

void BM_UIRaycast(benchmark::State& state) {
  Screen40 s;
  // The point and the screen stay the same, so each pass repeats the same search.
  for (auto _ : state) benchmark::DoNotOptimize(s.root->Raycast({270, 600}));
}
BENCHMARK(BM_UIRaycast);

void BM_TextLayoutCold(benchmark::State& state) {
  TextSettings settings;
  settings.font = Font::Default();
  settings.pixelSize = 24;
  settings.maxWidth = 400;
  TextLayout warm("Stroke the board to uncover the picture underneath", settings);
  warm.Update();  // glyphs rasterised once; what is measured is the layout itself
  int n = 0;
  for (auto _ : state) {
    // A new layout object per pass keeps results held in an earlier object out of the measurement,
    // and the two texts alternate, the one with the exclamation mark first. Construction is timed
    // too.
    TextLayout layout(n++ & 1 ? "Stroke the board to uncover the picture underneath"
                              : "Stroke the board to uncover the picture underneath!",
                      settings);
    benchmark::DoNotOptimize(layout.Quads().size());
  }
}
BENCHMARK(BM_TextLayoutCold);

void BM_TextLayoutCached(benchmark::State& state) {
  TextSettings settings;
  settings.font = Font::Default();
  settings.pixelSize = 24;
  TextLayout layout("1250", settings);
  for (auto _ : state) {
    // Text and settings are the ones the layout already has, so this measures the cost of finding
    // that nothing changed.
    layout.SetText("1250");
    layout.SetSettings(settings);
    benchmark::DoNotOptimize(layout.Update());
  }
}
BENCHMARK(BM_TextLayoutCached);

}  // namespace

BENCHMARK_MAIN();
