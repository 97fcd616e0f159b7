/*
 * Turns code points into premultiplied RGBA bitmaps through FreeType. Open comes first: it starts
 * the library, loads the face and selects its first bitmap size, and Has and Get then read that
 * face. Get decodes a glyph once, measures its visible box and caches it, so later calls cost a
 * map lookup.
 */
#include "emoji_font.h"

#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace pics {

EmojiFont::~EmojiFont() {
  // The face belongs to the library, which frees its remaining faces when it closes, so the face
  // has to go first.
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
}

bool EmojiFont::Open(const std::string& path) {
  if (FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "FreeType failed to start\n");
    return false;
  }
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "cannot open the emoji font %s\n", path.c_str());
    face = nullptr;
    return false;
  }
  // The colour font holds bitmaps at one size only: pick that strike, scaling is ours.
  if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
    std::fprintf(stderr, "%s has no bitmap strike\n", path.c_str());
    return false;
  }
  return true;
}

bool EmojiFont::Has(char32_t codePoint) const {
  return face && FT_Get_Char_Index(face, codePoint) != 0;
}

const Glyph* EmojiFont::Get(char32_t codePoint) {
  auto found = cache.find(codePoint);
  if (found != cache.end()) return &found->second;
  if (!face) return nullptr;
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) {
    // Failures are not cached: asking again for the same code point counts and prints again.
    ++missing;
    std::fprintf(stderr, "the emoji font has no glyph U+%04X\n", static_cast<unsigned>(codePoint));
    return nullptr;
  }
  const FT_Bitmap& bm = face->glyph->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) {
    ++missing;
    std::fprintf(stderr, "U+%04X is not a colour bitmap\n", static_cast<unsigned>(codePoint));
    return nullptr;
  }
  Glyph g;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  g.bitmap = Image(w, h);
  // The box starts inside out, so the first pixel with alpha above 8 sets all four edges; a blank
  // bitmap leaves x1 at 0.
  g.x0 = w;
  g.y0 = h;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    for (int x = 0; x < w; ++x) {
      const unsigned char* s = row + x * 4;  // premultiplied B, G, R, A
      float* d = g.bitmap.At(x, y);
      d[0] = s[2] / 255.0f;
      d[1] = s[1] / 255.0f;
      d[2] = s[0] / 255.0f;
      d[3] = s[3] / 255.0f;
      if (s[3] > 8) {
        g.x0 = std::min(g.x0, x);
        g.y0 = std::min(g.y0, y);
        g.x1 = std::max(g.x1, x + 1);
        g.y1 = std::max(g.y1, y + 1);
      }
    }
  }
  if (g.x1 <= g.x0) {
    ++missing;
    std::fprintf(stderr, "U+%04X is blank\n", static_cast<unsigned>(codePoint));
    return nullptr;
  }
  // std::map nodes do not move, so returned pointers stay valid as the cache grows.
  return &cache.emplace(codePoint, std::move(g)).first->second;
}

}  // namespace pics
