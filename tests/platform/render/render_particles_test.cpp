// The particle system's simulation: bursts and rates, lifetimes, the particle cap, children,
// gravity, simulation spaces, scaled time and seeded repeatability.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"

namespace platform {
namespace {

class RenderParticles : public ::testing::Test {
 protected:
  ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 1;
    return ps;
  }
  Engine engine;
};

TEST_F(RenderParticles, BurstsRatesLifetimeAndCap) {
  ParticleSystem* burst = Make("Burst");
  burst->bursts = {{0.0f, 30, 1, 0.0f}, {0.5f, 5, 2, 0.1f}};
  burst->maxParticles = 32;
  ParticleSystem* rate = Make("Rate");
  rate->rateOverTime = 20;
  rate->loop = true;
  rate->startLifetime = 10;

  engine.Step(0.25f);
  EXPECT_EQ(burst->ParticleCount(), 30);
  engine.Step(0.3f);  // t = 0.55: second burst, first cycle; the cap stops it at 32
  EXPECT_EQ(burst->ParticleCount(), 32);
  engine.StepFrames(3, 0.25f);  // t = 1.3: the first particles have lived their second
  EXPECT_LT(burst->ParticleCount(), 32);
  EXPECT_FALSE(burst->IsEmitting());
  engine.StepFrames(4, 0.25f);
  EXPECT_EQ(burst->ParticleCount(), 0);
  EXPECT_FALSE(burst->IsPlaying());
  EXPECT_FALSE(burst->IsAlive());

  EXPECT_EQ(rate->ParticleCount(), 46);  // 2.3 s at 20 per second, across loops
  EXPECT_TRUE(rate->IsPlaying());
}

TEST_F(RenderParticles, StopAndClearReachChildren) {
  ParticleSystem* parent = Make("Fireworks");
  ParticleSystem* child = Make("Sparks", parent->transform);
  for (ParticleSystem* ps : {parent, child}) {
    ps->loop = true;
    ps->rateOverTime = 50;
  }
  engine.Step(0.2f);
  EXPECT_GT(child->ParticleCount(), 0);

  parent->Stop(true);
  EXPECT_FALSE(child->IsPlaying());
  EXPECT_GT(child->ParticleCount(), 0);  // stopping leaves the live ones
  int left = child->ParticleCount();
  engine.Step(0.1f);
  EXPECT_EQ(child->ParticleCount(), left);  // but emits no more

  parent->Clear(true);
  EXPECT_EQ(parent->ParticleCount() + child->ParticleCount(), 0);
  parent->Play(false);
  engine.Step(0.2f);
  EXPECT_GT(parent->ParticleCount(), 0);
  EXPECT_EQ(child->ParticleCount(), 0);
}

TEST_F(RenderParticles, GravitySpacesScaledTimeAndSeeds) {
  ParticleSystem* local = Make("Local");
  ParticleSystem* world = Make("World");
  world->simulationSpace = ParticleSpace::World;
  for (ParticleSystem* ps : {local, world}) {
    ps->startSpeed = 0;
    ps->radius = 0;
    ps->gravityModifier = 1;
    ps->bursts = {{0, 1, 1, 0}};
  }
  engine.Step(1e-4f);  // emit at the origin
  ASSERT_EQ(world->ParticleCount(), 1);
  engine.StepFrames(30, 1 / 60.f);
  float fallen = -world->Particles()[0].position.y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.1f);  // half a second of free fall

  // Moving the emitters: local particles follow, world ones stay.
  local->transform->SetPosition({5, 0, 0});
  world->transform->SetPosition({5, 0, 0});
  Bounds lb, wb;
  ASSERT_TRUE(local->WorldBounds(lb));
  ASSERT_TRUE(world->WorldBounds(wb));
  EXPECT_NEAR(lb.center.x, 5, 0.01f);
  EXPECT_NEAR(wb.center.x, 0, 0.01f);

  // Paused time freezes the simulation.
  Time::timeScale = 0;
  Vector3 before = world->Particles()[0].position;
  engine.StepFrames(10, 1 / 60.f);
  EXPECT_EQ(world->Particles()[0].position, before);
  Time::timeScale = 1;

  // The same seed gives the same particles.
  auto spray = [&](const char* name) {
    ParticleSystem* ps = Make(name);
    ps->randomSeed = 1234;
    ps->shape = ParticleShape::Sphere;
    ps->startSpeed = ParticleRange(1, 3);
    ps->startSize = ParticleRange(0.1f, 0.5f);
    ps->Stop();
    ps->Play();
    ps->Emit(20);
    return ps;
  };
  ParticleSystem* a = spray("A");
  ParticleSystem* b = spray("B");
  engine.StepFrames(5, 1 / 60.f);
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  for (int i = 0; i < a->ParticleCount(); ++i) {
    EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
    EXPECT_EQ(a->Particles()[i].size, b->Particles()[i].size);
  }
}

}  // namespace
}  // namespace platform
