// Cost of one engine frame with many live objects whose components do trivial work.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

using namespace platform;

namespace {

class Spinner : public Component {
 public:
  float angle = 0.0f;

 protected:
  void Update() override { angle += 0.5f; }
};

class Ticker : public Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
  void LateUpdate() override { ticks ^= 1; }
};

void BM_EngineFrame(benchmark::State& state) {
  Engine engine;
  const int objects = static_cast<int>(state.range(0));
  for (int i = 0; i < objects; ++i) {
    GameObject* go = GameObject::Create("obj");
    go->AddComponent<Spinner>();
    go->AddComponent<Ticker>();
  }
  engine.Step(1.0f / 60.0f);  // Start runs once, outside the measurement
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * objects * 2);
}
BENCHMARK(BM_EngineFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A frame in which 50 objects are created and 50 destroyed, as when tiles are rebuilt.
void BM_EngineFrameWithChurn(benchmark::State& state) {
  Engine engine;
  std::vector<GameObject*> live;
  for (int i = 0; i < 2000; ++i) {
    GameObject* go = GameObject::Create("obj");
    go->AddComponent<Spinner>();
    live.push_back(go);
  }
  engine.Step(1.0f / 60.0f);
  std::size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      Destroy(live[next]);
      GameObject* go = GameObject::Create("obj");
      go->AddComponent<Spinner>();
      live[next] = go;
      next = (next + 1) % live.size();
    }
    engine.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_EngineFrameWithChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
