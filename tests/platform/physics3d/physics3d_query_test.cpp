// Scene queries of the 3D physics world, checked against brute-force geometry written here
// independently of the module (distance functions minimised numerically along the cast).
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/layer_mask.h"
#include "platform/physics3d/mesh_collider.h"
#include "platform/physics3d/physics.h"
#include "platform/physics3d/physics_world3d.h"
#include "platform/physics3d/query_simd.h"
#include "platform/physics3d/rigidbody.h"
#include "platform/physics3d/sphere_collider.h"

namespace platform {
namespace {

// ---- reference geometry (doubles, nothing shared with the module) ----

struct RefShape {
  // Tells which of the fields below count: Sphere reads c and r, Box reads c, axis and half, and
  // Triangle reads only tri.
  enum Kind { Sphere, Box, Triangle } kind;
  double c[3];        // centre (sphere, box)
  // One unit vector per row, in world space. Scale goes into half instead, so a dot product with a
  // row gives a length in world units.
  double axis[3][3];  // box axes
  double half[3];     // box half sizes
  double r = 0;       // sphere radius
  double tri[3][3];   // triangle corners
  Collider* collider = nullptr;
};

using D3 = std::array<double, 3>;
D3 Sub(const D3& a, const D3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const D3& a, const D3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
D3 At(const D3& o, const D3& d, double t) { return {o[0] + d[0] * t, o[1] + d[1] * t, o[2] + d[2] * t}; }

// Distance from p to the solid sphere or box, 0 anywhere inside it, or to the flat triangle. Each
// of the three shapes is convex, which Sweep depends on for its searches.
double DistanceTo(const RefShape& s, const D3& p) {
  if (s.kind == RefShape::Sphere) {
    D3 v = Sub(p, {s.c[0], s.c[1], s.c[2]});
    return std::max(0.0, std::sqrt(Dot(v, v)) - s.r);
  }
  if (s.kind == RefShape::Box) {
    D3 v = Sub(p, {s.c[0], s.c[1], s.c[2]});
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
      // How far p lies beyond the faces on this axis; a negative value means between them and adds
      // nothing. With half sizes of 1 and p at (4, 5, 0) in box axes, the excesses are 3, 4 and
      // -1, so the distance is 5.
      double e = std::fabs(Dot(v, {s.axis[i][0], s.axis[i][1], s.axis[i][2]})) - s.half[i];
      if (e > 0) sum += e * e;
    }
    return std::sqrt(sum);
  }
  // Triangle: minimise over the barycentric square by nested golden sections would be slow;
  // project onto the plane and fall back to the edges.
  D3 a{s.tri[0][0], s.tri[0][1], s.tri[0][2]}, b{s.tri[1][0], s.tri[1][1], s.tri[1][2]},
      c{s.tri[2][0], s.tri[2][1], s.tri[2][2]};
  D3 ab = Sub(b, a), ac = Sub(c, a);
  // Cross product of two edges, brought to unit length below. The corners must not lie on one
  // line, as the length would then be 0.
  D3 n{ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]};
  double nl = std::sqrt(Dot(n, n));
  for (double& x : n) x /= nl;
  // Signed height of p over the plane; q is the foot of the perpendicular, still to be tested
  // against the three edges.
  double h = Dot(Sub(p, a), n);
  D3 q{p[0] - n[0] * h, p[1] - n[1] * h, p[2] - n[2] * h};
  auto inside = [&](const D3& u, const D3& v, const D3& w) {
    D3 e = Sub(v, u), f = Sub(q, u);
    D3 cr{e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
    (void)w;
    // q is on the inner side of edge u-v when this cross product points along n. It works for
    // either winding, because n comes from the same corner order.
    return Dot(cr, n) >= 0;
  };
  // With the foot inside all three edges the height is the distance. Otherwise the nearest point
  // lies on an edge, so the smallest of the three edge distances is taken.
  if (inside(a, b, c) && inside(b, c, a) && inside(c, a, b)) return std::fabs(h);
  auto seg = [&](const D3& u, const D3& v) {
    D3 e = Sub(v, u);
    // The clamp keeps the nearest point on the edge: a raw t of 1.4 becomes 1, which is the corner
    // v.
    double t = std::clamp(Dot(Sub(p, u), e) / Dot(e, e), 0.0, 1.0);
    D3 d = Sub(p, At(u, e, t));
    return std::sqrt(Dot(d, d));
  };
  return std::min(seg(a, b), std::min(seg(b, c), seg(c, a)));
}

// The distance along a line to a convex shape is convex in t: a golden-section search finds
// its minimum, a bisection the first t at which it drops to the radius.
struct Reference {
  // Smallest distance from the shape to the path of the sphere's centre. The radius is not
  // subtracted, so callers compare the two.
  double minDistance;
  double firstTouch;  // valid when minDistance <= r
};

// Follows a sphere of radius r from o along d, up to maxT. d must have unit length for t to be a
// distance that can be compared with a hit's. First the closest approach is found, then the first
// touch is searched for between the start and that point.
Reference Sweep(const RefShape& s, const D3& o, const D3& d, double r, double maxT) {
  double lo = 0, hi = maxT;
  for (int k = 0; k < 120; ++k) {
    // Each round keeps about 61.8% of the interval, so 120 rounds shrink it to less than a double
    // can resolve. Convexity is what allows the outer part on the worse side to be dropped.
    double m1 = lo + (hi - lo) * 0.381966, m2 = hi - (hi - lo) * 0.381966;
    if (DistanceTo(s, At(o, d, m1)) < DistanceTo(s, At(o, d, m2)))
      hi = m2;
    else
      lo = m1;
  }
  double tmin = 0.5 * (lo + hi);
  // The start is measured as well, so a path that only leads away from the shape gets its exact
  // minimum, which lies at t = 0.
  Reference ref{std::min(DistanceTo(s, At(o, d, tmin)), DistanceTo(s, o)), 0};
  // Touching at the start gives exactly 0, and the first test below compares firstTouch with 0.0
  // to recognise this case.
  if (DistanceTo(s, o) <= r) return {ref.minDistance, 0.0};
  lo = 0;
  hi = tmin;
  for (int k = 0; k < 100; ++k) {
    // Up to tmin the distance does not rise, so lo stays on the untouched side and hi on the
    // touching side. If the path stays farther away than r, hi is left at tmin and says nothing
    // about a touch.
    double m = 0.5 * (lo + hi);
    (DistanceTo(s, At(o, d, m)) <= r ? hi : lo) = m;
  }
  ref.firstTouch = hi;
  return ref;
}

// Takes a snapshot of a box or sphere collider in world space, so it has to be made again after
// the object moves. Pass only these two types: anything else comes back as a sphere of radius 0 at
// the origin.
RefShape RefOf(Collider* c) {
  RefShape s{};
  s.collider = c;
  const Matrix4x4& m = c->transform->LocalToWorldMatrix();
  Quaternion q = c->transform->Rotation();
  // The length of a matrix column is the scale along that local axis with the parents' scale
  // included. On the board it is 1.2 for each axis, since only the root is scaled.
  auto colLen = [&](int col) {
    return std::sqrt(double(m.Get(0, col)) * m.Get(0, col) + double(m.Get(1, col)) * m.Get(1, col) +
                     double(m.Get(2, col)) * m.Get(2, col));
  };
  if (auto* box = dynamic_cast<BoxCollider*>(c)) {
    s.kind = RefShape::Box;
    Vector3 center = m.MultiplyPoint3x4(box->Center());
    s.c[0] = center.x, s.c[1] = center.y, s.c[2] = center.z;
    Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
    for (int i = 0; i < 3; ++i) {
      s.axis[i][0] = axes[i].x, s.axis[i][1] = axes[i].y, s.axis[i][2] = axes[i].z;
      // Half the size times the scale: a sequin 0.09 wide under the board's 1.2 gets 0.5 * 0.09 *
      // 1.2 = 0.054.
      s.half[i] = 0.5 * box->Size()[i] * colLen(i);
    }
  } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
    s.kind = RefShape::Sphere;
    Vector3 center = m.MultiplyPoint3x4(sphere->Center());
    s.c[0] = center.x, s.c[1] = center.y, s.c[2] = center.z;
    // A sphere stays round under uneven scale and takes the largest factor: radius 0.5 at scale
    // (2, 1, 1) becomes 1.
    s.r = sphere->Radius() * std::max(colLen(0), std::max(colLen(1), colLen(2)));
  }
  return s;
}

// ---- a sequin-like board ----

struct Board {
  std::vector<Collider*> colliders;
  GameObject* root = nullptr;
};

// Two offset layers of tilted thin boxes, each with a small sphere on a child object, under
// a turned and scaled root.
Board MakeBoard(int cols, int rows, unsigned seed) {
  // Everything random comes from the seed, so a failing cast can be repeated with the same
  // arguments. The engine must already exist, as the fixture's member guarantees.
  Board b;
  b.root = GameObject::Create("Board");
  b.root->transform.SetLocalRotation(Quaternion::Euler(5, 10, 3));
  b.root->transform.SetLocalScale({1.2f, 1.2f, 1.2f});
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> tilt(-70.0f, 70.0f), twist(-15.0f, 15.0f);
  for (int layer = 0; layer < 2; ++layer)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        GameObject* s = GameObject::Create("Sequin", &b.root->transform);
        // Sequins sit 0.1 apart. The second layer is moved half that distance in x and y and 0.02
        // in z, so its plates lie across the gaps of the first and many casts meet several
        // colliders.
        s->transform.SetLocalPosition({c * 0.1f + layer * 0.05f, r * 0.1f + layer * 0.05f, layer * 0.02f});
        s->transform.SetLocalEulerAngles({tilt(rng), twist(rng), twist(rng)});
        auto* box = s->AddComponent<BoxCollider>();
        box->SetSize({0.09f, 0.09f, 0.01f});
        // Being off the object's origin, the centre makes the tests notice a collider whose own
        // offset is ignored.
        box->SetCenter({0.0f, 0.0f, 0.002f});
        GameObject* ball = GameObject::Create("Sphere", &s->transform);
        ball->transform.SetLocalPosition({0.0f, 0.015f, 0.0f});
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->SetRadius(0.03f);
        // Box first, then its sphere: even indices are boxes. The nearest-hit test takes
        // colliders[0] as a box and depends on this order.
        b.colliders.push_back(box);
        b.colliders.push_back(sphere);
      }
  return b;
}

class Physics3DQuery : public ::testing::Test {
 protected:
  // The same length as the frames the tests pass to engine.Step.
  void SetUp() override { Time::fixedDeltaTime = 1.0f / 60.0f; }
  Engine engine;
};

struct Cast {
  Vector3 origin, direction;
  float radius;
};

// Cycles through four kinds of start point, so a count divisible by four gives each kind an equal
// share. The radius is just copied into each cast and does not affect the random numbers.
std::vector<Cast> RandomCasts(const Board& board, int count, float radius, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(0.0f, 1.0f), s(-1.0f, 1.0f);
  std::vector<Cast> casts;
  Vector3 lo = board.root->transform.Position();
  for (int i = 0; i < count; ++i) {
    // Covers 2.0 by 1.0 in the root's own units, which is 20 columns by 10 rows at 0.1 apart. A
    // board of another size would need other factors here.
    Vector3 target = board.root->transform.TransformPoint({u(rng) * 2.0f, u(rng) * 1.0f, 0.0f});
    Vector3 origin;
    switch (i % 4) {
      case 0: origin = target + Vector3(s(rng) * 0.3f, s(rng) * 0.3f, -3.0f); break;  // camera-like
      case 1: origin = target + Vector3(s(rng), s(rng), s(rng)) * 2.0f; break;        // any way
      case 2: origin = target + Vector3(s(rng) * 0.02f, s(rng) * 0.02f, s(rng) * 0.02f); break;  // inside
      default: origin = lo + Vector3(s(rng) * 3.0f, s(rng) * 3.0f, -2.0f); break;
    }
    Vector3 dir = target - origin;
    // A start within 0.001 of its target would leave almost no direction, and a zero direction
    // hits nothing by rule, so such a cast goes straight forward instead.
    if (dir.SqrMagnitude() < 1e-6f) dir = Vector3::Forward();
    // Multiplied by 0.5 to 1.5 so that the direction is not of unit length. Distances must still
    // come out in world units, which the tests check against the normalised direction.
    casts.push_back({origin, dir * (0.5f + u(rng)), radius});
  }
  return casts;
}

TEST_F(Physics3DQuery, SphereCastAllFindsExactlyTheCollidersTheSweptSphereTouches) {
  Board board = MakeBoard(20, 10, 7);
  std::vector<RefShape> refs;
  for (Collider* c : board.colliders) refs.push_back(RefOf(c));
  // The query has no length limit but the reference needs one. The starts are only a few units
  // from the board, so 60 reaches well past it.
  const double kMaxT = 60.0;
  int checkedHits = 0, checkedMisses = 0;
  for (float radius : {0.0f, 0.01f, 0.05f, 0.15f, 0.3f}) {
    // The radius goes into the seed, so each radius gets different casts: 0.05 gives 11 + 5 = 16.
    for (const Cast& cast : RandomCasts(board, 40, radius, 11 + static_cast<unsigned>(radius * 100))) {
      SCOPED_TRACE("radius " + std::to_string(radius));
      auto hits = Physics::SphereCastAll(cast.origin, cast.radius, cast.direction);
      std::set<Collider*> got;
      for (const RaycastHit& h : hits) {
        EXPECT_TRUE(got.insert(h.collider).second) << "a collider reported twice";
        EXPECT_EQ(h.gameObject, h.collider->gameObject);
        EXPECT_EQ(h.transform, h.collider->transform);
      }
      Vector3 dn = cast.direction.Normalized();
      D3 o{cast.origin.x, cast.origin.y, cast.origin.z}, d{dn.x, dn.y, dn.z};
      for (std::size_t i = 0; i < refs.size(); ++i) {
        const RefShape& ref = refs[i];
        // Far from the line: no need for the search.
        double bound = ref.kind == RefShape::Sphere
                           ? ref.r
                           : std::sqrt(ref.half[0] * ref.half[0] + ref.half[1] * ref.half[1] +
                                       ref.half[2] * ref.half[2]);
        D3 v = Sub({ref.c[0], ref.c[1], ref.c[2]}, o);
        // Finds the point of the ray nearest to the shape's centre. The lower limit of 0 keeps it
        // from falling behind the start.
        double along = std::max(0.0, Dot(v, d));
        D3 off = Sub(v, {d[0] * along, d[1] * along, d[2] * along});
        // The whole shape lies within bound of its centre, so farther out than this nothing can
        // touch. A board sphere has bound 0.03 * 1.2 = 0.036; with a cast radius of 0.05 the limit
        // is 0.136, of which 0.05 is slack.
        if (std::sqrt(Dot(off, off)) > bound + radius + 0.05) {
          EXPECT_EQ(got.count(ref.collider), 0u);
          continue;
        }
        Reference r = Sweep(ref, o, d, radius, kMaxT);
        bool should = r.minDistance <= radius;
        if (std::fabs(r.minDistance - radius) < 1e-4) continue;  // grazing: either answer is fine
        ASSERT_EQ(got.count(ref.collider) == 1, should)
            << "collider " << i << " min distance " << r.minDistance << " radius " << radius
            << " origin " << cast.origin.x << "," << cast.origin.y << "," << cast.origin.z << " dir "
            << dn.x << "," << dn.y << "," << dn.z << " our t "
            << (got.count(ref.collider) ? std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& x) { return x.collider == ref.collider; })->distance : -1.0f)
            << " start distance " << DistanceTo(ref, o) << " half " << ref.half[0] << "," << ref.half[1] << "," << ref.half[2];
        if (!should) {
          ++checkedMisses;
          continue;
        }
        ++checkedHits;
        const RaycastHit& h = *std::find_if(hits.begin(), hits.end(),
                                            [&](const RaycastHit& x) { return x.collider == ref.collider; });
        // In a shallow hit a tiny error in distance shifts the first touch a long way along the
        // path, so only hits deeper than 0.01 are compared. With radius 0 the depth cannot exceed
        // 0, which leaves only the casts that start inside.
        if (radius - r.minDistance > 0.01 || r.firstTouch == 0.0) {
          EXPECT_NEAR(h.distance, r.firstTouch, 2e-4);
        }
        // Two separate conditions pin the contact down: the point lies on the collider's surface,
        // and it is one radius away from the sphere's centre at the reported distance.
        if (h.distance > 0.0f) {
          D3 p{h.point.x, h.point.y, h.point.z};
          EXPECT_NEAR(DistanceTo(ref, p), 0.0, 2e-4) << "hit point off the surface";
          D3 centre = At(o, d, h.distance);
          EXPECT_NEAR(std::sqrt(Dot(Sub(p, centre), Sub(p, centre))), radius, 2e-4);
          EXPECT_LE(Vector3::Dot(h.normal, dn), 1e-4f) << "normal faces the caster";
        } else {
          // A cast that starts touching has no contact point to report, so the hit carries the
          // start itself and the reversed direction.
          EXPECT_EQ(h.point, cast.origin);
          EXPECT_EQ(h.normal, -dn);
        }
      }
    }
  }
  // Keeps the test from passing on skips alone, should a change to the board or the casts leave
  // little to compare.
  EXPECT_GT(checkedHits, 500);
  EXPECT_GT(checkedMisses, 100);
}

// Casts from a camera several units away, as the game makes them. There the rounding of the
// narrow phase's intermediate values decides, so hit sets must hold to 0.01 mm of touching and
// distances to 0.02 mm, much finer than the check above. The nearest sphere cast must be the
// nearest of all hits.
TEST_F(Physics3DQuery, FarCastsStayExactToAHundredthOfAMillimetre) {
  Board board = MakeBoard(20, 10, 13);
  std::vector<RefShape> refs;
  for (Collider* c : board.colliders) refs.push_back(RefOf(c));
  std::mt19937 rng(29);
  std::uniform_real_distribution<float> u(0.0f, 1.0f), s(-1.0f, 1.0f);
  int checkedHits = 0, checkedMisses = 0;
  for (float radius : {0.01f, 0.05f, 0.15f, 0.3f}) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    for (int i = 0; i < 40; ++i) {
      Vector3 target = board.root->transform.TransformPoint({u(rng) * 2.0f, u(rng), 0.0f});
      // Starts 5 to 8 units in front of the target and up to 1.5 to either side, far away compared
      // with plates about 0.1 wide.
      Vector3 origin = target + Vector3(s(rng) * 1.5f, s(rng) * 1.5f, -5.0f - 3.0f * u(rng));
      Vector3 dn = (target - origin).Normalized();
      auto hits = Physics::SphereCastAll(origin, radius, dn);
      std::map<Collider*, float> got;
      // Keyed by collider, so presence and distance can both be looked up for each reference shape
      // below.
      for (const RaycastHit& h : hits) got[h.collider] = h.distance;
      D3 o{origin.x, origin.y, origin.z}, d{dn.x, dn.y, dn.z};
      for (const RefShape& ref : refs) {
        double bound = ref.kind == RefShape::Sphere
                           ? ref.r
                           : std::sqrt(ref.half[0] * ref.half[0] + ref.half[1] * ref.half[1] +
                                       ref.half[2] * ref.half[2]);
        D3 v = Sub({ref.c[0], ref.c[1], ref.c[2]}, o);
        double along = std::max(0.0, Dot(v, d));
        D3 off = Sub(v, {d[0] * along, d[1] * along, d[2] * along});
        if (std::sqrt(Dot(off, off)) > bound + radius + 0.05) {
          EXPECT_EQ(got.count(ref.collider), 0u);
          continue;
        }
        Reference r = Sweep(ref, o, d, radius, 80.0);
        double gap = r.minDistance - radius;
        if (std::fabs(gap) < 1e-5) continue;  // grazing at float precision: either answer
        ASSERT_EQ(got.count(ref.collider) == 1, gap < 0.0) << "gap " << gap;
        // Hits between 0.00001 and 0.01 deep fall through both branches: their presence was
        // checked above, but their distance is not.
        if (gap > 0.0) {
          ++checkedMisses;
        } else if (gap < -0.01) {  // deep enough for the reference's first touch to be sharp
          ++checkedHits;
          // The assertion above has shown that the collider is in the map, so the lookup cannot
          // add an entry of distance 0.
          EXPECT_NEAR(got[ref.collider], r.firstTouch, 2e-5);
        }
      }
      RaycastHit nearest;
      // The single cast and the collecting cast must agree on whether there is a hit at all, and
      // then on the smallest distance, to within a few float steps.
      ASSERT_EQ(Physics::SphereCast(origin, radius, dn, nearest), !hits.empty());
      if (hits.empty()) continue;
      float best = std::min_element(hits.begin(), hits.end(), [](auto& a, auto& b) {
                     return a.distance < b.distance;
                   })->distance;
      EXPECT_FLOAT_EQ(nearest.distance, best);
    }
  }
  EXPECT_GT(checkedHits, 300);
  EXPECT_GT(checkedMisses, 100);
}

// Where the CPU has eight lanes, the four-lane code gives the same bits.
TEST_F(Physics3DQuery, FourAndEightLaneSweepsAgreeBitForBit) {
  // Without the wide code both runs below would take the same path and the comparison would prove
  // nothing.
  if (!WideLanesAvailable()) GTEST_SKIP() << "this CPU runs only the four-lane code";
  Board board = MakeBoard(20, 10, 17);
  // Ordered by collider address, so entry i of both lists belongs to the same collider whatever
  // order each run reports its hits in.
  auto sorted = [](std::vector<RaycastHit> hits) {
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.collider < b.collider; });
    return hits;
  };
  int compared = 0;
  for (float radius : {0.0f, 0.02f, 0.15f, 0.3f}) {
    for (const Cast& cast : RandomCasts(board, 40, radius, 41)) {
      // A global switch, put back before the first assertion: a failure that leaves the test early
      // cannot leave it on for later tests.
      narrowLanesOnly = true;
      auto narrow = sorted(Physics::SphereCastAll(cast.origin, cast.radius, cast.direction));
      narrowLanesOnly = false;
      auto wide = sorted(Physics::SphereCastAll(cast.origin, cast.radius, cast.direction));
      ASSERT_EQ(narrow.size(), wide.size());
      for (std::size_t i = 0; i < wide.size(); ++i, ++compared) {
        ASSERT_EQ(narrow[i].collider, wide[i].collider);
        // Plain equality with no tolerance, since both lane widths are meant to do the same
        // arithmetic in the same order.
        EXPECT_EQ(narrow[i].distance, wide[i].distance);
        EXPECT_TRUE(narrow[i].point.Equals(wide[i].point));
        EXPECT_TRUE(narrow[i].normal.Equals(wide[i].normal));
      }
    }
  }
  EXPECT_GT(compared, 500);
}

TEST_F(Physics3DQuery, NearestRaycastAndOverlapQueries) {
  Board board = MakeBoard(10, 5, 3);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  for (int i = 0; i < 60; ++i) {
    Vector3 target = board.root->transform.TransformPoint({u(rng), u(rng) * 0.5f, 0.0f});
    Vector3 origin = target + Vector3(u(rng) - 0.5f, u(rng) - 0.5f, -2.0f);
    auto all = Physics::RaycastAll(origin, target - origin);
    RaycastHit nearest;
    bool hit = Physics::Raycast(origin, target - origin, nearest);
    ASSERT_EQ(hit, !all.empty());
    if (!hit) continue;
    float best = std::min_element(all.begin(), all.end(), [](auto& a, auto& b) {
                   return a.distance < b.distance;
                 })->distance;
    EXPECT_FLOAT_EQ(nearest.distance, best);
    // Stopping just short of the nearest hit must find nothing: with a hit at 2 the ray ends at
    // 1.998. This catches a nearest hit that is not the nearest.
    EXPECT_FALSE(Physics::Raycast(origin, target - origin, best * 0.999f));
    // A sphere around the hit point overlaps the hit collider, a tiny one far away nothing.
    auto around = Physics::OverlapSphere(nearest.point, 1e-3f);
    EXPECT_NE(std::find(around.begin(), around.end(), nearest.collider), around.end());
    EXPECT_TRUE(Physics::CheckSphere(nearest.point, 1e-3f));
  }
  EXPECT_FALSE(Physics::CheckSphere({50, 50, 50}, 1.0f));
  // A ray from inside a box does not report that box; a sphere cast does, at distance 0.
  auto* box = board.colliders[0];
  // The centre of the bounds is also the centre of the box, however it is turned, so the start is
  // truly inside.
  Vector3 inside = box->GetBounds().center;
  for (auto& h : Physics::RaycastAll(inside, Vector3::Back())) EXPECT_NE(h.collider, box);
  auto spheres = Physics::SphereCastAll(inside, 0.001f, Vector3::Back());
  auto found = std::find_if(spheres.begin(), spheres.end(), [&](auto& h) { return h.collider == box; });
  ASSERT_NE(found, spheres.end());
  EXPECT_EQ(found->distance, 0.0f);
  // Zero or non-finite directions hit nothing, a zero max distance only what starts touching.
  EXPECT_TRUE(Physics::SphereCastAll(inside, 0.01f, Vector3::Zero()).empty());
  EXPECT_TRUE(Physics::RaycastAll(inside, {NAN, 0, 1}).empty());
  // The direction is valid here and the start is far from the board, so the length of 0 alone
  // leaves nothing to hit.
  EXPECT_EQ(Physics::SphereCastAll({-5, -5, -5}, 0.1f, Vector3::One(), 0.0f).size(), 0u);
}

TEST_F(Physics3DQuery, InactiveAndDisabledCollidersLeaveQueriesAndCanReturn) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* a = GameObject::Create("A", &parent->transform);
  auto* boxA = a->AddComponent<BoxCollider>();
  GameObject* b = GameObject::Create("B");
  b->transform.SetPosition({0, 0, 2});
  auto* boxB = b->AddComponent<BoxCollider>();
  // Builds a set of names from a fresh query at each call, so the checks depend neither on the
  // order of hits nor on an earlier result.
  auto names = [] {
    std::set<std::string> out;
    for (auto& h : Physics::SphereCastAll({0, 0, -5}, 0.2f, Vector3::Forward())) out.insert(h.gameObject->name);
    return out;
  };
  EXPECT_EQ(names(), (std::set<std::string>{"A", "B"}));
  parent->SetActive(false);  // hides A through its parent
  EXPECT_EQ(names(), (std::set<std::string>{"B"}));
  boxB->SetEnabled(false);
  EXPECT_TRUE(names().empty());
  // Moved while hidden: it comes back where it is now.
  a->transform.SetLocalPosition({0, 0, 1});
  parent->SetActive(true);
  boxB->SetEnabled(true);
  auto hits = Physics::SphereCastAll({0, 0, -5}, 0.2f, Vector3::Forward());
  ASSERT_EQ(hits.size(), 2u);
  // The boxes are 1 deep. A now stands at z = 1 with its front at 0.5, so the sphere's centre
  // stops at 0.3, which is 5.3 from the start at -5. B is one unit farther back.
  for (auto& h : hits) EXPECT_NEAR(h.distance, h.collider == boxA ? 5.3f : 6.3f, 1e-4f);
  // One frame runs after Destroy, so that the removal has gone through before the queries look
  // again.
  Destroy(b);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(names(), (std::set<std::string>{"A"}));
  // Only A's collider may remain. The count shows that B's was really removed from the query data
  // and not just filtered out of the results.
  EXPECT_EQ(PhysicsWorld3D::Get()->QueryColliderCount(), 1);
}

TEST_F(Physics3DQuery, TransformMovesAreSeenAfterSyncOrNextFrame) {
  GameObject* o = GameObject::Create("Mover");
  o->AddComponent<SphereCollider>()->SetRadius(0.5f);
  EXPECT_TRUE(Physics::Raycast({0, 0, -5}, Vector3::Forward()));
  // No query is made between the move and the sync, so the test leaves open what one would see
  // there.
  o->transform.SetPosition({3, 0, 0});
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::Forward()));
  o->transform.SetPosition({0, 0, 0});
  // A frame has to pick up the move just as the explicit sync did above.
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(Physics::Raycast({0, 0, -5}, Vector3::Forward()));
  o->transform.SetLocalScale({0.1f, 0.1f, 0.1f});  // radius 0.05 now
  Physics::SyncTransforms();
  // Before the scaling, x = 0.2 and x = 0.04 were both within the radius of 0.5. One miss and one
  // hit show that the new radius of 0.05 is in use.
  EXPECT_FALSE(Physics::Raycast({0.2f, 0, -5}, Vector3::Forward()));
  EXPECT_TRUE(Physics::Raycast({0.04f, 0, -5}, Vector3::Forward()));
}

TEST_F(Physics3DQuery, IgnoreRaycastLayerTriggersAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  EXPECT_TRUE(LayerMask::SetLayerName(9, "Sequins"));
  // Layer 2 already carries a built-in name, so renaming it is refused, while layer 9 above was
  // free to take one.
  EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine"));
  // One bit per named layer: layers 0 and 9 give 1 + 512 = 513.
  EXPECT_EQ(LayerMask::GetMask("Default", "Sequins"), (1 << 0) | (1 << 9));

  struct Row {
    const char* name;
    int layer;
    float z;
    bool trigger;
  };
  // The boxes stand in a row along the ray, which passes through all of them, so only the layer
  // and trigger filters decide which names come back.
  for (Row r : {Row{"Plain", 0, 1, false}, Row{"Hidden", 2, 2, false}, Row{"Water", 4, 3, false},
                Row{"Sequin", 9, 4, false}, Row{"Zone", 0, 5, true}}) {
    GameObject* o = GameObject::Create(r.name);
    o->layer = r.layer;
    o->transform.SetPosition({0, 0, r.z});
    o->AddComponent<BoxCollider>()->SetIsTrigger(r.trigger);
  }
  // Without a third argument, whether triggers count is left to the global setting that
  // SetQueriesHitTriggers changes.
  auto names = [](int mask, Physics::Triggers t = Physics::Triggers::UseGlobal) {
    std::set<std::string> out;
    for (auto& h : Physics::RaycastAll({0, 0, -5}, Vector3::Forward(), Physics::Infinity, mask, t))
      out.insert(h.gameObject->name);
    return out;
  };
  using S = std::set<std::string>;
  // Hidden is absent because the default mask leaves out layer 2, and Zone is present because
  // triggers count at first.
  EXPECT_EQ(names(Physics::DefaultRaycastLayers), (S{"Plain", "Water", "Sequin", "Zone"}));
  EXPECT_EQ(names(Physics::AllLayers), (S{"Plain", "Hidden", "Water", "Sequin", "Zone"}));
  EXPECT_EQ(names(LayerMask::GetMask("Ignore Raycast")), (S{"Hidden"}));
  EXPECT_EQ(names(LayerMask::GetMask("Sequins", "Water")), (S{"Water", "Sequin"}));
  EXPECT_EQ(names(Physics::DefaultRaycastLayers, Physics::Triggers::Ignore),
            (S{"Plain", "Water", "Sequin"}));
  // From here the global setting leaves triggers out, yet Collide two lines down still brings Zone
  // back for that one call.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(names(LayerMask::GetMask("Default")), (S{"Plain"}));
  EXPECT_EQ(names(LayerMask::GetMask("Default"), Physics::Triggers::Collide), (S{"Plain", "Zone"}));
  // A layer change made by game code is seen at the next sync.
  GameObject::Find("Plain")->layer = 2;
  Physics::SyncTransforms();
  // Nothing is left on layer 0: Plain has moved to layer 2, and Zone is a trigger while the global
  // setting skips triggers.
  EXPECT_EQ(names(LayerMask::GetMask("Default")), S{});
  LayerMask::SetLayerName(9, "");
}

// A square tile of two triangles in the XY plane, front face towards -Z.
std::vector<Vector3> TileVertices() { return {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}; }
// The order of the corners decides the front: (v1 - v0) x (v2 - v0) points to -Z. Swapping two
// indices would turn that triangle's face away from the rays below.
std::vector<int> TileTriangles() { return {0, 1, 2, 0, 2, 3}; }

TEST_F(Physics3DQuery, RaycastOnMeshCollider) {
  GameObject* o = GameObject::Create("Tile");
  o->transform.SetPosition({0, 0, 2});
  o->transform.SetLocalScale({2, 1, 1});
  o->transform.SetLocalEulerAngles({0, 0, 30});
  auto* mc = o->AddComponent<MeshCollider>();
  mc->SetMesh(TileVertices(), TileTriangles());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.2f, 0.3f, -1}, Vector3::Forward(), hit));
  EXPECT_EQ(hit.collider, mc);
  // From z = -1 to the tile's plane at z = 2. Turning about z and scaling x leave that plane where
  // it is.
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
  EXPECT_EQ(hit.point, Vector3(1.2f, 0.3f, 2));
  EXPECT_EQ(hit.normal, Vector3::Back());
  EXPECT_GE(hit.triangleIndex, 0);
  // Scaled along its own x: a point 1.9 units out along the turned x axis is still on it.
  Vector3 along = Quaternion::Euler(0, 0, 30) * Vector3(1.9f, 0, 0);
  EXPECT_TRUE(Physics::Raycast(Vector3(along.x, along.y, -1), Vector3::Forward()));
  // In the tile's turned axes the point (0, 1.2) is (0.6, 1.04), just past the edge at y = 1. On
  // an unturned tile it would miss by 0.2.
  EXPECT_FALSE(Physics::Raycast({0, 1.2f, -1}, Vector3::Forward()));
  // From behind only with back faces on.
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, Vector3::Back()));
  Physics::SetQueriesHitBackfaces(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::Back(), hit));
  EXPECT_EQ(hit.normal, Vector3::Forward());
  Physics::SetQueriesHitBackfaces(false);
  // A sphere cast meets the tile's edge exactly at its radius.
  auto hits = Physics::SphereCastAll({0, 2.1f, -1}, 0.25f, Vector3::Forward());
  // In the tile's axes (0, 2.1) becomes (1.05, 1.82), which is 0.82 beyond the edge at y = 1.
  EXPECT_TRUE(hits.empty());  // the turned edge is more than 0.25 away
  hits = Physics::SphereCastAll({0, 0, -1}, 0.25f, Vector3::Forward());
  ASSERT_EQ(hits.size(), 1u);
  // The plane is 3 units away and the sphere's centre stops one radius before it: 3 - 0.25 = 2.75.
  EXPECT_NEAR(hits[0].distance, 2.75f, 1e-4f);
  // Bad meshes log and leave the collider out.
  mc->SetMesh({{0, 0, 0}}, {0, 0, 5});
  // Index 5 points past the single vertex, so the mesh is refused. The earlier tile is gone too,
  // or the ray below would meet it in the middle.
  EXPECT_EQ(mc->Mesh(), nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 0, -1}, Vector3::Forward()));
}

TEST_F(Physics3DQuery, SphereCastOnMeshMatchesTriangleReference) {
  // A bumpy open surface on a turned, unevenly scaled object.
  std::vector<Vector3> v;
  std::vector<int> t;
  const int n = 6;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) v.push_back({x / float(n), y / float(n), 0.1f * std::sin(float(x * y))});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // First corner of the cell; a row holds n + 1 = 7 vertices. For x = 2, y = 1 this is 9, and
      // the two triangles are (9, 16, 17) and (9, 17, 10).
      int i = y * (n + 1) + x;
      t.insert(t.end(), {i, i + n + 1, i + n + 2, i, i + n + 2, i + 1});
    }
  GameObject* o = GameObject::Create("Surface");
  o->transform.SetLocalEulerAngles({20, -10, 5});
  o->transform.SetLocalScale({1.5f, 0.8f, 1.0f});
  o->AddComponent<MeshCollider>()->SetMesh(v, t);
  Physics::SetQueriesHitBackfaces(true);  // the reference below is two-sided
  const Matrix4x4& m = o->transform.LocalToWorldMatrix();
  std::vector<RefShape> tris;
  for (std::size_t k = 0; k < t.size(); k += 3) {
    RefShape s{};
    s.kind = RefShape::Triangle;
    for (int j = 0; j < 3; ++j) {
      // Each corner is moved to world space by itself, so uneven scale needs no special handling:
      // a triangle remains a triangle.
      Vector3 p = m.MultiplyPoint3x4(v[t[k + j]]);
      s.tri[j][0] = p.x, s.tri[j][1] = p.y, s.tri[j][2] = p.z;
    }
    tris.push_back(s);
  }
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  int hitsChecked = 0;
  for (int i = 0; i < 60; ++i) {
    float radius = i % 2 ? 0.05f : 0.2f;
    // Targets run from -0.2 to 1.2 on a surface that covers 0 to 1, so some casts go past its rim
    // and give misses.
    Vector3 target = m.MultiplyPoint3x4({0.5f + 0.7f * u(rng), 0.5f + 0.7f * u(rng), 0});
    Vector3 origin = target + Vector3(u(rng), u(rng), u(rng)) * 1.5f;
    Vector3 dn = (target - origin).Normalized();
    D3 o3{origin.x, origin.y, origin.z}, d3{dn.x, dn.y, dn.z};
    // Start values larger than any real result. The mesh is touched when its nearest triangle is,
    // so the smallest value over all triangles is the reference.
    double first = 1e9, minD = 1e9;
    for (auto& s : tris) {
      Reference r = Sweep(s, o3, d3, radius, 10.0);
      minD = std::min(minD, r.minDistance);
      if (r.minDistance <= radius) first = std::min(first, r.firstTouch);
    }
    if (std::fabs(minD - radius) < 1e-4) continue;
    auto hits = Physics::SphereCastAll(origin, radius, dn);
    // The whole mesh is one collider and gives one hit at most, however many of its triangles the
    // sphere touches.
    ASSERT_EQ(hits.size(), minD <= radius ? 1u : 0u) << "cast " << i;
    if (!hits.empty() && radius - minD > 0.01) {
      EXPECT_NEAR(hits[0].distance, first, 2e-4);
      ++hitsChecked;
    }
  }
  EXPECT_GT(hitsChecked, 15);
}

// Bullet's own sweep on the same world finds the same colliders, plus near misses that come
// within about a millimetre (it keeps a safety margin).
TEST_F(Physics3DQuery, BulletSweepAgreesApartFromNearMisses) {
  Board board = MakeBoard(20, 10, 21);
  std::vector<RefShape> refs;
  std::map<Collider*, RefShape> refOf;
  // Looked up by collider below, because Bullet's results and ours are compared as sets and not by
  // index.
  for (Collider* c : board.colliders) refOf[c] = RefOf(c);
  btDiscreteDynamicsWorld* world = PhysicsWorld3D::Get()->NativeWorld();
  struct All : btCollisionWorld::ConvexResultCallback {
    // A set, so an object that Bullet reports more than once counts once.
    std::set<const btCollisionObject*> objects;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
      objects.insert(r.m_hitCollisionObject);
      return m_closestHitFraction;  // keep collecting everything along the path
    }
  };
  int extra = 0;
  for (float radius : {0.05f, 0.15f, 0.3f}) {
    for (const Cast& cast : RandomCasts(board, 24, radius, 31)) {
      if (cast.origin.z > -1.0f) continue;  // Bullet misses shapes that start overlapping
      Vector3 dn = cast.direction.Normalized();
      btSphereShape sphere(radius);
      btTransform from(btQuaternion::getIdentity(), btVector3(cast.origin.x, cast.origin.y, cast.origin.z));
      // Bullet sweeps between two fixed positions, so the unlimited cast becomes one of 100 units,
      // the same length the reference uses below.
      Vector3 end = cast.origin + dn * 100.0f;
      btTransform to(btQuaternion::getIdentity(), btVector3(end.x, end.y, end.z));
      All all;
      // With every group bit set, an object's own mask does not shut the sphere out unless it is
      // empty. The choice of layers is then up to the filter mask on the next line.
      all.m_collisionFilterGroup = -1;
      all.m_collisionFilterMask = Physics::DefaultRaycastLayers;
      world->convexSweepTest(&sphere, from, to, all);
      std::set<Collider*> theirs;
      for (auto* o : all.objects) theirs.insert(PhysicsWorld3D::Get()->ColliderOf(o));
      std::set<Collider*> ours;
      for (auto& h : Physics::SphereCastAll(cast.origin, radius, dn)) ours.insert(h.collider);
      D3 o3{cast.origin.x, cast.origin.y, cast.origin.z}, d3{dn.x, dn.y, dn.z};
      for (Collider* c : ours) {
        // Only hits deeper than 0.0001 must also be found by Bullet; closer to touching, rounding
        // may decide either way.
        double gap = Sweep(refOf[c], o3, d3, radius, 100.0).minDistance - radius;
        if (gap < -1e-4) {
          EXPECT_EQ(theirs.count(c), 1u) << "Bullet missed a clear hit";
        }
      }
      for (Collider* c : theirs) {
        if (ours.count(c)) continue;
        double gap = Sweep(refOf[c], o3, d3, radius, 100.0).minDistance - radius;
        EXPECT_LT(gap, 2.5e-3) << "Bullet reported a collider " << gap << " away";
        // The reference must confirm that each extra collider is really missed, so leaving it out
        // of our result was correct.
        EXPECT_GT(gap, 0.0);
        ++extra;
      }
    }
  }
  // Written to the test report for information and not checked, since the number follows from
  // Bullet's margin.
  RecordProperty("bullet_near_misses", extra);
}

}  // namespace
}  // namespace platform
