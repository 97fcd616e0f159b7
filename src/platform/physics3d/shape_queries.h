#pragma once
// Exact narrow-phase tests of a swept sphere (radius 0 = a ray) against spheres, oriented boxes
// and triangles, plus the matching overlap tests. A sweep reports the first travel distance t
// at which the sphere touches the shape; a sphere that touches it already at the start reports
// t = 0, while a ray that starts inside a solid reports nothing (it has no way in).
#include "platform/math/vector3.h"
#include "platform/physics3d/aabb_tree.h"

namespace platform::shapes {

// A box with world centre, unit axes and half sizes along them.
struct OrientedBox {
  Vector3 center;
  Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  Vector3 half;
};

// Where a swept sphere (or ray) first meets a shape: the surface point and the normal there.
struct Contact {
  Vector3 point;
  Vector3 normal;
};

// With contact given, a hit that does not start touching also fills it in (as SphereContact
// and BoxContact would), from values the test has at hand anyway.
bool SweepSphere(const SweepRay& ray, float maxT, Vector3 center, float radius, float& t,
                 Contact* contact = nullptr);
bool SweepBox(const SweepRay& ray, float maxT, const OrientedBox& box, float& t,
              Contact* contact = nullptr);
bool SweepTriangle(const SweepRay& ray, float maxT, Vector3 a, Vector3 b, Vector3 c,
                   bool twoSided, float& t);

// Where the moving sphere (or ray) meets the shape at travel t, and the surface normal there.
void SphereContact(const SweepRay& ray, float t, Vector3 center, float radius, Vector3& point,
                   Vector3& normal);
void BoxContact(const SweepRay& ray, float t, const OrientedBox& box, Vector3& point,
                Vector3& normal);
void TriangleContact(const SweepRay& ray, float t, Vector3 a, Vector3 b, Vector3 c,
                     Vector3& point, Vector3& normal);

Vector3 ClosestPointOnBox(Vector3 p, const OrientedBox& box);
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c);
bool SphereTouchesBox(Vector3 center, float radius, const OrientedBox& box);
bool SphereTouchesTriangle(Vector3 center, float radius, Vector3 a, Vector3 b, Vector3 c);

}  // namespace platform::shapes
