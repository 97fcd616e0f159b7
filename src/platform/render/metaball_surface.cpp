/*
 * Turns a cloud of drops into a two-layer mesh. Build lays a grid around the finite drops, adds
 * each drop's bump and weighted colour to the points in its reach, then divides the colours by the
 * density. Cut runs twice over that grid, at the rim and the body threshold, appending to one
 * vertex list but to separate triangle lists. Colours have to be normalised before the first cut,
 * and the vertices handed to the mesh before the triangles, which are checked against them.
 */
#include "platform/render/metaball_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/mesh.h"

namespace platform {

namespace {

// Points are stored row by row, nx to a row. A cell goes by the indices of its lower left point,
// so there are nx - 1 by ny - 1 cells.
struct Grid {
  int nx = 0, ny = 0;
  float x0 = 0.0f, y0 = 0.0f, h = 1.0f;
  std::vector<float> density;
  std::vector<Color> colour;  // weighted sums, then (Normalise) the weighted mean
  // Per row, the columns any drop reached: the cut walks only those (a stream of drops leaves
  // most of its box empty).
  std::vector<int> rowMin, rowMax;

  int Index(int i, int j) const { return j * nx + i; }
  Vector2 Point(int i, int j) const { return {x0 + i * h, y0 + j * h}; }
};

// Where along a->b the field crosses t (a and b on opposite sides).
float Crossing(float a, float b, float t) {
  // With a = 0.2, b = 0.6 and t = 0.45 the crossing lies 0.25 / 0.4 = 0.625 of the way to b.
  // Nearly equal ends would divide by almost nothing, so they give the middle.
  const float d = b - a;
  return std::fabs(d) < 1e-12f ? 0.5f : std::clamp((t - a) / d, 0.0f, 1.0f);
}

// Plain rounding: the engine's ties-to-even conversion costs more than the whole cut here.
Color32 Fast32(const Color& c) {
  // The clamp has to come before the cast, as converting a float outside the byte's range is
  // undefined. 0.5 becomes 127.5 + 0.5 = 128.
  auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return Color32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color Lerp(const Color& a, const Color& b, float s) {
  return {a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s, a.a + (b.a - a.a) * s};
}

void Cut(const Grid& g, float t, float z, float darken, std::vector<Vector3>& vertices, std::vector<Color32>& colours,
         std::vector<int>& triangles) {
  // Corners of a cell counter-clockwise from the lower left, and the polygon of its inside.
  const int di[4] = {0, 1, 1, 0};
  const int dj[4] = {0, 0, 1, 1};
  Vector2 poly[8];
  Color polyColour[8];
  auto inside = [&](int i, int j) { return g.density[g.Index(i, j)] >= t; };
  auto shade = [&](int i, int j) {
    const Color& s = g.colour[g.Index(i, j)];
    return Fast32(Color(s.r * darken, s.g * darken, s.b * darken, s.a));
  };
  for (int j = 0; j + 1 < g.ny; ++j) {
    // One column more on each side takes in the cells that straddle the edge of the reach. Rows
    // without drops hold nx and -1, so when both rows are empty and nx is 20 the range runs from
    // 19 to 0 and the loop does nothing.
    const int from = std::max(0, std::min(g.rowMin[j], g.rowMin[j + 1]) - 1);
    const int to = std::min(g.nx - 1, std::max(g.rowMax[j], g.rowMax[j + 1]) + 1);
    for (int i = from; i < to; ++i) {
      // A run of cells wholly inside becomes one quad: far fewer vertices in a full glass.
      if (inside(i, j) && inside(i + 1, j) && inside(i, j + 1) && inside(i + 1, j + 1)) {
        // e is the last column of the run. If columns 3 to 7 are inside, one quad spans them, i
        // becomes 6 and the loop's ++i goes on with the cell at 7.
        int e = i + 1;
        while (e + 1 < g.nx && inside(e + 1, j) && inside(e + 1, j + 1)) ++e;
        const int base = static_cast<int>(vertices.size());
        const Vector2 p0 = g.Point(i, j), p1 = g.Point(e, j + 1);
        vertices.push_back({p0.x, p0.y, z});
        vertices.push_back({p1.x, p0.y, z});
        vertices.push_back({p1.x, p1.y, z});
        vertices.push_back({p0.x, p1.y, z});
        colours.push_back(shade(i, j));
        colours.push_back(shade(e, j));
        colours.push_back(shade(e, j + 1));
        colours.push_back(shade(i, j + 1));
        // The corners are stored counter-clockwise, so this order turns both triangles clockwise
        // for a camera looking along +z; the fan below swaps its last two indices for the same
        // reason.
        for (int k : {0, 2, 1, 0, 3, 2}) triangles.push_back(base + k);
        i = e - 1;
        continue;
      }
      float v[4];
      Color c[4];
      bool any = false, all = true;
      for (int k = 0; k < 4; ++k) {
        v[k] = g.density[g.Index(i + di[k], j + dj[k])];
        any |= v[k] >= t;
        all &= v[k] >= t;
      }
      if (!any) continue;
      for (int k = 0; k < 4; ++k) {
        const Color& s = g.colour[g.Index(i + di[k], j + dj[k])];
        c[k] = Color(s.r * darken, s.g * darken, s.b * darken, s.a);
      }
      int n = 0;
      // Walks round the cell, adding each inside corner and each edge crossing in order, so the
      // polygon stays counter-clockwise. One inside corner gives 1 + 2 = 3 points; two opposite
      // ones give 2 + 4 = 6, the most there can be, which fits poly.
      for (int k = 0; k < 4; ++k) {
        const int k2 = (k + 1) & 3;
        const Vector2 p = g.Point(i + di[k], j + dj[k]);
        if (v[k] >= t) {
          poly[n] = p;
          polyColour[n++] = c[k];
        }
        if (!all && ((v[k] >= t) != (v[k2] >= t))) {
          const float s = Crossing(v[k], v[k2], t);
          const Vector2 q = g.Point(i + di[k2], j + dj[k2]);
          poly[n] = {p.x + (q.x - p.x) * s, p.y + (q.y - p.y) * s};
          polyColour[n++] = Lerp(c[k], c[k2], s);
        }
      }
      if (n < 3) continue;
      const int base = static_cast<int>(vertices.size());
      for (int k = 0; k < n; ++k) {
        vertices.push_back({poly[k].x, poly[k].y, z});
        colours.push_back(Fast32(polyColour[k]));
      }
      // A fan: the inside of a cell is convex except in the two saddle cases, whose hexagon
      // still fans cleanly from its first corner.
      for (int k = 1; k + 1 < n; ++k) {
        triangles.push_back(base);
        triangles.push_back(base + k + 1);
        triangles.push_back(base + k);
      }
    }
  }
}

}  // namespace

int MetaballSurface::Build(std::span<const Vector2> centres, std::span<const Color> colours,
                           const MetaballSettings& settings, Mesh& mesh) {
  mesh.Clear();
  // Set before the early return, so that even an empty cloud leaves both the rim and the body
  // sub-mesh in place.
  mesh.SetSubMeshCount(2);
  const float r = std::max(settings.radius, 1e-3f);
  bool have = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const Vector2& p : centres) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!have) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      have = true;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  if (!have) return 0;

  Grid g;
  // The spacing is a divisor and must stay above zero. The loop below can end because its product
  // falls towards 2 * 2 = 4 as the cells grow, while the limit is at least 16.
  g.h = std::max(settings.cell, 1e-3f);
  const float w = maxX - minX + 2.0f * r, hgt = maxY - minY + 2.0f * r;
  // Coarsen a grid that would be too large (drops spread over a huge area).
  while ((w / g.h + 2.0f) * (hgt / g.h + 2.0f) > static_cast<float>(std::max(settings.maxCells, 16))) g.h *= 1.5f;
  // Leaves an empty margin around the drops' reach, so outlines close inside the grid. One drop at
  // 0 with radius 0.3 and spacing 0.05 gives x0 = -0.35 and 12 + 3 = 15 points, the last at 0.35.
  g.x0 = minX - r - g.h;
  g.y0 = minY - r - g.h;
  g.nx = static_cast<int>(std::ceil(w / g.h)) + 3;
  g.ny = static_cast<int>(std::ceil(hgt / g.h)) + 3;
  g.density.assign(static_cast<std::size_t>(g.nx) * g.ny, 0.0f);
  g.colour.assign(g.density.size(), Color(0, 0, 0, 0));
  g.rowMin.assign(static_cast<std::size_t>(g.ny), g.nx);
  g.rowMax.assign(static_cast<std::size_t>(g.ny), -1);

  const float r2 = r * r;
  for (std::size_t d = 0; d < centres.size(); ++d) {
    const Vector2 p = centres[d];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    // d counts the skipped drops too, which keeps colours paired with their centres.
    const Color col = d < colours.size() ? colours[d] : Color::White();
    const int i0 = std::max(0, static_cast<int>(std::floor((p.x - r - g.x0) / g.h)));
    const int i1 = std::min(g.nx - 1, static_cast<int>(std::ceil((p.x + r - g.x0) / g.h)));
    const int j0 = std::max(0, static_cast<int>(std::floor((p.y - r - g.y0) / g.h)));
    const int j1 = std::min(g.ny - 1, static_cast<int>(std::ceil((p.y + r - g.y0) / g.h)));
    for (int j = j0; j <= j1; ++j) {
      g.rowMin[j] = std::min(g.rowMin[j], i0);
      g.rowMax[j] = std::max(g.rowMax[j], i1);
    }
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const Vector2 q = g.Point(i, j);
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float s = 1.0f - (dx * dx + dy * dy) / r2;
        if (s <= 0.0f) continue;
        // Squaring makes the bump fade out without a kink: 1 at the centre, 0.75 * 0.75 = 0.5625
        // at half the radius, 0 at the full radius.
        const float k = s * s;
        const int idx = g.Index(i, j);
        g.density[idx] += k;
        Color& c = g.colour[idx];
        c.r += col.r * k;
        c.g += col.g * k;
        c.b += col.b * k;
        c.a += col.a * k;
      }
  }

  for (std::size_t idx = 0; idx < g.density.size(); ++idx) {
    const float d = g.density[idx];
    // Points out of reach have density 0 and cannot be divided. Elsewhere red with weight 0.5 and
    // blue with 0.25 sum to (0.5, 0, 0.25), and dividing by 0.75 gives (0.67, 0, 0.33).
    if (d <= 1e-6f) continue;
    Color& c = g.colour[idx];
    const float w = 1.0f / d;
    c = Color(c.r * w, c.g * w, c.b * w, c.a * w);
  }

  std::vector<Vector3> vertices;
  std::vector<Color32> vertexColours;
  std::vector<int> rim, body;
  vertices.reserve(4096);
  vertexColours.reserve(4096);
  rim.reserve(8192);
  body.reserve(8192);
  Cut(g, settings.rimThreshold, 0.0f, settings.rimDarken, vertices, vertexColours, rim);
  Cut(g, settings.threshold, settings.bodyZ, 1.0f, vertices, vertexColours, body);
  const int bodyTriangles = static_cast<int>(body.size() / 3);
  mesh.SetVertices(std::move(vertices));
  mesh.SetColors(std::move(vertexColours));
  mesh.SetTriangles(std::move(rim), 0);
  mesh.SetTriangles(std::move(body), 1);
  mesh.RecalculateBounds();
  return bodyTriangles;
}

}  // namespace platform
