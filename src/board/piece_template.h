#pragma once
// The template every board piece is copied from: a root tagged "Sequin" with the Sequin record,
// a thin box and a sphere collider for the stroke sweeps, and two faces, each a quad with its
// soft shadow. The faces are turned so that face 1 looks at a camera on -Z while the piece
// leans toward a point below it and face 0 while it leans upward; between the two the disc
// passes edge-on, where it flips.
#include <memory>

namespace platform {
class GameObject;
class Material;
}  // namespace platform

namespace board {

class PieceTemplate {
 public:
  // Face quads and colliders in the piece's own units (the board scales pieces by its pitch).
  static constexpr float kColliderThickness = 0.1f;
  static constexpr float kSphereRadius = 0.3f;
  static constexpr float kShadowSize = 1.2f;

  // A template object (outside the scene) whose shadows draw with shadowMaterial. The faces
  // get their materials and meshes from the board builder.
  static platform::GameObject* Create(std::shared_ptr<platform::Material> shadowMaterial);
};

}  // namespace board
