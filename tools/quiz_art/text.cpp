/*
 * Decodes UTF-8 and paints strings onto a canvas with a FreeType face. Open has to succeed first,
 * since it sets the library and face that the other methods use and the destructor releases. Draw
 * renders the glyphs at one large size, merges them into a single coverage mask, then walks the
 * canvas pixels and looks each one up in that mask through the inverse of scale and turn.
 * Positions and sizes are fractions of the canvas width, vertical ones too.
 */
#include "text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace quizart {

// The lead byte's top bits give the sequence length, and each following byte adds six bits. For C3
// A9 the lead leaves 3, and (3 << 6) | 0x29 gives E9, "é". Input is expected to be well-formed; a
// sequence cut off by the end of the string stops there without reading past it.
std::u32string Utf32(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    int n = 0;
    if (c < 0x80) cp = c, n = 1;
    else if ((c >> 5) == 6) cp = c & 0x1F, n = 2;
    else if ((c >> 4) == 14) cp = c & 0x0F, n = 3;
    else cp = c & 0x07, n = 4;
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

TextFont::~TextFont() {
  // The face goes first, because releasing the library also destroys the faces made from it.
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
}

// Meant to be called once per object: a second call would replace both handles without releasing
// the old ones.
bool TextFont::Open(const std::string& path) {
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "cannot open the font %s\n", path.c_str());
    return false;
  }
  return true;
}

// FreeType returns index 0 when the font has no glyph for the character.
bool TextFont::Has(char32_t cp) const { return face && FT_Get_Char_Index(face, cp) != 0; }

namespace {

struct Coverage {
  int w = 0, h = 0;
  std::vector<float> a;
  // Reads outside the mask count as empty, so the sampling in Draw may run over its edges.
  float At(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : a[y * w + x]; }
};

}  // namespace

// Centres the ink box, not the baseline, on cx, cy. The height is that of the whole string's ink,
// and a maxWidth of 0 or less means no limit. Positive turns run clockwise.
void TextFont::Draw(pics::Canvas& canvas, const std::string& utf8, float cx, float cy, float height,
                    const pics::Rgba& color, float maxWidth, float turnDegrees) {
  if (!face) return;
  const std::u32string text = Utf32(utf8);
  const int unit = canvas.Wpx();
  // Render big once, then scale down with area sampling: smooth edges whatever the size.
  const int px = 256;
  FT_Set_Pixel_Sizes(face, 0, px);
  struct Placed {
    // A copy, because the face's glyph slot is overwritten by the next load.
    std::vector<unsigned char> bits;
    int w, h, left, top;
    long pen;
  };
  std::vector<Placed> glyphs;
  // Counted in 1/64 pixel, as FreeType gives advances; 9600 means 150 pixels.
  long pen = 0;
  int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
  for (char32_t cp : text) {
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = face->glyph;
    Placed p{{}, static_cast<int>(g->bitmap.width), static_cast<int>(g->bitmap.rows), g->bitmap_left, g->bitmap_top, pen};
    p.bits.resize(static_cast<size_t>(p.w) * p.h);
    // Rows are copied one by one since the pitch may be larger than the width.
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) p.bits[y * p.w + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
    // A space has no bitmap and must not stretch the box, but it still moves the pen below.
    if (p.w > 0 && p.h > 0) {
      minX = std::min<int>(minX, pen / 64 + p.left);
      maxX = std::max<int>(maxX, pen / 64 + p.left + p.w);
      // bitmap_top counts upwards from the baseline while rows run downwards, hence the sign.
      minY = std::min(minY, -p.top);
      maxY = std::max(maxY, -p.top + p.h);
    }
    pen += g->advance.x;
    glyphs.push_back(std::move(p));
  }
  // Still inverted when no glyph left any ink.
  if (minX >= maxX) return;
  Coverage cov;
  cov.w = maxX - minX;
  cov.h = maxY - minY;
  cov.a.assign(static_cast<size_t>(cov.w) * cov.h, 0.0f);
  for (const Placed& p : glyphs)
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        int X = static_cast<int>(p.pen / 64) + p.left + x - minX, Y = -p.top + y - minY;
        float& v = cov.a[Y * cov.w + X];
        // The maximum keeps a glyph's empty corner from erasing its neighbour where boxes overlap.
        v = std::max(v, p.bits[y * p.w + x] / 255.0f);
      }
  // Scale: capitals are about 0.73 of the pixel size in DejaVu; the ink box decides.
  float scale = height * unit / static_cast<float>(cov.h);
  // A mask of 600 by 200 at height 0.25 on 256 pixels gets scale 0.32 and is 192 wide; with
  // maxWidth 0.5 the limit is 128, so the scale drops to about 0.213 and the text gets lower as
  // well.
  if (maxWidth > 0.0f && cov.w * scale > maxWidth * unit) scale = maxWidth * unit / cov.w;
  const float ow = cov.w * scale, oh = cov.h * scale;
  const float ccx = cx * unit, ccy = cy * unit;
  const float t = turnDegrees * 3.14159265f / 180.0f, c = std::cos(t), s = std::sin(t);
  // Half the diagonal covers the box at any turn, plus a small margin for rounding.
  const float reach = 0.5f * std::hypot(ow, oh) + 2.0f;
  const int x0 = std::max(0, static_cast<int>(ccx - reach)), x1 = std::min(canvas.Wpx(), static_cast<int>(ccx + reach) + 1);
  const int y0 = std::max(0, static_cast<int>(ccy - reach)), y1 = std::min(canvas.Hpx(), static_cast<int>(ccy + reach) + 1);
  const int ss = 3;  // subsamples per axis
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float sum = 0.0f;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          float dx = x + (sx + 0.5f) / ss - ccx, dy = y + (sy + 0.5f) / ss - ccy;
          // Back through the turn into the text's own frame.
          float lx = c * dx + s * dy, ly = -s * dx + c * dy;
          float u = (lx + ow * 0.5f) / scale, v = (ly + oh * 0.5f) / scale;
          // floor matters left of and above the mask: a plain cast would turn -0.3 into 0 and
          // smear the edge pixels outwards.
          sum += cov.At(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
        }
      float a = sum / (ss * ss);
      if (a > 0.0f) canvas.img.Blend(x, y, color, a);
    }
}

}  // namespace quizart
