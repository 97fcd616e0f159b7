#pragma once
// Content of the design-making screen: the face textures under "Color/" (light patterns the
// board tints with the chosen colour, plus a few colourful ones), their chooser swatches, the
// plain "default" texture of the design previews, and the mask chooser buttons.
#include <functional>
#include <string>
#include <vector>

#include "paint.h"

namespace pics {

struct TextureDef {
  std::string name;    // a decimal number: design records store it and previews parse it
  std::string en, ru;  // display names
  std::function<void(Canvas&)> draw;
};

std::vector<TextureDef> MakeTextures();
void DrawDefaultTexture(Canvas& c);
// A round-cornered swatch of a texture for its chooser button.
Image Swatch(const Image& texture, int size);

struct MaskDef {
  int number;
  std::string en, ru;
};
std::vector<MaskDef> Masks();
// A little cluster of sequins cut by the mask, for the mask chooser; empty if the mask is empty.
Image MaskButton(const Image& mask, const Image& shadow, int number, int size);

}  // namespace pics
