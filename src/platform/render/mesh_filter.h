#pragma once
// Holds the mesh a MeshRenderer on the same object draws. The mesh is shared: copies of the
// object (Instantiate) draw the same mesh.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  // A new empty mesh is created when none is set, so builders can fill it directly.
  Mesh* GetMesh() {
    if (!sharedMesh) sharedMesh = std::make_shared<Mesh>();
    return sharedMesh.get();
  }
  void SetMesh(std::shared_ptr<Mesh> mesh) { sharedMesh = std::move(mesh); }
};

}  // namespace platform
