/*
 * Builds the two meshes point by point: each function lays out a grid of vertices with texture
 * coordinates, joins neighbours into triangles, and lets the mesh work out normals and bounds.
 * Both repeat the first column of vertices at the end, so the texture can run from 0 to 1 without
 * wrapping back across the last strip. Both divide by their counts, which must be at least 1.
 */
#include "minigames/helix/helix_meshes.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh.h"

namespace helix {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

std::shared_ptr<platform::Mesh> SphereMesh(int rings, int segments) {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> t;
  for (int r = 0; r <= rings; ++r) {
    // Runs from the top pole at r = 0 to the bottom pole at r = rings. Each pole is a full row of
    // vertices at one point.
    const float lat = kPi * (0.5f - static_cast<float>(r) / static_cast<float>(rings));
    for (int s = 0; s <= segments; ++s) {
      const float lon = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      v.push_back({std::cos(lat) * std::sin(lon) * 0.5f, std::sin(lat) * 0.5f, -std::cos(lat) * std::cos(lon) * 0.5f});
      uv.push_back({static_cast<float>(s) / static_cast<float>(segments), 1.0f - static_cast<float>(r) / static_cast<float>(rings)});
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // b lies on the same meridian as a, one row further down. With 2 rings and 4 segments a row
      // has 5 vertices, so a = 1 pairs with b = 6.
      const int a = r * row + s, b = a + row;
      // Clockwise seen from outside.
      t.insert(t.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->name = "Sphere";
  mesh->SetVertices(std::move(v));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(t));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<platform::Mesh> ColumnMesh(float radius, int segments) {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<int> t;
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    const float x = std::cos(a) * radius, z = std::sin(a) * radius;
    v.push_back({x, -2.0f, z});
    v.push_back({x, 0.005f, z});
    uv.push_back({static_cast<float>(s) / static_cast<float>(segments), 0.0f});
    uv.push_back({static_cast<float>(s) / static_cast<float>(segments), 1.0f});
  }
  for (int s = 0; s < segments; ++s) {
    // Each step added a bottom and then a top vertex, so even indices are the lower edge and odd
    // ones the upper; a + 2 and a + 3 are the next pair round.
    const int a = 2 * s;
    t.insert(t.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->name = "Column";
  mesh->SetVertices(std::move(v));
  mesh->SetUV(std::move(uv));
  mesh->SetTriangles(std::move(t));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace helix
