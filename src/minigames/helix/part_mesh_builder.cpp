/*
 * Turns a Part into a scene object. GenerateMesh asks SharedFor for the wedge's render and physics
 * meshes, which BuildGeometry computes on first use, then copies the part template, turns it to
 * its place on the ring and fits in meshes, material and kind. Meshes are cached by width and
 * place, since the place decides the piece of picture shown. The wedge itself starts at angle 0
 * and is turned as an object, while its texture coordinates already allow for that turn.
 */
#include "minigames/helix/part_mesh_builder.h"

#include <cmath>
#include <numbers>

#include "minigames/helix/block_generator.h"
#include "minigames/helix/helix_part.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/quaternion.h"
#include "platform/physics3d/mesh_collider.h"
#include "platform/physics3d/physics_mesh.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace helix {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

void PartMeshBuilder::Awake() { Instance = this; }

void PartMeshBuilder::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

PartMeshBuilder::Geometry PartMeshBuilder::BuildGeometry(int angleUnit, int angleOffsetUnit, int anglePerUnit,
                                                         float partHeight) {
  Geometry g;
  // No width gives empty lists; the caps below index back from the end and need at least one unit.
  if (angleUnit <= 0) return g;
  const float h = partHeight;
  const float toRad = std::numbers::pi_v<float> / 180.0f;
  // Corners are repeated so that faces meeting at an angle share no vertices, which keeps the
  // edges sharp when normals are recalculated. Three units give 54 vertices and 12 x 3 + 12 = 48
  // indices.
  const int n = kVerticesPerUnit * angleUnit;
  g.vertices.resize(static_cast<std::size_t>(n));
  g.uv.resize(static_cast<std::size_t>(n));
  g.triangles.reserve(static_cast<std::size_t>(12 * angleUnit + 12));
  auto px = [](float x, float y) { return Vector2{x / 512.0f, y / 512.0f}; };
  // The outer wall's strip: the first half-turn along the top of the picture, the second along
  // its bottom.
  auto wall = [&](float t, bool upper, bool firstHalf) {
    if (firstHalf) return px(256.0f + 256.0f * (t + 9.0f) / 9.0f, upper ? 52.0f : 0.0f);
    return px(256.0f + 256.0f * (t + 27.0f) / 9.0f, upper ? 512.0f : 460.0f);
  };
  for (int u = 0; u < angleUnit; ++u) {
    const float th0 = static_cast<float>(u * anglePerUnit) * toRad;
    const float th1 = static_cast<float>((u + 1) * anglePerUnit) * toRad;
    // The object is later turned by +offset about y, which lowers the angle measured from x
    // towards z, hence the minus: at offset 5 a three-unit part covers -5 to -2.
    const float t0 = static_cast<float>(u - angleOffsetUnit);
    const float t1 = static_cast<float>(u + 1 - angleOffsetUnit);
    const float phi0 = t0 * 10.0f * toRad, phi1 = t1 * 10.0f * toRad;
    const int b = kVerticesPerUnit * u;
    for (int j = 0; j < kVerticesPerUnit; ++j) {
      // Even vertices lie below, odd ones above; 0-5 sit on the axis, 6-11 at the unit's start
      // angle, 12-17 at its end angle.
      const float y = j % 2 == 0 ? -h / 2.0f : h / 2.0f;
      float x = 0.0f, z = 0.0f;
      if (j >= 6 && j <= 11) {
        x = std::cos(th0);
        z = std::sin(th0);
      } else if (j >= 12) {
        x = std::cos(th1);
        z = std::sin(th1);
      }
      g.vertices[static_cast<std::size_t>(b + j)] = {x, y, z};
    }
    Vector2* uv = &g.uv[static_cast<std::size_t>(b)];
    uv[0] = uv[1] = px(256.0f, 256.0f);
    uv[2] = uv[4] = px(510.0f, 350.0f);
    uv[3] = uv[5] = px(460.0f, 350.0f);
    uv[8] = uv[14] = px(510.0f, 150.0f);
    uv[9] = uv[15] = px(460.0f, 150.0f);
    uv[6] = uv[7] = px(256.0f + 200.0f * std::cos(phi0), 256.0f + 200.0f * std::sin(phi0));
    uv[12] = uv[13] = px(256.0f + 200.0f * std::cos(phi1), 256.0f + 200.0f * std::sin(phi1));
    // Both ends of a unit must fall in the same strip, hence >= at the start and > at the end:
    // from -18 to -17 both lie in the first half, from -19 to -18 both in the second, where -18 is
    // the right edge (512) and not the left (0).
    uv[10] = wall(t0, false, t0 >= -18.0f);
    uv[11] = wall(t0, true, t0 >= -18.0f);
    uv[16] = wall(t1, false, t1 > -18.0f);
    uv[17] = wall(t1, true, t1 > -18.0f);

    for (int i : {b, b + 6, b + 12, b + 13, b + 7, b + 1, b + 10, b + 11, b + 16, b + 11, b + 17, b + 16})
      g.triangles.push_back(i);
  }
  // The caps close the first unit's start side and, counted back from n, the last unit's end side.
  for (int i : {2, 3, 8, 3, 9, 8, n - 4, n - 3, n - 14, n - 3, n - 13, n - 14}) g.triangles.push_back(i);
  return g;
}

const PartMeshBuilder::Shared& PartMeshBuilder::SharedFor(int angleUnit, int angleOffsetUnit, int anglePerUnit) {
  // Height and unit angle are not in the key, so a change of either empties the cache. That also
  // ends references returned earlier.
  if (cachedHeight != partHeight || cachedAnglePerUnit != anglePerUnit) {
    cache.clear();
    cachedHeight = partHeight;
    cachedAnglePerUnit = anglePerUnit;
  }
  auto [it, fresh] = cache.try_emplace({angleUnit, angleOffsetUnit});
  if (fresh) {
    Geometry g = BuildGeometry(angleUnit, angleOffsetUnit, anglePerUnit, partHeight);
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = "HelixPart" + std::to_string(angleUnit) + "_" + std::to_string(angleOffsetUnit);
    mesh->SetVertices(g.vertices);
    mesh->SetUV(std::move(g.uv));
    mesh->SetTriangles(g.triangles);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    it->second.mesh = std::move(mesh);
    // Must come last: it moves out the vertices and triangles the render mesh was just given.
    it->second.physics = platform::PhysicsMesh::Create(std::move(g.vertices), std::move(g.triangles), "HelixPart");
  }
  return it->second;
}

GameObject* PartMeshBuilder::GenerateMesh(const Part& part) {
  if (!partTemplate) {
    platform::Log::Error("PartMeshBuilder: no part template configured");
    return nullptr;
  }
  BlockGenerator* generator = BlockGenerator::Instance.Get();
  const int anglePerUnit = generator ? generator->anglePerUnit : 10;
  const Shared& shared = SharedFor(part.angleUnit, part.angleOffsetUnit, anglePerUnit);
  triangles = shared.mesh->Triangles();
  currentTriangleIndex = static_cast<int>(triangles.size());

  GameObject* object = platform::Instantiate(partTemplate.Get());
  object->transform.SetLocalRotation(
      platform::Quaternion::Euler(0.0f, static_cast<float>(anglePerUnit * part.angleOffsetUnit), 0.0f));
  if (auto* filter = object->GetComponent<platform::MeshFilter>()) filter->SetMesh(shared.mesh);
  if (auto* collider = object->GetComponentInChildren<platform::MeshCollider>(true)) {
    // Makes the collider 2 % taller than the visible part: a height of 0.22 becomes 0.2244.
    collider->transform->SetLocalScale({1.0f, 1.02f, 1.0f});
    collider->transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    collider->SetMesh(shared.physics);
  }
  if (generator) {
    const TypePart_Properties& kind = generator->typePart_Properties[static_cast<std::size_t>(part.typePartIndex)];
    if (auto* renderer = object->GetComponent<platform::MeshRenderer>()) renderer->SetSharedMaterial(kind.material);
    const bool death = kind.typePart == TypePart::Death;
    if (auto* helixPart = object->GetComponent<HelixPart>()) helixPart->isDeath = death;
    // Kind and width in the name: object dumps then show the ring as it is.
    object->name = (death ? "DeathPart" : "BasicPart") + std::to_string(part.angleUnit);
  }
  return object;
}

}  // namespace helix
