/*
 * Keeps the lists of a run-time mesh consistent. Setters replace a whole list and bump the
 * version, which tells the GPU side to upload again. Vertices have to be set first, because
 * triangle lists are checked against the current vertex count and dropped when a new vertex list
 * is too short for them. Ids come from one shared counter, and the GPU slots of destroyed meshes
 * wait in a shared list until TakeReleasedSlots hands them over.
 */
#include "platform/render/mesh.h"

#include <utility>

#include "platform/core/log.h"

namespace platform {
namespace {

std::uint64_t nextMeshId = 1;
std::vector<std::pair<std::uint32_t, unsigned>>& Released() {
  static std::vector<std::pair<std::uint32_t, unsigned>> r;
  return r;
}

}  // namespace

Mesh::Mesh() : id(nextMeshId++) { subMeshes.resize(1); }

Mesh::~Mesh() {
  // A mesh still at ~0u has no GPU slot to give back. The pair is only queued here; freeing it is
  // left to the device.
  if (gpuSlot != ~0u) Released().emplace_back(gpuSlot, gpuGeneration);
}

// The GPU slot, its generation and the version are not copied and take their defaults. With a
// copied slot, both destructors would release the same one.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      id(nextMeshId++),
      vertices(o.vertices),
      normals(o.normals),
      uv(o.uv),
      uv2(o.uv2),
      colors(o.colors),
      subMeshes(o.subMeshes),
      bounds(o.bounds) {}

std::vector<std::pair<std::uint32_t, unsigned>> Mesh::TakeReleasedSlots() {
  std::vector<std::pair<std::uint32_t, unsigned>> out;
  // The swap empties the shared list, so each released slot is handed out once.
  out.swap(Released());
  return out;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  uv2.clear();
  colors.clear();
  // One empty sub-mesh remains, keeping the count at 1 or more as the constructor and
  // SetSubMeshCount do.
  subMeshes.assign(1, {});
  bounds = Bounds();
  Touch();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices = std::move(v);
  // Indices that no longer fit would read past the buffers: drop those lists.
  for (auto& tris : subMeshes) {
    for (int i : tris) {
      if (i >= static_cast<int>(vertices.size())) {
        Log::Warning("Mesh '" + name + "': triangles dropped, they index past the new vertex count");
        tris.clear();
        break;
      }
    }
  }
  RecalculateBounds();
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  normals = std::move(n);
  Touch();
}

void Mesh::SetUV(std::vector<Vector2> v) {
  uv = std::move(v);
  Touch();
}

void Mesh::SetUV2(std::vector<Vector2> v) {
  uv2 = std::move(v);
  Touch();
}

void Mesh::SetColors(std::vector<Color32> c) {
  colors = std::move(c);
  Touch();
}

void Mesh::SetColors(std::span<const Color> c) {
  colors.clear();
  colors.reserve(c.size());
  for (const Color& x : c) colors.push_back(x.ToColor32());
  Touch();
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
  if (subMesh < 0) {
    Log::Error("Mesh '" + name + "': negative sub-mesh index");
    return false;
  }
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh '" + name + "': triangle list length " + std::to_string(triangles.size()) +
               " is not a multiple of 3");
    return false;
  }
  // Every check runs before anything is stored, so a refused list leaves the mesh and its version
  // alone. With 4 vertices, indices 0 to 3 pass and 4 is refused.
  for (int i : triangles) {
    if (i < 0 || i >= static_cast<int>(vertices.size())) {
      Log::Error("Mesh '" + name + "': triangle index " + std::to_string(i) + " out of range (" +
                 std::to_string(vertices.size()) + " vertices)");
      return false;
    }
  }
  // Sub-meshes in between become empty lists: setting number 3 on a mesh that has one makes four,
  // with 1 and 2 empty.
  if (subMesh >= static_cast<int>(subMeshes.size())) subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
  subMeshes[static_cast<std::size_t>(subMesh)] = std::move(triangles);
  Touch();
  return true;
}

void Mesh::SetSubMeshCount(int count) {
  subMeshes.resize(static_cast<std::size_t>(count < 1 ? 1 : count));
  Touch();
}

const std::vector<int>& Mesh::Triangles(int subMesh) const {
  // Returned by reference, so it has to outlive the call.
  static const std::vector<int> none;
  if (subMesh < 0 || subMesh >= static_cast<int>(subMeshes.size())) return none;
  return subMeshes[static_cast<std::size_t>(subMesh)];
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices.size(), Vector3::Zero());
  for (const auto& tris : subMeshes) {
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
      auto a = static_cast<std::size_t>(tris[t]), b = static_cast<std::size_t>(tris[t + 1]),
           c = static_cast<std::size_t>(tris[t + 2]);
      // Unnormalised: larger faces weigh more, which smooths better than equal weights.
      Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      // The cross product is twice as long as the face's area: a right triangle with legs 2 and 2
      // adds length 4, one with legs 1 and 1 adds length 1.
      n[a] += face;
      n[b] += face;
      n[c] += face;
    }
  }
  for (auto& v : n) v = v.Normalized();
  normals = std::move(n);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds();
    return;
  }
  // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from it.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds.SetMinMax(lo, hi);
}

}  // namespace platform
