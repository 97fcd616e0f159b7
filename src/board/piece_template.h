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

// The piece's shape in its own units (the board scales pieces by its pitch); configured in
// the "piece" section of the board data.
struct PieceShape {
  float colliderThickness = 0.1f;
  // An edge-on disc shows later sweeps only this sphere, so it sets how far apart two drag
  // events may land and still turn every sequin between them: the slow stroke rule reaches
  // its base radius plus this (scaled by the pitch), and must reach past the rule's 0.3 step.
  float sphereRadius = 0.7f;
  // Faces a little larger than the pitch overlap their neighbours like scales on fabric, so
  // no backing shows between rows of tilted discs.
  float faceScale = 1.0f;
};

class PieceTemplate {
 public:
  static constexpr float kShadowSize = 1.2f;

  // A template object (outside the scene) whose shadows draw with shadowMaterial. The faces
  // get their materials and meshes from the board builder.
  static platform::GameObject* Create(std::shared_ptr<platform::Material> shadowMaterial,
                                      const PieceShape& shape = {});
};

}  // namespace board
