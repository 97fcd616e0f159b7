/*
 * Loads a FreeType face from bytes in memory and answers metrics, glyphs and kerning, caching
 * results per pixel size. Load and Shipped both lead to FromMemory, which builds the font and ties
 * it to an atlas. GetMetrics and GetGlyph share one cache through Entry, where a glyph that was
 * only measured is upgraded in place once its pixels are wanted. The face has a single active
 * size, so SetSize has to run before anything that depends on size is read from it.
 */
#include "platform/text/font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace platform {
namespace {

// Runs the initialisation once and keeps the outcome, so after a failure later calls get null
// without another try or log line.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      Log::Error("Font: FreeType failed to initialise");
      return static_cast<FT_Library>(nullptr);
    }
    return lib;
  }();
  return library;
}

// Light hinting keeps the shapes of the designer and rounds advances to whole pixels, so
// measured and drawn text agree.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;

// Size sits above the 32 bits of the character, so pairs cannot collide: 'A' (0x41) at size 16
// gives 0x1000000041.
std::uint64_t GlyphKey(char32_t c, int size) {
  return (static_cast<std::uint64_t>(size) << 32) | static_cast<std::uint64_t>(c);
}

}  // namespace

struct Font::Face {
  FT_Face handle = nullptr;
  ~Face() {
    if (handle) FT_Done_Face(handle);
  }
};

// Defaulted here because destroying the unique_ptr needs the full definition of Face, which the
// header only declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, GlyphAtlas* atlas) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Font: cannot open '" + path + "'");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string name = path;
  // The folder goes first, so a dot in a folder name cannot cut the name short:
  // "Fonts/DejaVuSans-Bold.ttf" becomes "DejaVuSans-Bold".
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return FromMemory(std::move(bytes), name, atlas);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<std::uint8_t> bytes, const std::string& name,
                                       GlyphAtlas* atlas) {
  FT_Library lib = Library();
  if (!lib) return nullptr;
  if (bytes.empty()) {
    Log::Error("Font: '" + name + "' is empty");
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->name = name;
  font->atlas = atlas ? atlas : &GlyphAtlas::Shared();
  // The bytes must be in their final place before the face is opened: FreeType reads from this
  // buffer and makes no copy.
  font->data = std::move(bytes);
  font->face = std::make_unique<Face>();
  FT_Error err = FT_New_Memory_Face(lib, font->data.data(), static_cast<FT_Long>(font->data.size()), 0,
                                    &font->face->handle);
  if (err != 0 || !font->face->handle) {
    font->face->handle = nullptr;
    Log::Error("Font: '" + name + "' is not a readable font");
    return nullptr;
  }
  // Bitmap-only faces offer just fixed sizes, while callers may ask for any size in the clamped
  // range.
  if (!FT_IS_SCALABLE(font->face->handle)) {
    Log::Error("Font: '" + name + "' has no scalable outlines");
    return nullptr;
  }
  FT_Select_Charmap(font->face->handle, FT_ENCODING_UNICODE);
  return font;
}

std::shared_ptr<Font> Font::Shipped(const std::string& fileName) {
  // The game's own copy (assets/Fonts, put there by the build) first; the system's only for a
  // tree built before the copy existed.
  const std::string shipped = Resources::Root() + "/Fonts/" + fileName;
  const std::string system = "/usr/share/fonts/truetype/dejavu/" + fileName;
  for (const std::string& path : {shipped, system}) {
    std::error_code ec;
    // The error_code form does not throw, so an unreadable path just moves on to the next
    // candidate, as does a file that fails to load.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    if (auto font = Load(path)) return font;
  }
  Log::Error("Font: " + fileName + " is neither in " + Resources::Root() + "/Fonts nor on the system; no text is drawn");
  return nullptr;
}

std::shared_ptr<Font> Font::Default() {
  // A null result is kept too, so a missing font is searched for and logged once.
  static std::shared_ptr<Font> font = Shipped("DejaVuSans.ttf");
  return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
  static std::shared_ptr<Font> font = Shipped("DejaVuSans-Bold.ttf");
  return font;
}

bool Font::HasCharacter(char32_t c) const {
  // Index 0 is the face's "missing" glyph, so it means the character is absent.
  return face && face->handle && FT_Get_Char_Index(face->handle, c) != 0;
}

bool Font::HasKerning() const { return face && face->handle && FT_HAS_KERNING(face->handle); }

// Expects a size already clamped by the caller. `currentSize` starts at 0, below the smallest
// allowed size, so the first call reaches FreeType; a failed call leaves it unchanged.
bool Font::SetSize(int size) {
  if (size == currentSize) return true;
  if (FT_Set_Pixel_Sizes(face->handle, 0, static_cast<FT_UInt>(size)) != 0) return false;
  currentSize = size;
  return true;
}

FontMetrics Font::Metrics(int size) {
  size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
  if (auto it = metrics.find(size); it != metrics.end()) return it->second;
  FontMetrics m;
  if (SetSize(size)) {
    // FreeType gives these in 1/64 pixel: 1216 / 64 = 19 pixels.
    const FT_Size_Metrics& sm = face->handle->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    m.descender = static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
  }
  metrics[size] = m;
  return m;
}

Glyph& Font::Entry(char32_t c, int size, bool rasterise) {
  size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
  // References to unordered_map elements survive rehashing, so a returned glyph stays valid as
  // more are added.
  auto [it, inserted] = glyphs.try_emplace(GlyphKey(c, size));
  Glyph& g = it->second;
  // A cached entry will do if it has been rasterised or only measurements are asked for; otherwise
  // go on and add the pixels.
  if (!inserted && (g.rasterised || !rasterise)) return g;
  g.codepoint = c;
  if (!SetSize(size)) return g;
  FT_UInt index = FT_Get_Char_Index(face->handle, c);
  FT_Int32 flags = kLoadFlags | (rasterise ? FT_LOAD_RENDER : 0);
  if (FT_Load_Glyph(face->handle, index, flags) != 0) {
    g.rasterised = rasterise;  // don't retry a glyph the face cannot load every frame
    return g;
  }
  FT_GlyphSlot slot = face->handle->glyph;
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  if (!rasterise) {
    // Outline box without pixels: enough for measuring.
    g.bearingX = static_cast<int>(std::floor(slot->metrics.horiBearingX / 64.0f));
    // Rounded up from 1/64 pixel: 650 / 64 is about 10.2 and gives 11. A later rasterising call
    // replaces this box with the bitmap's own.
    g.bearingY = static_cast<int>(std::ceil(slot->metrics.horiBearingY / 64.0f));
    g.width = static_cast<int>(std::ceil(slot->metrics.width / 64.0f));
    g.height = static_cast<int>(std::ceil(slot->metrics.height / 64.0f));
    return g;
  }
  const FT_Bitmap& bmp = slot->bitmap;
  g.bearingX = slot->bitmap_left;
  g.bearingY = slot->bitmap_top;
  g.width = static_cast<int>(bmp.width);
  g.height = static_cast<int>(bmp.rows);
  g.rasterised = true;
  g.page = -1;
  // A space has an empty bitmap and keeps page -1 while still counting as rasterised. The same
  // holds when the atlas refuses the glyph, so it is not tried again.
  if (g.width > 0 && g.height > 0 && bmp.pixel_mode == FT_PIXEL_MODE_GRAY && bmp.pitch > 0) {
    GlyphAtlas::Slot placed;
    if (atlas->Add(g.width, g.height, bmp.buffer, bmp.pitch, placed)) {
      g.page = placed.page;
      g.uv = atlas->UvRect(placed);
    }
  }
  return g;
}

const Glyph& Font::GetMetrics(char32_t c, int size) { return Entry(c, size, false); }

const Glyph& Font::GetGlyph(char32_t c, int size) { return Entry(c, size, true); }

float Font::Kerning(char32_t left, char32_t right, int size) {
  if (!HasKerning()) return 0.0f;
  size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
  FT_UInt a = FT_Get_Char_Index(face->handle, left), b = FT_Get_Char_Index(face->handle, right);
  if (a == 0 || b == 0) return 0.0f;
  // Size starts at bit 48 and the left index at bit 24. TrueType glyph indices fit in 16 bits, so
  // the three parts never overlap.
  std::uint64_t key = (static_cast<std::uint64_t>(size) << 48) ^ (static_cast<std::uint64_t>(a) << 24) ^ b;
  if (auto it = kerningCache.find(key); it != kerningCache.end()) return it->second;
  float value = 0.0f;
  FT_Vector delta{};
  // A negative value pulls the pair together: -64 / 64 moves the right glyph one pixel left. If
  // either call fails, 0 is cached.
  if (SetSize(size) && FT_Get_Kerning(face->handle, a, b, FT_KERNING_DEFAULT, &delta) == 0)
    value = static_cast<float>(delta.x) / 64.0f;
  kerningCache[key] = value;
  return value;
}

}  // namespace platform
