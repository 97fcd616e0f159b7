#pragma once
// A TrueType face. Glyphs are rasterised on demand at integer pixel sizes into a glyph atlas;
// metrics (advances, kerning, line height) are available without rasterising, so measuring
// text at many sizes does not fill the atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/rect.h"
#include "platform/text/glyph_atlas.h"

namespace platform {

class Texture2D;

// One character at one pixel size. Positions are pixels relative to the pen on the baseline,
// y up: the bitmap spans x in [bearingX, bearingX + width], y in [bearingY - height, bearingY].
struct Glyph {
  char32_t codepoint = 0;
  float advance = 0.0f;
  int bearingX = 0;
  int bearingY = 0;
  int width = 0;
  int height = 0;
  bool rasterised = false;
  int page = -1;  // atlas page; -1 when the glyph has no pixels (space) or is not rasterised
  Rect uv;
};

struct FontMetrics {
  float ascender = 0.0f;    // above the baseline
  float descender = 0.0f;   // below the baseline (negative)
  float lineHeight = 0.0f;  // baseline to baseline
};

class Font {
 public:
  // nullptr and an error line when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, GlyphAtlas* atlas = nullptr);
  static std::shared_ptr<Font> FromMemory(std::vector<std::uint8_t> bytes, const std::string& name,
                                          GlyphAtlas* atlas = nullptr);
  // DejaVu Sans (regular / bold) as the game ships it in assets/Fonts, else the system's;
  // loaded once; nullptr (logged) when neither is there.
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> DefaultBold();
  // A shipped font file by name ("DejaVuSans.ttf"), looked up in the same order.
  static std::shared_ptr<Font> Shipped(const std::string& fileName);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Name() const { return name; }
  GlyphAtlas& Atlas() const { return *atlas; }

  bool HasCharacter(char32_t c) const;
  FontMetrics Metrics(int pixelSize);
  // Metrics only, no pixels. Characters the face lacks use its "missing" glyph.
  const Glyph& GetMetrics(char32_t c, int pixelSize);
  // Rasterised into the atlas (call the atlas's ApplyChanges once a batch is done).
  const Glyph& GetGlyph(char32_t c, int pixelSize);
  float Kerning(char32_t left, char32_t right, int pixelSize);
  bool HasKerning() const;

  // Pixel sizes outside this range are clamped.
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;

 private:
  struct Face;
  Font() = default;
  bool SetSize(int pixelSize);
  Glyph& Entry(char32_t c, int pixelSize, bool rasterise);

  std::string name;
  GlyphAtlas* atlas = nullptr;
  std::unique_ptr<Face> face;
  std::vector<std::uint8_t> data;  // kept alive for memory faces
  int currentSize = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs;          // (size << 32) | codepoint
  std::unordered_map<int, FontMetrics> metrics;
  std::unordered_map<std::uint64_t, float> kerningCache;  // (size, left index, right index)
};

}  // namespace platform
