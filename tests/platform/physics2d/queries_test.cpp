// Ray casts and point/circle overlaps against the 2D world: masks, triggers, composites, pose.
#include <gtest/gtest.h>

#include "physics2d_fixture.h"
#include "platform/core/log.h"
#include "platform/physics2d/polygon_collider2d.h"

namespace physics2d_test {
namespace {

class Physics2DQueries : public Physics2DFixture {
 protected:
  // Along +x from the origin: a trigger at x = 2, a box on layer 3 at x = 4, a box at x = 6.
  void SetUp() override {
    Physics2DFixture::SetUp();
    trigger = Box("Trigger", {2, 0}, {1, 1});
    trigger->SetIsTrigger(true);
    layered = Box("Layered", {4, 0}, {1, 1});
    layered->gameObject->layer = 3;
    plain = Box("Plain", {6, 0}, {1, 1});
  }
  BoxCollider2D* trigger = nullptr;
  BoxCollider2D* layered = nullptr;
  BoxCollider2D* plain = nullptr;
};

TEST_F(Physics2DQueries, RaycastHonoursTriggersSettingAndLayerMask) {
  struct Case {
    const char* name;
    bool hitTriggers;
    int mask;
    const char* expected;  // nullptr: a miss
    float distance;
  };
  const Case cases[] = {
      {"everything", true, Physics2D::kAllLayers, "Trigger", 1.5f},
      {"triggers skipped", false, Physics2D::kAllLayers, "Layered", 3.5f},
      {"layer 3 masked out", false, ~(1 << 3), "Plain", 5.5f},
      {"only layer 3", true, 1 << 3, "Layered", 3.5f},
      {"only an empty layer", true, 1 << 5, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Physics2D::SetQueriesHitTriggers(c.hitTriggers);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10.0f, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      EXPECT_EQ(hit.GetTransform(), nullptr);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject->name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit.fraction, c.distance / 10.0f, 1e-5f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_FALSE(hit.rigidbody);  // static geometry
    EXPECT_EQ(hit.GetTransform(), &hit.collider->gameObject->transform);
  }
  // The cast length limits the hit, and the overlap queries follow the same filters.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f));
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), trigger);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}, ~(1 << 3)), nullptr);
}

TEST_F(Physics2DQueries, RaycastAllGivesEachColliderOnceNearestFirst) {
  // A composite of two boxes in the ray's way counts as one collider, at its nearer box.
  GameObject* root = Object("Line", {0, 3});
  auto* rb = root->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  auto* composite = root->AddComponent<CompositeCollider2D>();
  Box("Near", {3, 3}, {1, 1}, &root->transform)->SetUsedByComposite(true);
  Box("Far", {5, 3}, {1, 1}, &root->transform)->SetUsedByComposite(true);
  Box("Behind", {8, 3}, {1, 1});

  auto hits = Physics2D::RaycastAll({0, 3}, {1, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider.Get(), composite);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
  EXPECT_EQ(hits[0].rigidbody.Get(), rb);
  EXPECT_EQ(hits[0].GetTransform(), &root->transform);
  EXPECT_EQ(hits[1].collider->gameObject->name, "Behind");
  EXPECT_EQ(composite->ShapeSourceCount(), 2);

  // A ray that cannot be cast is a miss, not a crash.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, std::nanf("")));
  EXPECT_TRUE(Physics2D::RaycastAll({std::nanf(""), 0}, {1, 0}).empty());
}

TEST_F(Physics2DQueries, OverlapFollowsRotationScaleAndShape) {
  // Rotated 45 degrees: the square's corner reaches sqrt(0.5) along x.
  Box("Diamond", {0, -3}, {1, 1}, nullptr, 45.0f);
  // A unit box on an object scaled (2, 1): 2 wide, 1 high.
  auto* wide = Box("Wide", {0, -6}, {1, 1});
  wide->transform->SetLocalScale(Vector3(2, 1, 1));
  auto* tri = Object("Tri", {0, -9})->AddComponent<PolygonCollider2D>();
  tri->SetPoints({{-1, 0}, {1, 0}, {0, 1}});
  // A concave outline (an L), split into pieces: the notch stays empty.
  auto* ell = Object("Ell", {0, -12})->AddComponent<PolygonCollider2D>();
  ell->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

  struct Case {
    Vector2 point;
    const char* expected;
  };
  const Case cases[] = {
      {{0.65f, -3}, "Diamond"}, {{0.45f, -2.55f}, nullptr},  // beside the rotated edge
      {{0.9f, -6}, "Wide"},     {{0, -5.4f}, nullptr},       // scale is not uniform
      {{0, -8.2f}, "Tri"},      {{0.6f, -8.2f}, nullptr},    // outside the slanted side
      {{0.5f, -10.5f}, "Ell"},  {{1.5f, -11.5f}, "Ell"},     {{1.5f, -10.5f}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
    Collider2D* found = Physics2D::OverlapPoint(c.point);
    if (c.expected) {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->gameObject->name, c.expected);
      EXPECT_TRUE(found->OverlapPoint(c.point));
    } else {
      EXPECT_EQ(found, nullptr);
    }
  }
  EXPECT_FALSE(wide->OverlapPoint({0.65f, -3}));

  // Circles: touching counts, layered boxes included.
  auto near = Physics2D::OverlapCircleAll({3, 0}, 0.6f);
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 0.3f), nullptr);
}

TEST_F(Physics2DQueries, MovedAndDisabledCollidersAreSeenWithoutAStep) {
  plain->transform->SetPosition(Vector3(0, 5, 0));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), plain);
  EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), nullptr);
  plain->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
  plain->SetEnabled(true);
  plain->gameObject->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
  plain->gameObject->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), plain);
  // A shape Box2D cannot take is left out with a log line; the rest of the world carries on.
  LogCapture log;
  plain->SetSize({0, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Plain' is left out"));
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), layered);
}

}  // namespace
}  // namespace physics2d_test
