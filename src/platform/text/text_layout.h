#pragma once
// Lays UTF-8 text out in lines of glyph quads: wrapping to a width, alignment in a box, line
// spacing, shrinking or clamping to fit, and inline colours ("[ff0000]red[-]"). The result is
// cached: Update() does the work again only after the text or a setting changed.
//
// Coordinates are pixels in the box, origin at its lower left, y up. The box is
// maxWidth x maxHeight; a zero limit takes the measured size on that axis instead.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/text/font.h"

namespace platform {

class Texture2D;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

enum class TextOverflow {
  Overflow,  // lines below the box are still laid out
  Clamp,     // lines that do not fit the box's height are dropped
  Shrink,    // the size goes down until the text fits the box (not below minPixelSize)
};

struct TextSettings {
  std::shared_ptr<Font> font;
  int pixelSize = 32;
  float maxWidth = 0.0f;   // wrapping width; 0 = no limit
  float maxHeight = 0.0f;  // 0 = no limit
  bool wrap = true;        // break lines at maxWidth (else only at '\n')
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  float lineSpacing = 0.0f;       // extra pixels between lines
  float characterSpacing = 0.0f;  // extra pixels after each character
  TextOverflow overflow = TextOverflow::Overflow;
  int minPixelSize = 8;
  int maxLines = 0;         // 0 = no limit
  bool colorCodes = true;   // read "[rrggbb]", "[rrggbbaa]" and "[-]"
  bool kerning = true;

  bool operator==(const TextSettings& o) const = default;
};

// One visible character.
struct GlyphQuad {
  Rect rect;                           // pixels in the box
  Rect uv;                             // in the atlas page
  const Texture2D* texture = nullptr;  // the atlas page
  Color32 color;                       // inline colour, when hasColor
  bool hasColor = false;
  int line = 0;
  int byteIndex = 0;                   // where the character starts in the text
};

struct TextLine {
  float x = 0.0f;         // left edge of the line's pen start in the box
  float baseline = 0.0f;  // y of the baseline in the box
  float width = 0.0f;     // advance width without trailing spaces
  int firstByte = 0;
  int endByte = 0;
};

class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(std::string_view text, TextSettings settings);

  void SetText(std::string_view value);
  void SetSettings(const TextSettings& value);
  const std::string& Text() const { return text; }
  const TextSettings& Settings() const { return settings; }

  // Lays the text out if anything changed since the last call; true when it did.
  bool Update();

  const std::vector<GlyphQuad>& Quads() { Update(); return quads; }
  const std::vector<TextLine>& Lines() { Update(); return lines; }
  // Width of the widest line and height of all lines, in pixels.
  Vector2 Size() { Update(); return size; }
  // The box the quads sit in (the limits, or the measured size where a limit is 0).
  Vector2 BoxSize() { Update(); return box; }
  // The pixel size actually used (smaller than settings.pixelSize after shrinking).
  int PixelSize() { Update(); return usedSize; }
  // Lines were dropped by Clamp or maxLines, or Shrink reached minPixelSize without fitting.
  bool Truncated() { Update(); return truncated; }
  // Bumped whenever the quads change.
  unsigned Revision() const { return revision; }

  // Text without colour codes, as it reads.
  static std::string StripColorCodes(std::string_view text);
  // One-off measurement (no caching).
  static Vector2 Measure(std::string_view text, const TextSettings& settings);

 private:
  struct Char {
    char32_t code = 0;
    int byte = 0;
    Color32 color;
    bool hasColor = false;
  };
  struct LineSpan {
    int first = 0, end = 0;  // indices into chars
    float width = 0.0f;
  };

  void Decode();
  // Breaks into lines at a pixel size; returns the measured block size. cutWord (if given) is
  // set when a word longer than the line had to be cut between characters.
  Vector2 Break(int pixelSize, std::vector<LineSpan>& out, bool* cutWord = nullptr);
  float LineHeight(int pixelSize);
  bool Fits(Vector2 measured, int lineCount) const;
  void Build();

  std::string text;
  TextSettings settings;
  bool dirty = true;
  std::vector<Char> chars;
  std::vector<GlyphQuad> quads;
  std::vector<TextLine> lines;
  Vector2 size;
  Vector2 box;
  int usedSize = 0;
  bool truncated = false;
  unsigned revision = 0;
};

// Decodes one UTF-8 sequence at text[i], advances i; malformed bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);
// Number of code points.
std::size_t Utf8Length(std::string_view text);
// Appends the UTF-8 form of c.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace platform
