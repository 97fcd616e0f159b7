#pragma once
// Shapes one part of a platform: a wedge of the unit ring, `angleUnit` units wide, with its top,
// bottom and outer wall per unit and a cap at each end, textured from one 512 x 512 picture
// laid out for 10-degree units. Parts of the same width and place on the ring look the same, so
// their meshes are made once and shared.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace platform {
class GameObject;
class Mesh;
class PhysicsMesh;
}  // namespace platform

namespace helix {

struct Part;

class PartMeshBuilder : public platform::Component {
 public:
  static inline platform::Ref<PartMeshBuilder> Instance;
  static constexpr int kVerticesPerUnit = 18;

  float partHeight = 0.2f;
  // An object with a MeshFilter, a MeshRenderer, a HelixPart and a child with a MeshCollider.
  platform::Ref<platform::GameObject> partTemplate;
  std::vector<int> triangles;
  int currentTriangleIndex = 0;

  // The part's object (in the world, no parent), or null without a template.
  platform::GameObject* GenerateMesh(const Part& part);

  // The geometry alone, for checks and for the physics mesh.
  struct Geometry {
    std::vector<platform::Vector3> vertices;
    std::vector<platform::Vector2> uv;
    std::vector<int> triangles;
  };
  static Geometry BuildGeometry(int angleUnit, int angleOffsetUnit, int anglePerUnit, float partHeight);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Shared {
    std::shared_ptr<platform::Mesh> mesh;
    std::shared_ptr<const platform::PhysicsMesh> physics;
  };
  const Shared& SharedFor(int angleUnit, int angleOffsetUnit, int anglePerUnit);

  std::map<std::pair<int, int>, Shared> cache;
  float cachedHeight = -1.0f;
  int cachedAnglePerUnit = -1;
};

}  // namespace helix
