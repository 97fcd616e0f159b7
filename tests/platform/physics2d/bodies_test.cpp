// Bodies in the 2D world: composites of boxes, body types, forces, moves and templates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "physics2d_fixture.h"

namespace physics2d_test {
namespace {

using Physics2DBodies = Physics2DFixture;

// A line body as the drawing makes it: a root with a body and a composite, boxes below it.
struct Line {
  GameObject* root;
  Rigidbody2D* rb;
  CompositeCollider2D* composite;
  std::vector<BoxCollider2D*> boxes;
};

TEST_F(Physics2DBodies, CompositeOfBoxesHasItsCentreOfMassAndFallsAsOne) {
  Line line;
  line.root = Object("Line", {1, 5});
  line.rb = line.root->AddComponent<Rigidbody2D>();
  line.composite = line.root->AddComponent<CompositeCollider2D>();
  // A 1 x 1 box at the root and a 2 x 1 box (a unit box scaled, turned 90 degrees) 3 to the
  // right: areas 1 and 2, so the centre is 2 to the right of the root.
  line.boxes.push_back(Box("A", {1, 5}, {1, 1}, &line.root->transform));
  line.boxes.push_back(Box("B", {4, 5}, {1, 1}, &line.root->transform, 90.0f));
  line.boxes[1]->transform->SetLocalScale(Vector3(1, 2, 1));
  for (auto* b : line.boxes) b->SetUsedByComposite(true);
  line.composite->GenerateGeometry();

  EXPECT_EQ(line.composite->ShapeSourceCount(), 2);
  EXPECT_NEAR(line.rb->CenterOfMass().x, 2.0f, 1e-4f);
  EXPECT_NEAR(line.rb->WorldCenterOfMass().x, 3.0f, 1e-4f);
  EXPECT_NEAR(line.rb->WorldCenterOfMass().y, 5.0f, 1e-4f);
  EXPECT_NEAR(line.rb->Mass(), 1.0f, 1e-5f);  // set mass by default, whatever the area
  line.rb->SetUseAutoMass(true);
  EXPECT_NEAR(line.rb->Mass(), 3.0f, 1e-3f);
  // The shapes fill B's turned, scaled extent: 2 wide along x, 1 high.
  EXPECT_EQ(Physics2D::OverlapPoint({4.9f, 5.4f}), line.composite);
  EXPECT_EQ(Physics2D::OverlapPoint({4.9f, 5.6f}), nullptr);

  // Re-centre the pivot on the centre of mass, as a finished line does.
  Vector2 com = line.rb->WorldCenterOfMass();
  for (auto* b : line.boxes) b->transform->SetParent(nullptr);
  line.root->transform.SetPosition(Vector3(com.x, com.y, 0));
  for (auto* b : line.boxes) b->transform->SetParent(&line.root->transform);
  line.composite->GenerateGeometry();
  EXPECT_NEAR(line.rb->CenterOfMass().x, 0.0f, 1e-4f);
  EXPECT_NEAR(line.rb->WorldCenterOfMass().x, 3.0f, 1e-4f);
  EXPECT_NEAR(line.rb->Position().x, 3.0f, 1e-5f);

  // One body: both boxes fall the same way and keep their places on it.
  Steps(100);
  float drop = 5.0f - line.root->transform.Position().y;
  EXPECT_NEAR(drop, 0.5f * 9.81f * 0.25f, 0.05f);  // free fall for 0.5 s
  for (auto* b : line.boxes) EXPECT_NEAR(5.0f - b->transform->Position().y, drop, 1e-4f);
  EXPECT_NEAR(line.boxes[1]->transform->Position().x - line.boxes[0]->transform->Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(line.rb->Velocity().y, -9.81f * 0.5f, 0.05f);
}

// Builds a line while it is drawn: a kinematic trigger body, one segment box per frame.
Line DrawLine(GameObject* segmentTemplate, Vector2 from, Vector2 to, int segments,
              const std::function<void()>& frame) {
  Line line;
  line.root = GameObject::Create("Curve");
  line.rb = line.root->AddComponent<Rigidbody2D>();
  line.rb->SetBodyType(RigidbodyType2D::Kinematic);
  line.composite = line.root->AddComponent<CompositeCollider2D>();
  line.composite->SetIsTrigger(true);
  Vector2 step = (to - from) / static_cast<float>(segments);
  float degrees = std::atan2(step.y, step.x) * math::Rad2Deg;
  for (int i = 0; i < segments; ++i) {
    GameObject* s = Instantiate(segmentTemplate, &line.root->transform);
    Vector2 mid = from + step * (i + 0.5f);
    s->transform.SetPosition(Vector3(mid.x, mid.y, 0));
    s->transform.SetEulerAngles(Vector3(0, 0, degrees));
    s->transform.SetLocalScale(Vector3(step.Magnitude() + 0.03f, 0.08f, 1));
    auto* box = s->GetComponent<BoxCollider2D>();
    box->SetUsedByComposite(true);
    line.boxes.push_back(box);
    frame();
  }
  return line;
}

// Finishing a line: solid, dynamic, pivot moved onto the centre of mass.
void Activate(Line& line, const std::vector<BoxCollider2D*>& moved) {
  line.composite->SetIsTrigger(false);
  line.rb->SetBodyType(RigidbodyType2D::Dynamic);
  line.composite->GenerateGeometry();
  for (auto* b : moved) b->transform->SetParent(nullptr);
  Vector2 com = line.rb->WorldCenterOfMass();
  line.root->transform.SetPosition(Vector3(com.x, com.y, 0));
  for (auto* b : moved) b->transform->SetParent(&line.root->transform);
  line.composite->GenerateGeometry();
}

TEST_F(Physics2DBodies, DrawnLinesBecomeBodiesAndMerge) {
  GameObject* segment = GameObject::CreateTemplate("Segment");
  segment->AddComponent<BoxCollider2D>();
  Physics2D::SetQueriesHitTriggers(false);
  Box("Floor", {0, -3}, {20, 1});

  // While drawn, the line is a trigger: queries that skip triggers do not see it.
  Line first = DrawLine(segment, {-2, 0}, {2, 0}, 20, [&] { Steps(1); });
  EXPECT_FALSE(Physics2D::Raycast({0, 1}, {0, -1}, 2.0f));
  EXPECT_EQ(first.composite->ShapeSourceCount(), 20);
  EXPECT_NEAR(first.root->transform.Position().y, 0.0f, 1e-6f);  // kinematic: it stays
  Activate(first, first.boxes);
  EXPECT_NEAR(first.root->transform.Position().x, 0.0f, 1e-3f);
  EXPECT_EQ(Physics2D::Raycast({0, 1}, {0, -1}, 2.0f).collider.Get(), first.composite);

  // A second line ending on the first joins it: its segments move under the first root.
  Line second = DrawLine(segment, {2, 0}, {2, 2}, 10, [&] {});
  for (auto* b : second.boxes) b->transform->SetParent(&first.root->transform);
  Destroy(second.composite);
  // Every segment of the merged line leaves the root while it moves, or the older ones would
  // jump with it.
  first.boxes.insert(first.boxes.end(), second.boxes.begin(), second.boxes.end());
  Activate(first, first.boxes);
  EXPECT_EQ(first.composite->ShapeSourceCount(), 30);
  EXPECT_EQ(second.composite->ShapeSourceCount(), 0);
  // The L's centre of mass: 4 units along y = 0 and 2 units up at x = 2 (each 0.08 thick).
  Vector2 com = first.rb->WorldCenterOfMass();
  EXPECT_NEAR(com.x, (0.0f * 4 + 2.0f * 2) / 6, 0.02f);
  EXPECT_NEAR(com.y, (0.0f * 4 + 1.0f * 2) / 6, 0.02f);
  EXPECT_NEAR(first.root->transform.Position().x, com.x, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 1.5f}), first.composite);

  // It falls as one onto the floor; the emptied root is left with nothing to hit.
  Steps(400);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 1.5f}), nullptr);
  RaycastHit2D hit = Physics2D::Raycast({-1, 0}, {0, -1}, 5.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider.Get(), first.composite);
  EXPECT_LT(hit.point.y, -2.3f);
  Destroy(first.root);
  Destroy(second.root);
  Steps(1);
  EXPECT_EQ(Physics2D::Raycast({-1, 0}, {0, -1}, 5.0f).collider->gameObject->name, "Floor");
}

TEST_F(Physics2DBodies, SwitchingBodyTypesKeepsThePose) {
  Rigidbody2D* rb = Ball("Ball", {0, 10});
  rb->SetRotation(150.0f);
  Steps(40);
  Vector2 at = rb->Position();
  ASSERT_LT(at.y, 9.9f);

  struct Case {
    RigidbodyType2D type;
    Vector2 velocity;  // set after the switch
    float expectedDy;  // over the next 20 steps
  };
  const Case cases[] = {
      {RigidbodyType2D::Static, {0, 3}, 0.0f},                 // cannot be given a velocity
      {RigidbodyType2D::Kinematic, {0, 2}, 2.0f * 0.1f},       // velocity only, no gravity
      {RigidbodyType2D::Dynamic, {0, 0}, -0.5f * 9.81f * 0.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    rb->SetBodyType(c.type);
    EXPECT_EQ(rb->BodyType(), c.type);
    EXPECT_NEAR(rb->Position().x, at.x, 1e-6f);
    EXPECT_NEAR(rb->Position().y, at.y, 1e-6f);
    EXPECT_NEAR(rb->Rotation(), 150.0f, 1e-3f);
    EXPECT_NEAR(rb->transform->EulerAngles().z, 150.0f, 1e-3f);  // written back by the steps
    EXPECT_NEAR(rb->transform->Position().y, at.y, 1e-6f);
    rb->SetVelocity(c.velocity);
    rb->SetAngularVelocity(0.0f);
    Steps(20);
    EXPECT_NEAR(rb->Position().y - at.y, c.expectedDy, 0.01f);
    EXPECT_NEAR(rb->transform->Position().y, rb->Position().y, 1e-5f);
    at = rb->Position();
  }
}

TEST_F(Physics2DBodies, ForcesImpulsesAndMoves) {
  Physics2D::SetGravity({0, 0});
  Rigidbody2D* rb = Ball("Ball", {0, 0});
  rb->SetMass(2.0f);
  rb->SetAngularDrag(0.0f);
  // A force lasts one step: dv = F / m * dt, then nothing more.
  rb->AddForce({40, 0});
  Steps(1);
  EXPECT_NEAR(rb->Velocity().x, 40.0f / 2.0f * 0.005f, 1e-5f);
  Steps(5);
  EXPECT_NEAR(rb->Velocity().x, 0.1f, 1e-5f);
  rb->AddForce({0, 4}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->Velocity().y, 2.0f, 1e-5f);
  rb->AddTorque(rb->Inertia() * 90.0f * math::Deg2Rad, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->AngularVelocity(), 90.0f, 1e-3f);

  // A kinematic body reaches its move target in one step and keeps its own velocity.
  Rigidbody2D* pusher = Ball("Pusher", {5, 5});
  pusher->SetBodyType(RigidbodyType2D::Kinematic);
  pusher->MovePosition({5.5f, 5.2f});
  pusher->MoveRotation(45.0f);
  Steps(1);
  EXPECT_NEAR(pusher->Position().x, 5.5f, 1e-4f);
  EXPECT_NEAR(pusher->Position().y, 5.2f, 1e-4f);
  EXPECT_NEAR(pusher->Rotation(), 45.0f, 1e-2f);
  EXPECT_NEAR(pusher->transform->Position().x, 5.5f, 1e-4f);
  EXPECT_NEAR(pusher->transform->EulerAngles().z, 45.0f, 1e-2f);
  EXPECT_EQ(pusher->Velocity().SqrMagnitude(), 0.0f);

  // Moving the transform by hand teleports the body, velocity kept.
  Vector2 v = rb->Velocity();
  rb->transform->SetPosition(Vector3(-3, 1, 0));
  Steps(1);
  EXPECT_NEAR(rb->Position().x, -3.0f + v.x * 0.005f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().y, v.y, 1e-5f);
}

TEST_F(Physics2DBodies, TemplateCopiesAreIndependentBodies) {
  GameObject* drop = GameObject::CreateTemplate("Drop");
  auto* templateBody = drop->AddComponent<Rigidbody2D>();
  templateBody->SetGravityScale(0.5f);
  drop->AddComponent<CircleCollider2D>()->SetRadius(0.1f);

  GameObject* a = Instantiate(drop);
  GameObject* b = Instantiate(drop);
  b->GetComponent<Rigidbody2D>()->SetSimulated(false);
  a->transform.SetPosition(Vector3(0, 0, 0));
  b->transform.SetPosition(Vector3(2, 0, 0));
  Steps(200);  // 1 s
  EXPECT_NEAR(a->transform.Position().y, -0.5f * 9.81f * 0.5f, 0.05f);
  EXPECT_EQ(b->transform.Position().y, 0.0f);  // out of the world: no motion, no hits
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
  b->GetComponent<Rigidbody2D>()->SetSimulated(true);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), b->GetComponent<CircleCollider2D>());
  EXPECT_EQ(templateBody->Velocity().SqrMagnitude(), 0.0f);
}

}  // namespace
}  // namespace physics2d_test
