#pragma once
// The textures that hold rasterised glyphs: square pages of white pixels whose alpha is the
// glyph coverage, packed in shelves. A full page is never rearranged (cached text layouts keep
// their texture coordinates); the next glyph opens a new page instead.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/rect.h"
#include "platform/resources/texture2d.h"

namespace platform {

class GlyphAtlas {
 public:
  // Where a bitmap landed: page index and pixel rectangle (row 0 at the bottom).
  struct Slot {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;
  };

  explicit GlyphAtlas(int pageSize = 1024);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The atlas every font uses unless it was given its own.
  static GlyphAtlas& Shared();

  // Copies an 8-bit coverage bitmap (rows top first, `pitch` bytes apart) into free space.
  // False for an empty or a bitmap larger than a page.
  bool Add(int width, int height, const std::uint8_t* coverage, int pitch, Slot& out);

  // Texture coordinates of a slot (0..1 over its page, v up).
  Rect UvRect(const Slot& slot) const;

  int PageSize() const { return pageSize; }
  int PageCount() const { return static_cast<int>(pages.size()); }
  const std::shared_ptr<Texture2D>& Page(int index) const { return pages[index].texture; }
  const Texture2D* PageTexture(int index) const;

  // Publishes the glyphs added since the last call to the renderer (one Apply per touched
  // page). Layouts call it once after rasterising.
  void ApplyChanges();

 private:
  struct Shelf {
    int y = 0;       // bottom row of the shelf
    int height = 0;
    int x = 0;       // next free column
  };
  struct PageData {
    std::shared_ptr<Texture2D> texture;
    std::vector<Shelf> shelves;
    int top = 0;     // first row above the highest shelf
    bool changed = false;
  };

  bool Place(PageData& page, int width, int height, int& x, int& y);
  PageData& NewPage();

  int pageSize;
  std::vector<PageData> pages;
};

}  // namespace platform
