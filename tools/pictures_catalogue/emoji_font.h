#pragma once
// The colour emoji font as a source of pictures: each code point becomes a premultiplied RGBA
// bitmap taken from the font's single bitmap strike, with the bounds of its visible pixels.
#include <algorithm>
#include <map>
#include <string>

#include "image.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace pics {

// One emoji bitmap and the box (in bitmap pixels) that holds its visible pixels.
struct Glyph {
  Image bitmap;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // visible pixels span [x0, x1) × [y0, y1)
  float CenterX() const { return 0.5f * static_cast<float>(x0 + x1); }
  float CenterY() const { return 0.5f * static_cast<float>(y0 + y1); }
  float Extent() const { return static_cast<float>(std::max(x1 - x0, y1 - y0)); }
};

class EmojiFont {
 public:
  EmojiFont() = default;
  ~EmojiFont();
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  // False (with a message on stderr) when the file is missing or has no bitmap strike.
  bool Open(const std::string& path);
  bool Has(char32_t codePoint) const;
  // The cached glyph; nullptr (with a message) when the font lacks it.
  const Glyph* Get(char32_t codePoint);
  // Glyphs asked for that the font could not give.
  int Missing() const { return missing; }

 private:
  FT_LibraryRec_* library = nullptr;
  FT_FaceRec_* face = nullptr;
  std::map<char32_t, Glyph> cache;
  int missing = 0;
};

}  // namespace pics
