/*
 * Exact tests for a sphere swept along a ray, or a plain ray when the radius is zero, against
 * spheres, oriented boxes and triangles, plus closest-point and overlap tests. Spheres and boxes
 * go in batches to SIMD kernels, while triangles are solved one at a time from their face, edges
 * and corners. A sweep of a triangle yields only the travel t, which the contact functions turn
 * into a point and normal. Ray directions must have unit length, since the quadratics and
 * distances rely on it.
 */
#include "platform/physics3d/shape_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics3d/query_simd.h"

namespace platform::shapes {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// First t >= 0 at which the ray comes within r of point c (the ray starts outside).
bool RayPointSphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
  // Solves t*t + 2*b*t + cc = 0, which has no leading factor because d is a unit vector. Starting
  // 5 in front of c with r = 1 gives b = -5, cc = 24, disc = 1 and t = 4.
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d);
  float cc = Vector3::Dot(m, m) - r * r;
  // Outside the sphere and moving away from it.
  if (cc > 0.0f && b > 0.0f) return false;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // A start inside the sphere has a negative first root, which becomes a hit at 0.
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

// First t >= 0 at which the ray comes within r of the open segment p..q, measured
// perpendicular to it (the cylinder's side; its ends are the vertex spheres).
bool RayCylinder(Vector3 o, Vector3 d, Vector3 p, Vector3 q, float r, float& t) {
  Vector3 axis = q - p;
  float len2 = Vector3::Dot(axis, axis);
  if (len2 < 1e-20f) return false;
  Vector3 m = o - p;
  float md = Vector3::Dot(m, axis), dd = Vector3::Dot(d, axis);
  // Removing the part along the axis leaves a flat ray against circle problem. The remaining
  // direction is no longer a unit vector, so the root is divided by a.
  Vector3 dp = d - axis * (dd / len2);
  Vector3 mp = m - axis * (md / len2);
  float a = Vector3::Dot(dp, dp);
  if (a < 1e-14f) return false;  // parallel: the vertex spheres decide
  float b = Vector3::Dot(dp, mp);
  float c = Vector3::Dot(mp, mp) - r * r;
  float disc = b * b - a * c;
  if (disc < 0.0f) return false;
  float root = (-b - std::sqrt(disc)) / a;
  if (root < 0.0f) {
    if (c > 0.0f) return false;  // behind the start
    // The start is already within r of the axis, so the hit is immediate.
    root = 0.0f;
  }
  // Position of the hit along the segment, 0 at p and 1 at q. Beyond either end the vertex spheres
  // take over.
  float s = (md + root * dd) / len2;
  if (s < 0.0f || s > 1.0f) return false;
  t = root;
  return true;
}

Vector3 ToLocal(const OrientedBox& box, Vector3 v) {
  return {Vector3::Dot(v, box.axis[0]), Vector3::Dot(v, box.axis[1]), Vector3::Dot(v, box.axis[2])};
}
Vector3 ToWorld(const OrientedBox& box, Vector3 v) {
  return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z;
}

// The contact at travel t from box-local values: the nearest box point and the way from it to
// the centre (for a ray, which is on the surface, the face whose plane is nearest).
void LocalBoxContact(const OrientedBox& box, const float* o, const float* d, const float* h,
                     float r, float t, Contact& c) {
  float p[3], q[3], a[3];
  float len2 = 0.0f;
  for (int i = 0; i < 3; ++i) {
    p[i] = o[i] + d[i] * t;
    q[i] = std::clamp(p[i], -h[i], h[i]);
    // Zero on each axis where the centre lies within the box's extent, so the normal is square to
    // a face beside it and slanted past an edge or corner.
    a[i] = p[i] - q[i];
    len2 += a[i] * a[i];
  }
  Vector3 n;
  if (r > 0.0f && len2 > 0.0f) {
    float inv = 1.0f / std::sqrt(len2);
    n = {a[0] * inv, a[1] * inv, a[2] * inv};
  } else {
    // Also taken when a sphere's centre is inside the box, where the offset has no direction. With
    // half sizes 1, 2, 3 and p at (1, 0.5, 0) the gaps are 0, 1.5 and 3, so the normal is +x.
    int face = 0;
    float bestGap = kInf;
    for (int i = 0; i < 3; ++i) {
      float gap = h[i] - std::fabs(p[i]);
      if (gap < bestGap) {
        bestGap = gap;
        face = i;
      }
    }
    n[face] = p[face] >= 0.0f ? 1.0f : -1.0f;
  }
  c.normal = ToWorld(box, n);
  c.point = box.center + ToWorld(box, Vector3(q[0], q[1], q[2]));
}

}  // namespace

// ---- boxes and spheres, a batch at a time ----

static_assert(sizeof(OrientedBox) == 15 * sizeof(float), "OrientedBox is 15 packed floats");
static_assert(sizeof(QueryShape) == 16 * sizeof(float), "QueryShape is one row of 16 floats");

namespace {

namespace lanes4 {
using namespace simd4;
#define PAILLETTE_LANES
#include "platform/physics3d/shape_lanes.inc"
#undef PAILLETTE_LANES
}  // namespace lanes4

#ifdef PAILLETTE_QUERY_WIDE
namespace lanes8 {
using namespace simd8;
// The same kernel source is included a second time against the simd8 names; the namespace keeps
// the two sets apart.
#define PAILLETTE_LANES PAILLETTE_WIDE_TARGET
#include "platform/physics3d/shape_lanes.inc"
#undef PAILLETTE_LANES
}  // namespace lanes8
#endif

// One bit per shape, so a count of 3 gives binary 111 and clears result bits from lanes past the
// end of the batch. Shifting a 32-bit value by 32 is undefined, hence the separate case.
unsigned CountMask(int count) { return count >= 32 ? ~0u : (1u << count) - 1u; }

}  // namespace

unsigned SweepSpheres(const SweepRay& ray, float maxT, const QueryShape* const* shapes, int count,
                      float* t, BatchContacts* contacts) {
#ifdef PAILLETTE_QUERY_WIDE
  if (UseWideLanes())
    return lanes8::Spheres(ray, maxT, shapes, count, t, contacts) & CountMask(count);
#endif
  return lanes4::Spheres(ray, maxT, shapes, count, t, contacts) & CountMask(count);
}

unsigned SweepBoxes(const SweepRay& ray, float maxT, const QueryShape* const* shapes, int count,
                    float* t, BatchContacts* contacts) {
#ifdef PAILLETTE_QUERY_WIDE
  if (UseWideLanes())
    return lanes8::Boxes(ray, maxT, shapes, count, t, contacts) & CountMask(count);
#endif
  return lanes4::Boxes(ray, maxT, shapes, count, t, contacts) & CountMask(count);
}

bool SweepTriangle(const SweepRay& ray, float maxT, Vector3 a, Vector3 b, Vector3 c,
                   bool twoSided, float& t) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  float len = n.Magnitude();
  // A triangle without area has no usable normal and is never hit.
  if (len < 1e-20f) return false;
  n /= len;
  const Vector3 o = ray.origin, d = ray.direction;
  const float r = ray.radius;
  float dn = Vector3::Dot(d, n);
  if (!twoSided && dn > 0.0f) return false;  // seen from behind
  if (r > 0.0f) {
    // A sphere that already touches the triangle hits at 0. The plane test below would give a
    // negative travel for it.
    Vector3 q = ClosestPointOnTriangle(o, a, b, c);
    if ((o - q).SqrMagnitude() <= r * r) {
      t = 0.0f;
      return true;
    }
  }
  float best = kInf;
  float dist0 = Vector3::Dot(o - a, n);
  if (std::fabs(dn) > 1e-12f) {
    float side = dist0 >= 0.0f ? 1.0f : -1.0f;
    // Travel until the centre is r away from the plane on its starting side. With dist0 = 5, r = 1
    // and dn = -1 this is (1 - 5) / -1 = 4.
    float x = (side * r - dist0) / dn;
    if (x >= 0.0f) {
      Vector3 p = o + d * x - n * (side * r);
      // Inside test by the signs of the sub-triangle normals.
      Vector3 c0 = Vector3::Cross(b - a, p - a), c1 = Vector3::Cross(c - b, p - b),
              c2 = Vector3::Cross(a - c, p - c);
      // Zero counts as inside, so a ray through an edge shared by two triangles doesn't slip
      // between them.
      if (Vector3::Dot(c0, n) >= 0.0f && Vector3::Dot(c1, n) >= 0.0f && Vector3::Dot(c2, n) >= 0.0f)
        best = x;
    }
  }
  // The sphere can meet an edge or corner even when its touching point on the plane lies outside
  // the face. The modulo closes the loop with the edge from c to a.
  if (r > 0.0f) {
    float x;
    const Vector3 v[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      if (RayCylinder(o, d, v[i], v[(i + 1) % 3], r, x) && x < best) best = x;
      if (RayPointSphere(o, d, v[i], r, x) && x < best) best = x;
    }
  }
  // A hit exactly at maxT counts, and t is left untouched on a miss.
  if (best == kInf || best > maxT) return false;
  t = best;
  return true;
}

void SphereContact(const SweepRay& ray, float t, Vector3 center, float radius, Vector3& point,
                   Vector3& normal) {
  Vector3 away = ray.origin + ray.direction * t - center;
  float len2 = away.SqrMagnitude();
  // With the two centres on the same spot there is no direction between them, so the normal faces
  // back along the ray.
  normal = len2 > 0.0f ? away * (1.0f / std::sqrt(len2)) : -ray.direction;
  point = center + normal * radius;
}

void BoxContact(const SweepRay& ray, float t, const OrientedBox& box, Vector3& point,
                Vector3& normal) {
  const Vector3 rel = ray.origin - box.center;
  const float h[3] = {box.half.x, box.half.y, box.half.z};
  float o[3], d[3];
  for (int i = 0; i < 3; ++i) {
    o[i] = Vector3::Dot(rel, box.axis[i]);
    d[i] = Vector3::Dot(ray.direction, box.axis[i]);
  }
  Contact c;
  LocalBoxContact(box, o, d, h, ray.radius, t, c);
  point = c.point;
  normal = c.normal;
}

void TriangleContact(const SweepRay& ray, float t, Vector3 a, Vector3 b, Vector3 c,
                     Vector3& point, Vector3& normal) {
  Vector3 at = ray.origin + ray.direction * t;
  Vector3 q = ClosestPointOnTriangle(at, a, b, c);
  Vector3 away = at - q;
  // For a plain ray the offset is only rounding noise, so the face normal is used, turned against
  // the ray because a two-sided hit may come from behind.
  if (away.SqrMagnitude() > 1e-12f) {
    normal = away.Normalized();
  } else {
    normal = Vector3::Cross(b - a, c - a).Normalized();
    if (Vector3::Dot(normal, ray.direction) > 0.0f) normal = -normal;
  }
  point = q;
}

Vector3 ClosestPointOnBox(Vector3 p, const OrientedBox& box) {
  Vector3 local = ToLocal(box, p - box.center);
  // A point inside the box is returned unchanged apart from rounding, so a sphere centred in the
  // box always touches it.
  for (int i = 0; i < 3; ++i) local[i] = std::clamp(local[i], -box.half[i], box.half[i]);
  return box.center + ToWorld(box, local);
}

// Region-by-region closest point (vertex, edge or face region of the triangle).
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  // d1 to d6 are projections of p, taken from each corner, onto ab and ac. Corners and edges are
  // ruled out in turn, and the order matters because later steps rely on the earlier ones having
  // failed.
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // Fraction of the way along ab: d1 = 3 and d3 = -1 give 0.75.
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Only the face is left, so va, vb and vc scaled to sum to 1 are the weights of a, b and c.
  float denom = 1.0f / (va + vb + vc);
  float v = vb * denom, w = vc * denom;
  return a + ab * v + ac * w;
}

bool SphereTouchesBox(Vector3 center, float radius, const OrientedBox& box) {
  // Comparing squares avoids a square root, and just touching counts as an overlap.
  return (ClosestPointOnBox(center, box) - center).SqrMagnitude() <= radius * radius;
}

bool SphereTouchesTriangle(Vector3 center, float radius, Vector3 a, Vector3 b, Vector3 c) {
  return (ClosestPointOnTriangle(center, a, b, c) - center).SqrMagnitude() <= radius * radius;
}

}  // namespace platform::shapes
