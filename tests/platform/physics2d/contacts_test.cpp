// Contact and trigger callbacks after the step, layers, and the world's life with the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "physics2d_fixture.h"

namespace physics2d_test {
namespace {

using Physics2DContacts = Physics2DFixture;

TEST_F(Physics2DContacts, BallDroppedOnStaticGroundEntersOnceAndStays) {
  // The same ground as one box, and as a static composite of two boxes the ball lands across.
  for (bool composite : {false, true}) {
    SCOPED_TRACE(composite ? "composite ground" : "box ground");
    GameObject* ground;
    if (composite) {
      ground = Object("Ground", {0, -0.5f});
      ground->AddComponent<CompositeCollider2D>();
      Box("Left", {-1, -0.5f}, {2, 1}, &ground->transform)->SetUsedByComposite(true);
      Box("Right", {1, -0.5f}, {2, 1}, &ground->transform)->SetUsedByComposite(true);
    } else {
      ground = Box("Ground", {0, -0.5f}, {4, 1})->gameObject;
    }
    auto* groundLog = ground->AddComponent<ContactLog>();
    Rigidbody2D* ball = Ball("Ball", {0, 1});
    auto* ballLog = ball->gameObject->AddComponent<ContactLog>();

    Steps(300);  // 1.5 s: lands after about 0.4 s and comes to rest
    EXPECT_EQ(ballLog->Count("enter Ground"), 1);
    EXPECT_EQ(ballLog->Count("exit Ground"), 0);
    EXPECT_GT(ballLog->Count("stay Ground"), 10);
    EXPECT_EQ(groundLog->Count("enter Ball"), 1);
    EXPECT_NEAR(ball->Position().y, 0.25f, 0.02f);

    ASSERT_EQ(ballLog->enters.size(), 1u);
    const Collision2D& hit = ballLog->enters[0];
    EXPECT_EQ(hit.otherCollider.Get(), ball->GetComponent<CircleCollider2D>());
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(hit.otherRigidbody.Get(), ball);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);   // from the ground towards the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 0.75f), 0.1f);  // met at ~3.8 up
    EXPECT_NEAR(groundLog->enters[0].relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(groundLog->enters[0].contacts[0].normal.y, -1.0f, 1e-3f);

    // Leaving the world ends the contact, seen after the next step.
    ball->gameObject->SetActive(false);
    Steps(1);
    EXPECT_EQ(groundLog->Count("exit Ball"), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.25f}), nullptr);
    Destroy(ground);
    Destroy(ball->gameObject);
    Steps(1);
  }
}

TEST_F(Physics2DContacts, DropFallingIntoAGlassTriggersEnterThenExit) {
  // The glass: a static trigger the drop falls through.
  GameObject* glass = Box("Glass", {0, 0}, {1, 1})->gameObject;
  glass->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  auto* glassLog = glass->AddComponent<ContactLog>();
  Rigidbody2D* drop = Ball("Drop", {0, 1.5f}, 0.1f);
  auto* dropLog = drop->gameObject->AddComponent<ContactLog>();

  Steps(100);  // 0.5 s: well inside, 1.2 below the start
  EXPECT_EQ(glassLog->Count("trigger-enter Drop"), 1);
  EXPECT_EQ(dropLog->Count("trigger-enter Glass"), 1);
  EXPECT_GT(glassLog->Count("trigger-stay Drop"), 0);
  EXPECT_EQ(glassLog->Count("trigger-exit Drop"), 0);
  EXPECT_EQ(glassLog->Count("enter Drop"), 0);  // passes through, no collision
  Steps(100);
  EXPECT_EQ(glassLog->Count("trigger-exit Drop"), 1);
  EXPECT_LT(drop->Position().y, -1.0f);
}

// Spawns a new body when it is hit and removes what hit it.
class Spawner : public Component, public CollisionListener2D {
 public:
  GameObject* spawned = nullptr;

 protected:
  void OnCollisionEnter2D(const Collision2D& c) override {
    spawned = GameObject::Create("Spawned");
    spawned->transform.SetPosition(Vector3(5, 5, 0));
    spawned->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    spawned->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    spawned->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Destroy(c.gameObject.Get());
  }
};

TEST_F(Physics2DContacts, BodyCreatedInACallbackAppearsAfterTheStep) {
  auto* spawner = Box("Ground", {0, -0.5f}, {4, 1})->gameObject->AddComponent<Spawner>();
  Ball("Ball", {0, 0.3f});
  int steps = 0;
  while (!spawner->spawned && steps < 100) {
    Steps(1);
    ++steps;
  }
  ASSERT_NE(spawner->spawned, nullptr);
  Ref<GameObject> spawned = spawner->spawned;
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), spawned->GetComponent<CircleCollider2D>());
  EXPECT_EQ(GameObject::Find("Ball"), nullptr);  // destroyed at the end of that frame
  Steps(20);
  ASSERT_TRUE(spawned);
  EXPECT_LT(spawned->transform.Position().y, 4.99f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.25f}), nullptr);
}

TEST_F(Physics2DContacts, IgnoredLayersPassThrough) {
  Box("Ground", {0, -0.5f}, {4, 1})->gameObject->layer = 8;
  Rigidbody2D* ghost = Ball("Ghost", {0, 0.5f});
  ghost->gameObject->layer = 9;
  Rigidbody2D* ball = Ball("Ball", {1, 0.5f});
  Physics2D::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1 << 9), 0);
  Steps(100);
  EXPECT_LT(ghost->Position().y, -0.5f);
  EXPECT_NEAR(ball->Position().y, 0.25f, 0.02f);
  // Moving the resting ball to the ignored layer drops it through; allowing the pair again
  // pushes the ghost, put back inside the ground, out of it.
  ball->gameObject->layer = 9;
  Steps(100);
  EXPECT_LT(ball->Position().y, -0.5f);
  Physics2D::IgnoreLayerCollision(8, 9, false);
  ghost->SetPosition({0, 0.2f});
  ghost->SetVelocity({0, 0});
  Steps(100);
  EXPECT_NEAR(ghost->Position().y, 0.25f, 0.05f);
}

TEST(Physics2DWorld, EachEngineStartsAFreshWorld) {
  std::optional<Engine> engine;
  engine.emplace();
  Time::fixedDeltaTime = 0.005f;
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>();
  Physics2D::SetGravity({0, -1});
  Physics2D::IgnoreLayerCollision(8, 9);
  Physics2D::SetQueriesHitTriggers(false);
  engine->StepFrames(10, 0.02f);
  EXPECT_NE(Physics2D::OverlapPoint({0, -0.01f}), nullptr);

  engine.reset();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);  // no engine, no world
  engine.emplace();
  EXPECT_EQ(Physics2D::Gravity().y, -9.81f);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(Physics2D::QueriesHitTriggers());
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.01f}), nullptr);
  GameObject* fresh = GameObject::Create("Fresh");
  auto* rb = fresh->AddComponent<Rigidbody2D>();
  fresh->AddComponent<CircleCollider2D>();
  engine->StepFrames(10, 0.02f);
  EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.2f, 0.01f);
}

}  // namespace
}  // namespace physics2d_test
