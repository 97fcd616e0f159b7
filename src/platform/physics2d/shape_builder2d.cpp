/*
 * Turns collider geometry into Box2D fixtures on one body, appending each new fixture to the
 * caller's list. Points are first mapped to the body's frame with ToBody, then passed to an Add
 * method, which filters out input Box2D cannot take and ends in Create. Outlines are cleaned,
 * turned counter-clockwise and either passed whole to AddConvex or cut into triangles. Refuse logs
 * what is left out, while AddConvex reports failure by its result and leaves the logging to its
 * caller.
 */
#include "platform/physics2d/shape_builder2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {
namespace {

// Box2D merges polygon corners closer than half its linear slop; stay just above that.
constexpr float kWeld = 0.5f * b2_linearSlop * 1.05f;
// Box2D aborts on polygons whose area is not clearly above zero.
constexpr float kMinArea = 1e-6f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Twice the signed area of triangle o, a, b: positive when the path turns left at a. For (0,0),
// (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum over the closed outline, positive for counter-clockwise winding; a unit square in
// that order gives 1.
float SignedArea(const std::vector<Vector2>& p) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return 0.5f * sum;
}

// Counter-clockwise convex hull without collinear corners (monotone chain).
std::vector<Vector2> Hull(std::vector<Vector2> p) {
  // The chain needs its points ordered by x, then y.
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Vector2> h(2 * p.size());
  std::size_t k = 0;
  // Lower side, left to right: a corner that makes a right turn or lies on a straight line is
  // popped before the next point goes in.
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
    h[k++] = p[i];
  }
  // Upper side, walking back from the last point but one. The lower limit stops the popping from
  // eating into the finished lower side.
  for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
    h[k++] = p[i];
  }
  // The walk ends on the point it began with, so the repeat is cut off.
  h.resize(k - 1);
  return h;
}

// Expects a counter-clockwise triangle. Points on its border count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

}  // namespace

ShapeBuilder2D::ShapeBuilder2D(b2Body* body, const b2FixtureDef& base, const b2Transform& bodyPose,
                               const Matrix4x4& colliderToWorld, std::string owner,
                               std::vector<b2Fixture*>& out)
    : body(body), base(base), bodyPose(bodyPose), toWorld(colliderToWorld), owner(std::move(owner)), out(out) {}

// Goes through world space, then undoes the body's position and angle. That pose has no scale, so
// the object's scale ends up in the points themselves.
Vector2 ShapeBuilder2D::ToBody(Vector2 local) const {
  Vector3 w = toWorld.MultiplyPoint3x4(Vector3(local.x, local.y, 0.0f));
  b2Vec2 p = b2MulT(bodyPose, b2Vec2(w.x, w.y));
  return {p.x, p.y};
}

// Lengths of the matrix's x and y axes in the plane. A circle cannot become an ellipse, so the
// larger counts: a scale of (2, 3) gives 3.
float ShapeBuilder2D::RadiusScale() const {
  float sx = std::hypot(toWorld.Get(0, 0), toWorld.Get(1, 0));
  float sy = std::hypot(toWorld.Get(0, 1), toWorld.Get(1, 1));
  return std::max(sx, sy);
}

void ShapeBuilder2D::Refuse(const std::string& why) const {
  Log::Warning("Physics2D: a shape of '" + owner + "' is left out: " + why);
}

// CreateFixture clones the shape, so callers may pass one that lives on their stack.
void ShapeBuilder2D::Create(const b2Shape& shape) {
  b2FixtureDef def = base;
  def.shape = &shape;
  out.push_back(body->CreateFixture(&def));
}

// Takes the hull of the points, so their order does not matter and inner points vanish.
bool ShapeBuilder2D::AddConvex(std::span<const Vector2> points, float extraRadius) {
  std::vector<Vector2> kept;
  for (Vector2 p : points) {
    if (!Finite(p)) return false;
    // Compared with every kept point, not just the previous one, because the input need not be in
    // outline order.
    bool distinct = std::all_of(kept.begin(), kept.end(), [p](Vector2 q) { return (p - q).SqrMagnitude() >= kWeld * kWeld; });
    if (distinct) kept.push_back(p);
  }
  if (kept.size() < 3) return false;
  std::vector<Vector2> hull = Hull(std::move(kept));
  if (hull.size() < 3 || SignedArea(hull) < kMinArea) return false;
  auto polygon = [&](std::span<const Vector2> corners) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < corners.size(); ++i) v[i].Set(corners[i].x, corners[i].y);
    b2PolygonShape shape;
    shape.Set(v, static_cast<int32>(corners.size()));
    shape.m_radius = b2_polygonRadius + extraRadius;
    Create(shape);
  };
  if (hull.size() <= b2_maxPolygonVertices) {
    polygon(hull);
    return true;
  }
  // More corners than one Box2D polygon takes: a fan of pieces around corner 0.
  for (std::size_t start = 1; start + 1 < hull.size();) {
    // Each piece is corner 0 plus corners start to end, at most the vertex limit. With a limit of
    // 8, a hull of 12 gives corners 0, 1 to 7 and then 0, 7 to 11.
    std::size_t end = std::min(start + b2_maxPolygonVertices - 2, hull.size() - 1);
    std::vector<Vector2> piece{hull[0]};
    piece.insert(piece.end(), hull.begin() + static_cast<std::ptrdiff_t>(start),
                 hull.begin() + static_cast<std::ptrdiff_t>(end) + 1);
    if (SignedArea(piece) >= kMinArea) polygon(piece);
    // The next piece starts at the corner where this one ended, so they share an edge and leave no
    // gap.
    start = end;
  }
  return true;
}

void ShapeBuilder2D::AddOutline(std::span<const Vector2> points) {
  std::vector<Vector2> p;
  for (Vector2 q : points) {
    if (!Finite(q)) {
      Refuse("the outline has a non-finite point");
      return;
    }
    if (p.empty() || (q - p.back()).SqrMagnitude() >= kWeld * kWeld) p.push_back(q);
  }
  while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() < kWeld * kWeld) p.pop_back();
  // Drop corners on a straight line: they are no ears and would stall the clipping.
  for (std::size_t i = 0; p.size() >= 3 && i < p.size();) {
    const Vector2& a = p[(i + p.size() - 1) % p.size()];
    const Vector2& c = p[(i + 1) % p.size()];
    if (std::fabs(Cross(a, p[i], c)) <= 1e-9f)
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  if (p.size() < 3 || std::fabs(SignedArea(p)) < kMinArea) {
    Refuse("the outline encloses no area");
    return;
  }
  // The turn and ear tests below read a positive cross product as a convex corner, which holds
  // only for counter-clockwise winding.
  if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
  bool convex = true;
  for (std::size_t i = 0; i < p.size() && convex; ++i)
    convex = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) > 0.0f;
  if (convex) {
    if (!AddConvex(p, 0.0f)) Refuse("the outline encloses no area");
    return;
  }
  // Ear clipping: cut off corners whose triangle holds no other corner.
  std::vector<std::size_t> ring(p.size());
  // Cutting works on indices, so the points stay in place while the ring shrinks.
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
  while (ring.size() > 3) {
    bool cut = false;
    for (std::size_t i = 0; i < ring.size() && !cut; ++i) {
      std::size_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
      // A corner that bends inwards or lies straight cannot be an ear.
      if (Cross(p[ia], p[ib], p[ic]) <= 0.0f) continue;
      bool empty = true;
      for (std::size_t j : ring)
        if (j != ia && j != ib && j != ic && InTriangle(p[j], p[ia], p[ib], p[ic])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      const Vector2 tri[3] = {p[ia], p[ib], p[ic]};
      AddConvex(tri, 0.0f);  // a sliver is dropped: it has no area to collide with
      // Each cut removes one corner, so n corners end as n - 2 triangles: an L shape with 6
      // corners takes three cuts plus the last triangle, 4 in all.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    // A simple polygon always has an ear, so finding none means the outline is not simple;
    // stopping here also keeps the loop from running forever.
    if (!cut) {
      Refuse("the outline crosses itself");
      return;
    }
  }
  const Vector2 last[3] = {p[ring[0]], p[ring[1]], p[ring[2]]};
  AddConvex(last, 0.0f);
}

void ShapeBuilder2D::AddCircle(Vector2 center, float radius) {
  // Negative radii fall under the minimum too.
  if (!Finite(center) || !std::isfinite(radius) || radius < kWeld) {
    Refuse("the circle radius " + std::to_string(radius) + " is too small or not finite");
    return;
  }
  b2CircleShape shape;
  shape.m_p.Set(center.x, center.y);
  shape.m_radius = radius;
  Create(shape);
}

void ShapeBuilder2D::AddEdge(Vector2 a, Vector2 b, float extraRadius) {
  if (!Finite(a) || !Finite(b)) {
    Refuse("an edge has a non-finite point");
    return;
  }
  if ((b - a).SqrMagnitude() < b2_linearSlop * b2_linearSlop) return;  // repeated point
  b2EdgeShape shape;
  // Two-sided, so bodies collide with the edge from either side.
  shape.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
  shape.m_radius = b2_polygonRadius + extraRadius;
  Create(shape);
}

}  // namespace platform
