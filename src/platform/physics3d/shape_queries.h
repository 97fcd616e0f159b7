#pragma once
// Exact narrow-phase tests of a swept sphere (radius 0 = a ray) against spheres, oriented boxes
// and triangles, plus the matching overlap tests. A sweep reports the first travel distance t
// at which the sphere touches the shape; a sphere that touches it already at the start reports
// t = 0, while a ray that starts inside a solid reports nothing (it has no way in).
//
// Boxes and spheres are tested several at a time: a cast through a board meets dozens of them,
// and one branch-free pass over a group of lanes costs much less than separate tests that each
// take their own way through the rounded box's faces, edges and corners.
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

}  // namespace platform::shapes

namespace platform {

// A collider's shape in world space as the exact tests read it: sixteen floats in one cache
// line, which the batched tests load as four rows.
struct alignas(64) QueryShape {
  shapes::OrientedBox box;  // box; box.center is also a sphere's centre
  float radius = 0.0f;      // sphere
};

}  // namespace platform

namespace platform::shapes {

// Boxes and spheres are swept in batches of up to kBatch, eight or four at a time inside (as
// wide as the CPU allows; both widths give the same bits).
constexpr int kBatch = 32;

// The contacts of a batch, shape by shape, as the tests store them (uninitialised until then).
struct BatchContacts {
  float point[3][kBatch];
  float normal[3][kBatch];

  Contact operator[](int i) const {
    return {{point[0][i], point[1][i], point[2][i]}, {normal[0][i], normal[1][i], normal[2][i]}};
  }
};

// Sweeps against count shapes (at most kBatch). Bit i of the result is set when shape i is
// hit, with its travel in t[i] (t has room for kBatch); with contacts given, a hit that does not
// start touching also gets (*contacts)[i] (as SphereContact and BoxContact would give it).
// SweepSpheres reads centre and radius, SweepBoxes the box.
unsigned SweepSpheres(const SweepRay& ray, float maxT, const QueryShape* const* shapes, int count,
                      float* t, BatchContacts* contacts = nullptr);
unsigned SweepBoxes(const SweepRay& ray, float maxT, const QueryShape* const* shapes, int count,
                    float* t, BatchContacts* contacts = nullptr);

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
