#pragma once
// Letters and symbols from an outline font (DejaVu Sans Bold), drawn centred on a canvas in a
// flat colour: the initials of invented names and the currency signs.
#include <string>

#include "paint.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace quizart {

class TextFont {
 public:
  TextFont() = default;
  ~TextFont();
  TextFont(const TextFont&) = delete;
  TextFont& operator=(const TextFont&) = delete;

  bool Open(const std::string& path);
  bool Has(char32_t codePoint) const;
  // Draws UTF-8 text with its ink box centred at (cx, cy); the box's height is `height` units
  // for capitals, shrunk when the text would be wider than maxWidth. turnDegrees turns it
  // clockwise about the centre.
  void Draw(pics::Canvas& canvas, const std::string& utf8, float cx, float cy, float height, const pics::Rgba& color,
            float maxWidth, float turnDegrees = 0.0f);

 private:
  FT_LibraryRec_* library = nullptr;
  FT_FaceRec_* face = nullptr;
};

std::u32string Utf32(const std::string& utf8);

}  // namespace quizart
