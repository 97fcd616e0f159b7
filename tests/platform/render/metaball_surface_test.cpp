// The liquid surface: drops close together merge into one body, drops far apart stay apart, a
// lone drop is a round blob about its reach, colours blend by share, and an empty or broken
// cloud makes an empty mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/metaball_surface.h"

namespace {

using platform::Color;
using platform::Mesh;
using platform::MetaballSettings;
using platform::MetaballSurface;
using platform::Vector2;

// Area of a sub-mesh's triangles.
float Area(const Mesh& mesh, int sub) {
  const auto& v = mesh.Vertices();
  const auto& t = mesh.Triangles(sub);
  float a = 0.0f;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const auto p = v[t[i]], q = v[t[i + 1]], r = v[t[i + 2]];
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// Number of connected pieces of the body (triangles sharing a vertex position).
int Pieces(const Mesh& mesh) {
  const auto& v = mesh.Vertices();
  const auto& t = mesh.Triangles(1);
  const int n = static_cast<int>(t.size() / 3);
  std::vector<int> parent(n);
  for (int i = 0; i < n; ++i) parent[i] = i;
  auto find = [&](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  auto key = [&](int idx) { return std::make_pair(std::lround(v[idx].x * 1000), std::lround(v[idx].y * 1000)); };
  std::map<std::pair<long, long>, int> owner;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      auto [it, fresh] = owner.emplace(key(t[3 * i + k]), i);
      if (!fresh) parent[find(i)] = find(it->second);
    }
  int pieces = 0;
  for (int i = 0; i < n; ++i) pieces += find(i) == i;
  return pieces;
}

TEST(RenderMetaball, NeighbouringDropsMergeAndDistantOnesStayApart) {
  MetaballSettings s;
  Mesh mesh;
  const std::vector<Color> blue(3, Color(0.2f, 0.5f, 1.0f));
  MetaballSurface::Build(std::vector<Vector2>{{0.0f, 0.0f}}, blue, s, mesh);
  const float one = Area(mesh, 1);
  // A lone drop: a disc of the radius where its bump falls to the threshold.
  const float r = s.radius * std::sqrt(1.0f - std::sqrt(s.threshold));
  EXPECT_NEAR(one, 3.14159f * r * r, 0.15f * one);
  EXPECT_EQ(Pieces(mesh), 1);
  EXPECT_GT(Area(mesh, 0), one);  // the rim reaches further than the body

  MetaballSurface::Build(std::vector<Vector2>{{0.0f, 0.0f}, {0.3f, 0.0f}}, blue, s, mesh);
  EXPECT_EQ(Pieces(mesh), 1);
  EXPECT_GT(Area(mesh, 1), 2.0f * one);  // the bridge between them is liquid too

  MetaballSurface::Build(std::vector<Vector2>{{0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 2.0f}}, blue, s, mesh);
  EXPECT_EQ(Pieces(mesh), 3);
  EXPECT_NEAR(Area(mesh, 1), 3.0f * one, 0.02f * one);
}

TEST(RenderMetaball, ColoursBlendByShareAndBadCloudsGiveNothing) {
  MetaballSettings s;
  Mesh mesh;
  MetaballSurface::Build(std::vector<Vector2>{{0.0f, 0.0f}, {0.25f, 0.0f}},
                         std::vector<Color>{Color(1, 0, 0), Color(0, 0, 1)}, s, mesh);
  ASSERT_TRUE(mesh.HasColors());
  bool sawMix = false;
  for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
    const auto& c = mesh.Colors()[i];
    if (std::fabs(mesh.Vertices()[i].x - 0.125f) < 0.04f && c.r > 60 && c.b > 60) sawMix = true;
  }
  EXPECT_TRUE(sawMix);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const auto& cloud : {std::vector<Vector2>{}, std::vector<Vector2>{{nan, 0.0f}}}) {
    EXPECT_EQ(MetaballSurface::Build(cloud, {}, s, mesh), 0);
    EXPECT_EQ(mesh.VertexCount(), 0);
  }
  // Drops scattered very far apart: the grid is coarsened, not grown without bound.
  MetaballSurface::Build(std::vector<Vector2>{{-500.0f, 0.0f}, {500.0f, 300.0f}}, {}, s, mesh);
  EXPECT_LT(mesh.VertexCount(), 200000);
}

}  // namespace
