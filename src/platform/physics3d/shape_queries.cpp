#include "platform/physics3d/shape_queries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::shapes {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// First t >= 0 at which the ray comes within r of point c (the ray starts outside).
bool RayPointSphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
  Vector3 m = o - c;
  float b = Vector3::Dot(m, d);
  float cc = Vector3::Dot(m, m) - r * r;
  if (cc > 0.0f && b > 0.0f) return false;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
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
    root = 0.0f;
  }
  float s = (md + root * dd) / len2;
  if (s < 0.0f || s > 1.0f) return false;
  t = root;
  return true;
}

// First t >= 0 at which the ray meets the capsule around a box edge, in the box's own frame:
// the edge runs along axis k through corner c from c[k] = -h[k] to +h[k]. Where the ray enters
// the edge's infinite cylinder tells it all: between the ends it is the hit, beyond an end only
// that end's sphere can be hit, and a ray that misses the cylinder misses the capsule.
bool RayBoxEdge(const float* o, const float* d, const float* c, int k, float hk, float r, float& t) {
  int i = k == 0 ? 1 : 0, j = k == 2 ? 1 : 2;
  float pi = o[i] - c[i], pj = o[j] - c[j];
  float a = d[i] * d[i] + d[j] * d[j];
  float b = pi * d[i] + pj * d[j];
  float cc = pi * pi + pj * pj - r * r;
  float x;
  if (a < 1e-14f) {  // parallel to the edge
    if (cc > 0.0f) return false;
    x = 0.0f;
  } else {
    float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    x = (-b - std::sqrt(disc)) / a;
    if (x < 0.0f) {
      if (cc > 0.0f) return false;  // the cylinder lies behind
      x = 0.0f;
    }
  }
  float along = o[k] + d[k] * x;
  if (along >= -hk && along <= hk) {
    t = x;
    return true;
  }
  Vector3 end(c[0], c[1], c[2]);
  end[k] = along > hk ? hk : -hk;
  return RayPointSphere(Vector3(o[0], o[1], o[2]), Vector3(d[0], d[1], d[2]), end, r, t);
}

// First t >= 0 at which the ray meets one of the three edge capsules at box corner v (sign[i]
// tells which side v is on along axis i). Usually the corner's own sphere is met first: when
// the ray meets it at a point whose nearest box point is v, that point is on the rounded box,
// whose surface there is the sphere's, and a convex body is entered only once, so the three
// capsules need not be tried.
bool RayBoxCorner(const float* o, const float* d, const float* v, const float* sign,
                  const float* h, float r, float& t) {
  const Vector3 ov(o[0], o[1], o[2]), dv(d[0], d[1], d[2]), corner(v[0], v[1], v[2]);
  float atCorner = 0.0f;
  const bool cornerHit = RayPointSphere(ov, dv, corner, r, atCorner);
  if (cornerHit) {
    Vector3 m = ov - corner;
    bool entering = Vector3::Dot(m, dv) + atCorner < 0.0f;
    bool region = entering;
    for (int i = 0; i < 3 && region; ++i) region = (o[i] + d[i] * atCorner - v[i]) * sign[i] >= 0.0f;
    if (region) {
      t = atCorner;
      return true;
    }
  }
  float best = kInf;
  for (int k = 0; k < 3; ++k) {
    int i = k == 0 ? 1 : 0, j = k == 2 ? 1 : 2;
    float pi = o[i] - v[i], pj = o[j] - v[j];
    float a = d[i] * d[i] + d[j] * d[j];
    float b = pi * d[i] + pj * d[j];
    float cc = pi * pi + pj * pj - r * r;
    float x;
    if (a < 1e-14f) {  // parallel to the edge
      if (cc > 0.0f) continue;
      x = 0.0f;
    } else {
      float disc = b * b - a * cc;
      if (disc < 0.0f) continue;
      x = (-b - std::sqrt(disc)) / a;
      if (x < 0.0f) {
        if (cc > 0.0f) continue;  // the cylinder lies behind
        x = 0.0f;
      }
    }
    float along = o[k] + d[k] * x;
    if (along >= -h[k] && along <= h[k]) {
      best = std::min(best, x);
    } else if ((along > h[k]) == (sign[k] > 0.0f)) {
      if (cornerHit) best = std::min(best, atCorner);  // this end is v itself
    } else {
      Vector3 end = corner;
      end[k] = -v[k];
      if (RayPointSphere(ov, dv, end, r, x)) best = std::min(best, x);
    }
  }
  if (best == kInf) return false;
  t = best;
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
    a[i] = p[i] - q[i];
    len2 += a[i] * a[i];
  }
  Vector3 n;
  if (r > 0.0f && len2 > 0.0f) {
    float inv = 1.0f / std::sqrt(len2);
    n = {a[0] * inv, a[1] * inv, a[2] * inv};
  } else {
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

bool SweepSphere(const SweepRay& ray, float maxT, Vector3 center, float radius, float& t,
                 Contact* contact) {
  float R = radius + ray.radius;
  Vector3 m = ray.origin - center;
  float c = Vector3::Dot(m, m) - R * R;
  if (c <= 0.0f) {
    if (ray.radius <= 0.0f) return false;  // a ray from inside has no way in
    t = 0.0f;
    return true;
  }
  float b = Vector3::Dot(m, ray.direction);
  if (b > 0.0f) return false;
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  float x = -b - std::sqrt(disc);
  if (x > maxT) return false;
  t = std::max(0.0f, x);
  if (contact) SphereContact(ray, t, center, radius, contact->point, contact->normal);
  return true;
}

// The sphere against the box is the centre point against the box grown by the radius, a box
// with rounded edges and corners. The ray enters the grown box's square hull first; where it
// enters tells which part of the rounded box it can meet: a face region is a hit right there,
// an edge region can only meet that edge's capsule, a corner region one of the three edge
// capsules at that corner.
bool SweepBox(const SweepRay& ray, float maxT, const OrientedBox& box, float& t, Contact* contact) {
  const float r = ray.radius;
  const float h[3] = {box.half.x, box.half.y, box.half.z};
  const Vector3 rel = ray.origin - box.center;
  float o[3], d[3];
  for (int i = 0; i < 3; ++i) {
    o[i] = Vector3::Dot(rel, box.axis[i]);
    d[i] = Vector3::Dot(ray.direction, box.axis[i]);
  }
  float startSq = 0.0f;
  for (int i = 0; i < 3; ++i) {
    float e = std::fabs(o[i]) - h[i];
    if (e > 0.0f) startSq += e * e;
  }
  if (startSq <= r * r) {
    if (r <= 0.0f) return false;  // a ray from inside has no way in
    t = 0.0f;
    return true;
  }
  float t0 = 0.0f, t1 = maxT;
  for (int i = 0; i < 3; ++i) {
    float e = h[i] + r;
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -e || o[i] > e) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    float a = (-e - o[i]) * inv, b = (e - o[i]) * inv;
    if (a > b) std::swap(a, b);
    t0 = a > t0 ? a : t0;
    t1 = b < t1 ? b : t1;
    if (t0 > t1) return false;
  }
  float best = t0;
  if (r > 0.0f) {
    int outside = 0;
    float v[3], sign[3];
    for (int i = 0; i < 3; ++i) {
      float p = o[i] + d[i] * t0;
      if (p > h[i] || p < -h[i]) outside |= 1 << i;
      sign[i] = p > h[i] ? 1.0f : -1.0f;
      v[i] = sign[i] * h[i];  // the corner nearest the entry point
    }
    if (outside == 7) {
      if (!RayBoxCorner(o, d, v, sign, h, r, best)) return false;
    } else if ((outside & (outside - 1)) != 0) {
      // An edge region: the one axis inside is the edge's direction.
      int k = (outside & 1) == 0 ? 0 : ((outside & 2) == 0 ? 1 : 2);
      if (!RayBoxEdge(o, d, v, k, h[k], r, best)) return false;
    }  // else a face region: the hull's entry is the hit
    if (best > maxT) return false;
  }
  t = best;
  if (contact) LocalBoxContact(box, o, d, h, r, t, *contact);
  return true;
}

bool SweepTriangle(const SweepRay& ray, float maxT, Vector3 a, Vector3 b, Vector3 c,
                   bool twoSided, float& t) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  float len = n.Magnitude();
  if (len < 1e-20f) return false;
  n /= len;
  const Vector3 o = ray.origin, d = ray.direction;
  const float r = ray.radius;
  float dn = Vector3::Dot(d, n);
  if (!twoSided && dn > 0.0f) return false;  // seen from behind
  if (r > 0.0f) {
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
    float x = (side * r - dist0) / dn;
    if (x >= 0.0f) {
      Vector3 p = o + d * x - n * (side * r);
      // Inside test by the signs of the sub-triangle normals.
      Vector3 c0 = Vector3::Cross(b - a, p - a), c1 = Vector3::Cross(c - b, p - b),
              c2 = Vector3::Cross(a - c, p - c);
      if (Vector3::Dot(c0, n) >= 0.0f && Vector3::Dot(c1, n) >= 0.0f && Vector3::Dot(c2, n) >= 0.0f)
        best = x;
    }
  }
  if (r > 0.0f) {
    float x;
    const Vector3 v[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      if (RayCylinder(o, d, v[i], v[(i + 1) % 3], r, x) && x < best) best = x;
      if (RayPointSphere(o, d, v[i], r, x) && x < best) best = x;
    }
  }
  if (best == kInf || best > maxT) return false;
  t = best;
  return true;
}

void SphereContact(const SweepRay& ray, float t, Vector3 center, float radius, Vector3& point,
                   Vector3& normal) {
  Vector3 away = ray.origin + ray.direction * t - center;
  float len2 = away.SqrMagnitude();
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
  for (int i = 0; i < 3; ++i) local[i] = std::clamp(local[i], -box.half[i], box.half[i]);
  return box.center + ToWorld(box, local);
}

// Region-by-region closest point (vertex, edge or face region of the triangle).
Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = 1.0f / (va + vb + vc);
  float v = vb * denom, w = vc * denom;
  return a + ab * v + ac * w;
}

bool SphereTouchesBox(Vector3 center, float radius, const OrientedBox& box) {
  return (ClosestPointOnBox(center, box) - center).SqrMagnitude() <= radius * radius;
}

bool SphereTouchesTriangle(Vector3 center, float radius, Vector3 a, Vector3 b, Vector3 c) {
  return (ClosestPointOnTriangle(center, a, b, c) - center).SqrMagnitude() <= radius * radius;
}

}  // namespace platform::shapes
