#pragma once
// The round meshes of the helix scene that are not platform parts: the ball's sphere and the
// tower's column.
#include <memory>

namespace platform {
class Mesh;
}  // namespace platform

namespace helix {

// A unit-diameter sphere around the origin, `rings` latitude bands by `segments` meridians.
std::shared_ptr<platform::Mesh> SphereMesh(int rings, int segments);
// The column: radius `radius`, from y = -2 up to a hair above 0 (its object's scale stretches
// it to the tower's height), with a closed top.
std::shared_ptr<platform::Mesh> ColumnMesh(float radius, int segments);

}  // namespace helix
