#pragma once
// Turns a collider's geometry into Box2D fixtures on its body: maps collider-local points to the
// body's space and refuses shapes Box2D cannot take (it aborts on degenerate polygons), with a
// log line naming the object. Engine-internal.
#include <box2d/box2d.h>

#include <span>
#include <string>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"

namespace platform {

class ShapeBuilder2D {
 public:
  ShapeBuilder2D(b2Body* body, const b2FixtureDef& base, const b2Transform& bodyPose,
                 const Matrix4x4& colliderToWorld, std::string owner,
                 std::vector<b2Fixture*>& out);

  // Collider-local point to the body's space.
  Vector2 ToBody(Vector2 local) const;
  // Factor for radii: the larger of the collider's x and y scale.
  float RadiusScale() const;

  // Convex shape from any points in body space (their hull); more than Box2D's vertex limit is
  // split in pieces. Returns false (and adds nothing) when the points enclose no area.
  bool AddConvex(std::span<const Vector2> points, float extraRadius);
  // Closed outline in body space, convex or not, either winding.
  void AddOutline(std::span<const Vector2> points);
  void AddCircle(Vector2 center, float radius);
  void AddEdge(Vector2 a, Vector2 b, float extraRadius);
  void Refuse(const std::string& why) const;

 private:
  void Create(const b2Shape& shape);

  b2Body* body;
  b2FixtureDef base;
  b2Transform bodyPose;
  Matrix4x4 toWorld;
  std::string owner;
  std::vector<b2Fixture*>& out;
};

}  // namespace platform
