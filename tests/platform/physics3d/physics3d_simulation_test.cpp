// Simulation through the engine's fixed step: bodies, contacts, triggers and their callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/collision_listener.h"
#include "platform/physics3d/mesh_collider.h"
#include "platform/physics3d/physics.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/physics3d/sphere_collider.h"

namespace platform {
namespace {

// Builds small scenes of colliders and rigidbodies, steps an Engine through them in frames of 1/60
// s, and checks where bodies end up and which callbacks arrived. A fixture owns the engine and
// supplies ground, balls and timing, while a recorder component turns callbacks into strings that
// tests compare. Frame time and fixed step are set equal, so elapsed time maps directly onto
// simulation steps. The last test does without the fixture, because it must end one engine before
// starting the next.
constexpr float kStep = 1.0f / 60.0f;

// Records every callback it gets, as "enter:Other" etc., with the step it came in.
class Recorder : public Component, public CollisionListener {
 public:
  std::vector<std::string> log;
  std::vector<Collision> enters;
  // Optional hook, run after the entry is stored, through which a test can change the scene from
  // inside the callback.
  std::function<void(const Collision&)> onEnter;

  void OnCollisionEnter(const Collision& c) override {
    log.push_back("enter:" + c.gameObject->name);
    enters.push_back(c);
    if (onEnter) onEnter(c);
  }
  void OnCollisionExit(const Collision& c) override { log.push_back("exit:" + c.gameObject->name); }
  void OnTriggerEnter(Collider* other) override { log.push_back("tenter:" + other->gameObject->name); }
  void OnTriggerExit(Collider* other) override { log.push_back("texit:" + other->gameObject->name); }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

class Physics3DSimulation : public ::testing::Test {
 protected:
  void SetUp() override { Time::fixedDeltaTime = kStep; }

  // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0 and heights in the
  // tests read as distance above the ground.
  GameObject* Ground(const char* name = "Ground", float bounciness = 0.0f) {
    GameObject* g = GameObject::Create(name);
    g->transform.SetPosition({0, -0.5f, 0});
    auto* box = g->AddComponent<BoxCollider>();
    box->SetSize({10, 1, 10});
    box->SetBounciness(bounciness);
    return g;
  }
  // Radius 0.25 puts the centre of a ball resting on Ground at y = 0.25, the value the resting
  // checks expect.
  GameObject* Ball(const char* name, Vector3 at, float bounciness = 0.0f) {
    GameObject* b = GameObject::Create(name);
    b->transform.SetPosition(at);
    auto* s = b->AddComponent<SphereCollider>();
    s->SetRadius(0.25f);
    s->SetBounciness(bounciness);
    b->AddComponent<Rigidbody>();
    return b;
  }
  // Adding 0.5 rounds to the nearest frame before the cast truncates: 0.3 s gives 18 frames even
  // if the float quotient falls just below 18.
  void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }

  Engine engine;
};

TEST_F(Physics3DSimulation, DroppedBallBouncesWithOneEnterPerContactAndAnExit) {
  GameObject* ground = Ground("Ground", 0.7f);
  auto* groundLog = ground->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 2.0f, 0}, 0.7f);
  auto* ballLog = ball->AddComponent<Recorder>();
  // Free fall for 0.3 s covers about 0.44, leaving the ball near 1.56: below the 1.7 limit, yet
  // too high to have touched anything.
  Run(0.3f);
  EXPECT_LT(ball->transform.Position().y, 2.0f - 0.3f);  // falling under gravity
  EXPECT_TRUE(ballLog->log.empty());
  Run(4.0f);
  // Contacts alternate enter, exit, enter, ... and the ball bounced more than once.
  ASSERT_GE(ballLog->log.size(), 3u);
  // Even entries must be enters and odd ones exits, so an enter repeated while a contact lasts
  // fails at its index.
  for (std::size_t i = 0; i < ballLog->log.size(); ++i)
    EXPECT_EQ(ballLog->log[i], i % 2 == 0 ? "enter:Ground" : "exit:Ground") << i;
  EXPECT_GE(ballLog->Count("exit:Ground"), 1);
  EXPECT_EQ(groundLog->Count("enter:Ball"), ballLog->Count("enter:Ground"));
  EXPECT_EQ(groundLog->Count("exit:Ball"), ballLog->Count("exit:Ground"));
  // First impact: contact under the ball, normal up towards it, ground rushing up at ~sqrt(2gh).
  const Collision& first = ballLog->enters.at(0);
  ASSERT_FALSE(first.contacts.empty());
  EXPECT_NEAR(first.contacts[0].point.y, 0.0f, 0.05f);
  EXPECT_NEAR(first.contacts[0].normal.y, 1.0f, 1e-3f);
  // The centre drops from 2 to 0.25, so the speed is about 5.86. It is positive because it is the
  // other body's velocity relative to this one: 0 - (-5.86).
  EXPECT_NEAR(first.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.75f), 0.4f);
  EXPECT_EQ(first.thisCollider, ball->GetComponent<SphereCollider>());
  // A collision describes the other side: the ground has no Rigidbody, so the ball sees null,
  // while the ground's record names the ball's body and has the normal flipped.
  EXPECT_EQ(first.rigidbody, nullptr);
  EXPECT_EQ(groundLog->enters.at(0).rigidbody, ball->GetComponent<Rigidbody>());
  EXPECT_NEAR(groundLog->enters.at(0).contacts.at(0).normal.y, -1.0f, 1e-3f);
  // It comes to rest on the ground and falls asleep.
  Run(6.0f);
  EXPECT_NEAR(ball->transform.Position().y, 0.25f, 0.02f);
  EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(Physics3DSimulation, CallbacksMayCreateAndDestroyObjects) {
  Ground();
  GameObject* ball = Ball("Ball", {0, 1.0f, 0});
  auto* rec = ball->AddComponent<Recorder>();
  GameObject* spawned = nullptr;
  Ref<GameObject> ballRef(ball);
  rec->onEnter = [&](const Collision&) {
    // Keeps the spawn to one, since the ball lives on until the end of the frame.
    if (spawned) return;
    spawned = Ball("Spawned", {3, 2, 0});
    EXPECT_TRUE(Physics::CheckSphere({3, 2, 0}, 0.1f));  // in queries at once
    Destroy(ball);
  };
  // The fall from 1 to 0.25 takes about 0.39 s, some 24 steps; the cap of 200 ends the loop if no
  // contact comes.
  int steps = 0;
  while (!spawned && steps++ < 200) engine.Step(kStep);
  ASSERT_NE(spawned, nullptr);
  EXPECT_FALSE(ballRef);  // destroyed at the end of that frame
  Run(0.5f);
  EXPECT_LT(spawned->transform.Position().y, 1.0f);  // simulated from the next step on
  Run(1.0f);
  EXPECT_NEAR(spawned->transform.Position().y, 0.25f, 0.02f);
}

TEST_F(Physics3DSimulation, KinematicBodyFollowsItsTransformAndCarriesABall) {
  GameObject* lift = GameObject::Create("Lift");
  lift->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
  auto* rb = lift->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  // The lift's top is at 0.1, so a resting ball sits at 0.35; starting at 0.36 lets it settle
  // quickly.
  GameObject* ball = Ball("Ball", {0, 0.36f, 0});
  Run(0.5f);
  EXPECT_EQ(lift->transform.Position(), Vector3(0, 0, 0));  // gravity does not move it
  // One move of 0.02 before each step gives a steady speed of 0.02 * 60 = 1.2 and ends at height
  // 1.2.
  for (int i = 1; i <= 60; ++i) {
    lift->transform.SetPosition({0, i * 0.02f, 0});
    engine.Step(kStep);
  }
  EXPECT_NEAR(ball->transform.Position().y, 1.2f + 0.1f + 0.25f, 0.05f);
  EXPECT_NEAR(rb->Velocity().y, 0.02f / kStep, 0.05f);  // velocity from its motion
  // Queries see the lift where its Transform is.
  RaycastHit hit;
  // At x = z = 1.5 the ray is within the lift's half width of 2 but clear of the ball in the
  // middle, so it hits the top at 1.2 + 0.1 = 1.3.
  ASSERT_TRUE(Physics::Raycast({1.5f, 5, 1.5f}, Vector3::Down(), hit));
  EXPECT_EQ(hit.gameObject, lift);
  EXPECT_NEAR(hit.point.y, 1.3f, 1e-4f);
}

TEST_F(Physics3DSimulation, TriggersReportOverlapsWithoutStopping) {
  GameObject* zone = GameObject::Create("Zone");
  zone->transform.SetPosition({0, 1, 0});
  auto* box = zone->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 3, 0});
  auto* ballLog = ball->AddComponent<Recorder>();
  // Nothing lies below the zone, so the ball falls about 11 in this time. Comparing whole logs
  // also rules out repeated entries and solid collisions.
  Run(1.5f);
  EXPECT_LT(ball->transform.Position().y, 0.0f);
  EXPECT_EQ(ballLog->log, (std::vector<std::string>{"tenter:Zone", "texit:Zone"}));
  EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"tenter:Ball", "texit:Ball"}));
}

TEST_F(Physics3DSimulation, ForceModesAndConstraints) {
  // The speeds work out as 10 / 2 / 60 = 0.083 for force, 10 / 60 = 0.167 for acceleration, 10 / 2
  // = 5 for impulse and 10 for velocity change.
  struct Row {
    const char* name;
    ForceMode mode;
    float expected;  // speed after one step for 10 units on mass 2
  };
  float x = 0;
  for (Row r : {Row{"force", ForceMode::Force, 10.0f / 2 * kStep},
                Row{"acceleration", ForceMode::Acceleration, 10.0f * kStep},
                Row{"impulse", ForceMode::Impulse, 5.0f}, Row{"velocity", ForceMode::VelocityChange, 10.0f}}) {
    SCOPED_TRACE(r.name);
    GameObject* o = GameObject::Create(r.name);
    o->transform.SetPosition({0, x += 10, 0});  // apart: the last row's object goes at frame end
    o->transform.SetEulerAngles({0, 90, 0});    // local forward = world +x
    o->AddComponent<SphereCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(2);
    rb->SetUseGravity(false);
    rb->AddRelativeForce({0, 0, 10}, r.mode);
    engine.Step(kStep);
    EXPECT_NEAR(rb->Velocity().x, r.expected, 1e-3f);
    EXPECT_NEAR(rb->Velocity().z, 0.0f, 1e-3f);
    engine.Step(kStep);  // a continuous force lasts one step only
    EXPECT_NEAR(rb->Velocity().x, r.expected, 1e-3f);
    Destroy(o);
  }
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->AddComponent<BoxCollider>();
  auto* rb = spinner->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  // This mode leaves inertia out, and with no angular drag the spin stays at 3 rad/s, so one step
  // turns the box 0.05 rad, about 2.86 degrees.
  rb->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  engine.Step(kStep);
  EXPECT_NEAR(rb->AngularVelocity().y, 3.0f, 1e-3f);
  EXPECT_NEAR(spinner->transform.EulerAngles().y, 3.0f * kStep * math::Rad2Deg, 0.05f);

  GameObject* pinned = Ball("Pinned", {0, 5, 0});
  auto* prb = pinned->GetComponent<Rigidbody>();
  // Gravity is still on, so the frozen y axis is what holds the ball at 5; x stays free and moves
  // 1 * 0.5 s = 0.5.
  prb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  prb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  Run(0.5f);
  EXPECT_NEAR(pinned->transform.Position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(pinned->transform.Position().x, 0.5f, 0.02f);
}

TEST_F(Physics3DSimulation, LayerMatrixAndDisabledCollidersLetBodiesThrough) {
  GameObject* ground = Ground();
  GameObject* ball = Ball("Ball", {0, 0.26f, 0});
  auto* rec = ball->AddComponent<Recorder>();
  Run(0.5f);
  EXPECT_NEAR(ball->transform.Position().y, 0.25f, 0.02f);
  ASSERT_EQ(rec->Count("enter:Ground"), 1);
  // Switching the ground off drops the ball (it wakes up) and ends the contact.
  ground->GetComponent<BoxCollider>()->SetEnabled(false);
  Run(0.5f);
  EXPECT_LT(ball->transform.Position().y, -0.5f);
  EXPECT_EQ(rec->Count("exit:Ground"), 1);

  ground->GetComponent<BoxCollider>()->SetEnabled(true);
  GameObject* other = Ball("Other", {2, 1, 0});
  other->layer = 8;
  ground->layer = 9;
  // Set as (8, 9) and read back as (9, 8): the pair has no order. With it ignored, a second of
  // fall takes Other from 1 to about -3.9 instead of resting at 0.25.
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Run(1.0f);
  EXPECT_LT(other->transform.Position().y, -1.0f);
}

TEST_F(Physics3DSimulation, BallBouncesOnKinematicMeshParts) {
  // A flat ring segment made of triangles, kinematic like a tower part.
  std::vector<Vector3> v;
  std::vector<int> t;
  // Nine vertex pairs at angles 0 to 1.6 rad: inner ones (radius 0.3) at even indices, outer ones
  // (1.5) at odd.
  for (int i = 0; i <= 8; ++i) {
    float a = i * 0.2f;
    v.push_back({std::cos(a) * 0.3f, 0, std::sin(a) * 0.3f});
    v.push_back({std::cos(a) * 1.5f, 0, std::sin(a) * 1.5f});
  }
  // Each pair and the next form a quad of two triangles, for i = 0 these are 0, 2, 1 and 1, 2, 3.
  // The index order sets the side they face.
  for (int i = 0; i < 8; ++i) {
    int k = 2 * i;
    t.insert(t.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});  // facing up
  }
  GameObject* part = GameObject::Create("Part");
  part->AddComponent<MeshCollider>()->SetMesh(v, t);
  part->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // Angle 0.8 is the fifth pair and 0.9 is midway between the radii, so the ball lands on an edge
  // shared by two quads, yet must report one enter, not one per triangle.
  Vector3 above{std::cos(0.8f) * 0.9f, 1.0f, std::sin(0.8f) * 0.9f};
  GameObject* ball = Ball("Ball", above);
  auto* rec = ball->AddComponent<Recorder>();
  Run(1.0f);
  EXPECT_EQ(rec->Count("enter:Part"), 1);
  EXPECT_NEAR(ball->transform.Position().y, 0.25f, 0.03f);
  // Thrown: dynamic, its collider off, the ball falls through; the part falls too.
  part->GetComponent<Rigidbody>()->SetIsKinematic(false);
  part->GetComponent<MeshCollider>()->SetEnabled(false);
  part->GetComponent<Rigidbody>()->AddRelativeForce({0, 0, 50});
  Run(0.5f);
  EXPECT_LT(ball->transform.Position().y, -0.5f);
  EXPECT_LT(part->transform.Position().y, -0.5f);
  EXPECT_GT(part->transform.Position().z, 0.05f);
}

// The inner scope destroys the first engine before the second exists. Gravity and the collider
// count are changed there so that leftovers would show.
TEST(Physics3DWorld, EachEngineHasAFreshWorld) {
  {
    Engine first;
    Physics::SetGravity({0, -1, 0});
    GameObject::Create("Ball")->AddComponent<SphereCollider>();
    EXPECT_EQ(PhysicsWorld3D::Get()->QueryColliderCount(), 1);
  }
  // Tests and tools make engines one after another; nothing carries over.
  Engine second;
  // Checked before Get, which must hand back a world even when there was none.
  EXPECT_EQ(PhysicsWorld3D::Find(), nullptr);
  EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
  EXPECT_EQ(PhysicsWorld3D::Get()->QueryColliderCount(), 0);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.5f));
}

}  // namespace
}  // namespace platform
