#pragma once
// Liquid drawn from a cloud of drops: each drop adds a soft bump to a density field on a grid,
// the field is blurred by the kernel's overlap and cut at a threshold, and the cut becomes a
// mesh (marching squares with the edges placed by interpolation). Neighbouring drops thus merge
// into one smooth body with rounded edges instead of showing as separate circles. Two cuts are
// made: a lower one for the rim (sub-mesh 0) and the threshold for the body (sub-mesh 1), drawn
// slightly in front, so the liquid has a darker outline as water seen through glass does.
// The colour of every vertex is the drops' colours weighted by their share of the field there.
#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace platform {

class Mesh;

struct MetaballSettings {
  float radius = 0.3f;       // reach of one drop's bump, world units
  float cell = 0.05f;        // grid spacing, world units
  float threshold = 0.45f;   // body cut (a lone drop's field peaks at 1)
  float rimThreshold = 0.28f;
  float rimDarken = 0.72f;   // rim colour = body colour times this (alpha kept)
  float bodyZ = -0.01f;      // body in front of the rim (the camera looks along +z)
  int maxCells = 40000;      // the grid is coarsened to stay under this many points
};

class MetaballSurface {
 public:
  // Rebuilds mesh from the drops (colours[i] belongs to centres[i]; missing colours are white).
  // An empty cloud leaves an empty mesh. Returns the number of body triangles.
  static int Build(std::span<const Vector2> centres, std::span<const Color> colours, const MetaballSettings& settings,
                   Mesh& mesh);
};

}  // namespace platform
