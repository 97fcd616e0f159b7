/*
 * Holds one pixel per sequin in two textures, one for each board layer. Build must come first, and
 * Attach then hands the textures to the materials; from there on Set recolours single faces.
 */
#include "puzzles/colors_by_numbers/face_colours.h"

#include "platform/render/material.h"
#include "platform/resources/texture2d.h"

namespace cbn {

using platform::Color;
using platform::Texture2D;

// Makes new textures each time, so materials attached earlier need Attach again.
void FaceColours::Build(int cols, int rows, Color fill) {
  for (int i = 0; i < 2; ++i) {
    auto t = std::make_shared<Texture2D>(cols, rows, false);
    t->name = i == 0 ? "ColorsByNumbersFaces0" : "ColorsByNumbersFaces1";
    t->filterMode = platform::FilterMode::Point;
    t->wrapMode = platform::TextureWrapMode::Clamp;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x) t->SetPixel(x, y, fill);
    t->Apply();
    layers[i] = std::move(t);
  }
}

void FaceColours::Set(Cell cell, Color color) {
  // The mask keeps the index at 0 or 1; before Build the entry is null and the call does nothing.
  const auto& t = layers[cell.layer & 1];
  if (!t) return;
  t->SetPixel(cell.col, cell.row, color);
  t->Apply();
}

Color FaceColours::Get(Cell cell) const {
  const auto& t = layers[cell.layer & 1];
  return t ? t->GetPixel(cell.col, cell.row) : Color::White();
}

void FaceColours::Attach(const std::shared_ptr<platform::Material>& first,
                         const std::shared_ptr<platform::Material>& second) const {
  const std::shared_ptr<platform::Material>* mats[2] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    const auto& m = *mats[i];
    if (!m) continue;
    m->SetTexture("_SecondTex", layers[i]);
    // Resets any earlier shift or scale, which would put pixels on the wrong sequins.
    m->SetTextureOffset("_SecondTex", {0.0f, 0.0f});
    m->SetTextureScale("_SecondTex", {1.0f, 1.0f});
  }
}

}  // namespace cbn
