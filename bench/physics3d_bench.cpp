// 3D physics hot paths: sphere casts through a sequin board (ours beside Bullet's own sweep on
// the same world), the per-frame transform sync and a fixed step with the board present.
//
// Before the timed runs, main() compares the hit sets of both sweeps and prints per-cast
// medians measured one cast at a time.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/physics.h"
#include "platform/physics3d/physics_world3d.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/physics3d/sphere_collider.h"

using namespace platform;

namespace {

struct Scene {
  std::unique_ptr<Engine> engine;
  std::vector<GameObject*> sequins;
  std::vector<Vector3> origins, directions;
};

// 20 columns x 40 rows x 2 offset layers at pitch 0.1: a thin box per sequin with a sphere on
// a child object, tilted a little as a stroked board is.
Scene& TheScene() {
  static Scene scene = [] {
    Scene s;
    s.engine = std::make_unique<Engine>();
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> tilt(-35.0f, 35.0f), u(0.0f, 1.0f);
    GameObject* root = GameObject::Create("Board");
    for (int layer = 0; layer < 2; ++layer)
      for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 20; ++c) {
          GameObject* q = GameObject::Create("Sequin", &root->transform);
          q->transform.SetLocalPosition({c * 0.1f + layer * 0.05f, r * 0.1f + layer * 0.05f, layer * 0.02f});
          q->transform.SetLocalEulerAngles({tilt(rng), 0, 0});
          q->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.01f});
          GameObject* ball = GameObject::Create("Sphere", &q->transform);
          ball->AddComponent<SphereCollider>()->SetRadius(0.04f);
          s.sequins.push_back(q);
        }
    // Casts from a camera 5 units in front of the board through points on it.
    for (int i = 0; i < 512; ++i) {
      Vector3 target{u(rng) * 2.0f, u(rng) * 4.0f, 0.0f};
      Vector3 origin{1.0f + (u(rng) - 0.5f) * 0.5f, 2.0f + (u(rng) - 0.5f) * 0.5f, -5.0f};
      s.origins.push_back(origin);
      s.directions.push_back((target - origin).Normalized());
    }
    Physics::SyncTransforms();
    return s;
  }();
  return scene;
}

struct AllHits : btCollisionWorld::ConvexResultCallback {
  std::vector<const btCollisionObject*> objects;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
    if (std::find(objects.begin(), objects.end(), r.m_hitCollisionObject) == objects.end())
      objects.push_back(r.m_hitCollisionObject);
    return m_closestHitFraction;  // stays 1: keep every hit along the path
  }
};

void BulletSweep(btDiscreteDynamicsWorld* world, btSphereShape& sphere, Vector3 o, Vector3 d, AllHits& hits) {
  hits.objects.clear();
  hits.m_closestHitFraction = 1.0f;
  hits.m_collisionFilterGroup = -1;
  hits.m_collisionFilterMask = Physics::DefaultRaycastLayers;
  Vector3 end = o + d * 100.0f;  // "no length limit": far past the board
  world->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), btVector3(o.x, o.y, o.z)),
                         btTransform(btQuaternion::getIdentity(), btVector3(end.x, end.y, end.z)), hits);
}

void BM_SphereCastAll(benchmark::State& state) {
  Scene& s = TheScene();
  float radius = state.range(0) / 100.0f;
  std::vector<RaycastHit> hits;
  std::size_t i = 0, total = 0;
  for (auto _ : state) {
    Physics::SphereCastNonAlloc(s.origins[i], radius, s.directions[i], hits);
    total += hits.size();
    benchmark::DoNotOptimize(hits.data());
    i = (i + 1) % s.origins.size();
  }
  state.counters["hits"] = benchmark::Counter(double(total), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SphereCastAll)->Arg(5)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_BulletConvexSweep(benchmark::State& state) {
  Scene& s = TheScene();
  float radius = state.range(0) / 100.0f;
  btDiscreteDynamicsWorld* world = PhysicsWorld3D::Get()->NativeWorld();
  btSphereShape sphere(radius);
  AllHits hits;
  std::size_t i = 0, total = 0;
  for (auto _ : state) {
    BulletSweep(world, sphere, s.origins[i], s.directions[i], hits);
    total += hits.objects.size();
    i = (i + 1) % s.origins.size();
  }
  state.counters["hits"] = benchmark::Counter(double(total), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BulletConvexSweep)->Arg(5)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

// The pass over every collider that a sync costs; moved = sequins turned before each sync.
void BM_SyncTransforms(benchmark::State& state) {
  Scene& s = TheScene();
  int moved = static_cast<int>(state.range(0));
  std::size_t next = 0;
  float angle = 0;
  for (auto _ : state) {
    for (int k = 0; k < moved; ++k) {
      s.sequins[next]->transform.SetLocalEulerAngles({angle, 0, 0});
      next = (next + 7) % s.sequins.size();
    }
    angle += 1.0f;
    Physics::SyncTransforms();
  }
}
BENCHMARK(BM_SyncTransforms)->Arg(0)->Arg(25)->Unit(benchmark::kMicrosecond);

// One fixed step of the board world with a few balls bouncing on a floor below it.
void BM_StepWithBoard(benchmark::State& state) {
  Scene& s = TheScene();
  (void)s;
  static std::vector<GameObject*> balls;
  if (balls.empty()) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform.SetPosition({1, -2, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 0.2f, 10});
    for (int i = 0; i < 8; ++i) {
      GameObject* b = GameObject::Create("Ball");
      b->transform.SetPosition({0.2f * i, -1.0f, -0.5f});
      b->AddComponent<SphereCollider>()->SetRadius(0.1f);
      b->AddComponent<Rigidbody>()->SetContinuousCollision(true);
      balls.push_back(b);
    }
  }
  PhysicsWorld3D* world = PhysicsWorld3D::Get();
  for (auto _ : state) {
    for (GameObject* b : balls) b->GetComponent<Rigidbody>()->WakeUp();
    world->Step(0.02f);
  }
}
BENCHMARK(BM_StepWithBoard)->Unit(benchmark::kMicrosecond);

double MedianMicros(std::vector<double>& v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Same casts both ways: identical hit sets apart from Bullet's near misses (a Bullet-only hit
// must show up in our cast when the radius grows by 1.5 mm), and per-cast medians.
void CompareWithBullet() {
  Scene& s = TheScene();
  btDiscreteDynamicsWorld* world = PhysicsWorld3D::Get()->NativeWorld();
  PhysicsWorld3D* physics = PhysicsWorld3D::Get();
  using Clock = std::chrono::steady_clock;
  std::printf("Sphere casts through %d sequin colliders (%zu casts per radius)\n",
              physics->QueryColliderCount(), s.origins.size());
  std::printf("%7s %10s %10s %7s %9s %10s %8s %10s %10s\n", "radius", "ours_us", "bullet_us", "ratio",
              "avg_hits", "bullet_miss", "grazing", "near_miss", "far_extra");
  for (float radius : {0.05f, 0.15f, 0.3f}) {
    btSphereShape sphere(radius);
    AllHits bullet;
    std::vector<RaycastHit> ours, grown;
    std::vector<double> tOurs, tBullet;
    int oursOnly = 0, grazing = 0, nearMiss = 0, farExtra = 0;
    std::size_t hitTotal = 0;
    for (int round = 0; round < 5; ++round)
      for (std::size_t i = 0; i < s.origins.size(); ++i) {
        auto t0 = Clock::now();
        Physics::SphereCastNonAlloc(s.origins[i], radius, s.directions[i], ours);
        auto t1 = Clock::now();
        BulletSweep(world, sphere, s.origins[i], s.directions[i], bullet);
        auto t2 = Clock::now();
        tOurs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        tBullet.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        if (round > 0) continue;
        hitTotal += ours.size();
        std::set<Collider*> a, b;
        for (auto& h : ours) a.insert(h.collider);
        for (auto* o : bullet.objects) b.insert(physics->ColliderOf(o));
        // Ours but not Bullet's: grazing touches (gone when 0.1 mm thinner) or Bullet misses.
        Physics::SphereCastNonAlloc(s.origins[i], radius - 0.0001f, s.directions[i], grown);
        std::set<Collider*> thinner;
        for (auto& h : grown) thinner.insert(h.collider);
        for (Collider* c : a)
          if (!b.count(c)) ++(thinner.count(c) ? oursOnly : grazing);
        Physics::SphereCastNonAlloc(s.origins[i], radius + 0.0015f, s.directions[i], grown);
        std::set<Collider*> g;
        for (auto& h : grown) g.insert(h.collider);
        for (Collider* c : b)
          if (!a.count(c)) ++(g.count(c) ? nearMiss : farExtra);
      }
    double mo = MedianMicros(tOurs), mb = MedianMicros(tBullet);
    std::printf("%7.2f %10.3f %10.3f %7.1f %9.1f %10d %8d %10d %10d\n", radius, mo, mb, mb / mo,
                double(hitTotal) / s.origins.size(), oursOnly, grazing, nearMiss, farExtra);
  }
  std::printf("(medians of single casts, alternating with Bullet so caches are cold; far_extra must be 0;\n"
              " bullet_miss = clear touches Bullet did not report; near_miss = Bullet extras within 1.5 mm)\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  bool compare = true;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--no_compare") {
      compare = false;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  if (compare) CompareWithBullet();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
