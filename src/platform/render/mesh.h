#pragma once
// Geometry built at run time: positions, optional normals, uv, uv2 and colours, and one or
// more triangle lists (sub-meshes, one per material of the renderer). Every change bumps
// Version(); the GPU side uploads a mesh into its own buffers on first draw and again after a
// change. Triangles wind clockwise as seen from the side the face shows (the engine's
// left-handed convention), which is also what RecalculateNormals assumes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/bounds.h"

namespace platform {

class Mesh {
 public:
  Mesh();
  ~Mesh();
  // A copy is a new mesh with the same data and no GPU buffers.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  // Drops all data (the GPU buffers are refilled at the next draw).
  void Clear();

  // Changing the vertex count drops attribute lists of another length at the next check;
  // sub-mesh indices must stay below VertexCount() (bad indices are refused with a log line).
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUV(std::vector<Vector2> uv);
  void SetUV2(std::vector<Vector2> uv);
  void SetColors(std::vector<Color32> c);
  void SetColors(std::span<const Color> c);
  // False (nothing changed) when an index is out of range or the count is not a multiple of 3.
  bool SetTriangles(std::vector<int> triangles, int subMesh = 0);
  void SetSubMeshCount(int count);

  const std::vector<Vector3>& Vertices() const { return vertices; }
  const std::vector<Vector3>& Normals() const { return normals; }
  const std::vector<Vector2>& UV() const { return uv; }
  const std::vector<Vector2>& UV2() const { return uv2; }
  const std::vector<Color32>& Colors() const { return colors; }
  // Triangles of one sub-mesh (empty for an unknown index).
  const std::vector<int>& Triangles(int subMesh = 0) const;
  int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
  int VertexCount() const { return static_cast<int>(vertices.size()); }

  // Smooth normals: each vertex gets the normalised sum of the face normals around it.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds; }
  void SetBounds(const Bounds& b) { bounds = b; }

  // A sequence number: unique per mesh, so GPU slots are never confused by address reuse.
  std::uint64_t Id() const { return id; }
  std::uint64_t Version() const { return version; }

  // Attribute lists whose length does not match the vertex count are left out of the upload.
  bool HasNormals() const { return normals.size() == vertices.size() && !vertices.empty(); }
  bool HasUV() const { return uv.size() == vertices.size() && !vertices.empty(); }
  bool HasUV2() const { return uv2.size() == vertices.size() && !vertices.empty(); }
  bool HasColors() const { return colors.size() == vertices.size() && !vertices.empty(); }

  // Where the GPU device keeps this mesh (set by the device only).
  mutable std::uint32_t gpuSlot = ~0u;
  mutable unsigned gpuGeneration = 0;

  // GPU slots of meshes destroyed since the last call (the device frees them).
  static std::vector<std::pair<std::uint32_t, unsigned>> TakeReleasedSlots();

 private:
  void Touch() { ++version; }

  std::uint64_t id;
  std::uint64_t version = 1;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
  std::vector<Color32> colors;
  std::vector<std::vector<int>> subMeshes;
  Bounds bounds;
};

}  // namespace platform
