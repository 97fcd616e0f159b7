// Cost of one 0.005 s fixed step of the glass game's 2D world, measured through the engine
// (sync, Box2D step, transform write-back, contact callbacks): 40 drops poured over a dropped
// 30-segment line body among 10 static boxes, drops recycled so the pour never ends. And the
// segment ray casts the drawing makes for each new point.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/collision_listener2d.h"
#include "platform/physics2d/composite_collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"

using namespace platform;

namespace {

// Like the knock-sound listeners the game puts on level objects: looks at every contact.
class Knock : public Component, public CollisionListener2D {
 public:
  int knocks = 0;

 protected:
  void OnCollisionEnter2D(const Collision2D& c) override { knocks += c.relativeVelocity.y < -1.0f; }
};

// Puts drops that fell out of the world back above the spout.
class Recycler : public Component {
 public:
  std::vector<Rigidbody2D*> drops;
  int next = 0;
  int recycled = 0;

 protected:
  void FixedUpdate() override {
    for (Rigidbody2D* d : drops)
      if (d->transform->Position().y < -4.0f) {
        next = (next + 7) % 40;
        d->transform->SetPosition(Vector3(-2.0f + 0.1f * static_cast<float>(next), 3.5f, 0.0f));
        d->SetVelocity({0.5f, 0.0f});
        ++recycled;
      }
  }
};

void StaticBox(Vector2 at, Vector2 size, float degrees) {
  GameObject* o = GameObject::Create("Cube");
  o->transform.SetPosition(Vector3(at.x, at.y, 0));
  o->transform.SetEulerAngles(Vector3(0, 0, degrees));
  o->AddComponent<BoxCollider2D>()->SetSize(size);
  o->AddComponent<Knock>();
}

Recycler* recycler = nullptr;

void BuildScene() {
  Time::fixedDeltaTime = 0.005f;
  // Ten static boxes: a floor sloping to a gap the water leaves by, two walls, six pegs.
  StaticBox({-1.5f, -3.0f}, {5.2f, 0.3f}, -6.0f);
  StaticBox({3.6f, -3.4f}, {1.0f, 0.3f}, 0.0f);
  StaticBox({-4.2f, 0.0f}, {0.3f, 7.0f}, 0.0f);
  StaticBox({4.2f, 0.0f}, {0.3f, 7.0f}, 0.0f);
  for (int i = 0; i < 6; ++i)
    StaticBox({-2.5f + static_cast<float>(i), i % 2 ? -1.2f : -1.8f}, {0.3f, 0.3f}, 45.0f);

  // A drawn line: a dynamic body whose 30 segments feed one composite.
  GameObject* line = GameObject::Create("Curve");
  auto* body = line->AddComponent<Rigidbody2D>();
  auto* composite = line->AddComponent<CompositeCollider2D>();
  line->AddComponent<Knock>();
  for (int i = 0; i < 30; ++i) {
    GameObject* s = GameObject::Create("Segment", &line->transform);
    float t = static_cast<float>(i) / 29.0f;
    s->transform.SetPosition(Vector3(-3.0f + 4.0f * t, 1.0f - 1.2f * t + 0.3f * std::sin(6.0f * t), 0));
    s->transform.SetEulerAngles(Vector3(0, 0, -17.0f));
    s->transform.SetLocalScale(Vector3(0.17f, 0.08f, 1));
    auto* box = s->AddComponent<BoxCollider2D>();
    box->SetUsedByComposite(true);
  }
  composite->GenerateGeometry();
  (void)body;

  // Forty drops, poured from above.
  recycler = GameObject::Create("Water")->AddComponent<Recycler>();
  for (int i = 0; i < 40; ++i) {
    GameObject* d = GameObject::Create("Drop");
    d->transform.SetPosition(Vector3(-2.5f + 0.12f * static_cast<float>(i % 10), 2.0f + 0.25f * static_cast<float>(i / 10), 0));
    auto* rb = d->AddComponent<Rigidbody2D>();
    d->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    recycler->drops.push_back(rb);
  }
}

// Times each step of a 10 s pour (from 2 s in, when the line has landed and the water runs
// over it) and reports the median and the 95th percentile; every repetition replays the same
// deterministic pour.
void BM_Physics2DFixedStep(benchmark::State& state) {
  Engine engine;
  BuildScene();
  for (int i = 0; i < 400; ++i) engine.Step(0.005f);
  int recycledBefore = recycler->recycled;
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.Step(0.005f);  // exactly one fixed step per frame
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    micros.push_back(took.count() * 1e6);
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p95_us"] = micros[micros.size() * 95 / 100];
  // Shows the water kept moving while measured.
  int awake = 0;
  for (Rigidbody2D* d : recycler->drops) awake += !d->IsSleeping();
  state.counters["drops_awake"] = awake;
  state.counters["drops_recycled"] = recycler->recycled - recycledBefore;
}
BENCHMARK(BM_Physics2DFixedStep)
    ->UseManualTime()
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The forbidden-segment check of one candidate point: three short rays beside each other.
void BM_Physics2DSegmentRays(benchmark::State& state) {
  Engine engine;
  BuildScene();
  Physics2D::SetQueriesHitTriggers(false);
  for (int i = 0; i < 400; ++i) engine.Step(0.005f);
  float x = -3.0f;
  for (auto _ : state) {
    Vector2 a{x, 2.0f}, b{x + 0.1f, 1.9f};
    Vector2 n = Vector2(b.y - a.y, a.x - b.x).Normalized() * 0.07f;
    int hits = 0;
    for (Vector2 side : {Vector2::Zero(), n, n * -1.0f})
      hits += static_cast<bool>(Physics2D::Raycast(a + side, b - a, (b - a).Magnitude() + 0.05f));
    benchmark::DoNotOptimize(hits);
    x = x > 3.0f ? -3.0f : x + 0.01f;
  }
}
BENCHMARK(BM_Physics2DSegmentRays)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
