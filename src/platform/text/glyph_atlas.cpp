#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace platform {
namespace {
// Empty pixels between glyphs so bilinear sampling never picks up a neighbour.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(int size) : pageSize(std::clamp(size, 16, 4096)) {}

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

const Texture2D* GlyphAtlas::PageTexture(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages[index].texture.get();
}

GlyphAtlas::PageData& GlyphAtlas::NewPage() {
  PageData page;
  page.texture = std::make_shared<Texture2D>(pageSize, pageSize);
  page.texture->name = "GlyphAtlas" + std::to_string(pages.size());
  page.texture->wrapMode = TextureWrapMode::Clamp;
  page.texture->filterMode = FilterMode::Bilinear;
  // White everywhere so filtering at glyph edges blends coverage, never colour.
  page.texture->Fill(Color32(255, 255, 255, 0));
  page.top = kPadding;
  page.changed = true;
  pages.push_back(std::move(page));
  return pages.back();
}

bool GlyphAtlas::Place(PageData& page, int w, int h, int& x, int& y) {
  // Best shelf: the lowest one tall enough (but not wastefully tall) with room on the right.
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves) {
    if (s.height < h || s.height > h + h / 2 + 2) continue;
    if (s.x + w + kPadding > pageSize) continue;
    if (!best || s.height < best->height) best = &s;
  }
  if (!best) {
    if (page.top + h + kPadding > pageSize || w + 2 * kPadding > pageSize) return false;
    page.shelves.push_back(Shelf{page.top, h, kPadding});
    page.top += h + kPadding;
    best = &page.shelves.back();
  }
  x = best->x;
  y = best->y;
  best->x += w + kPadding;
  return true;
}

bool GlyphAtlas::Add(int w, int h, const std::uint8_t* coverage, int pitch, Slot& out) {
  if (w <= 0 || h <= 0 || !coverage) return false;
  if (w + 2 * kPadding > pageSize || h + 2 * kPadding > pageSize) {
    Log::Warning("GlyphAtlas: a " + std::to_string(w) + "x" + std::to_string(h) +
                 " glyph does not fit a page of " + std::to_string(pageSize));
    return false;
  }
  int x = 0, y = 0, pageIndex = -1;
  // Only the newest page takes glyphs: older pages are full for most sizes anyway, and
  // scanning them all would make every miss slower as the atlas grows.
  if (!pages.empty() && Place(pages.back(), w, h, x, y)) pageIndex = PageCount() - 1;
  if (pageIndex < 0) {
    PageData& page = NewPage();
    if (!Place(page, w, h, x, y)) return false;
    pageIndex = PageCount() - 1;
  }
  PageData& page = pages[pageIndex];
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* src = coverage + static_cast<std::ptrdiff_t>(row) * pitch;
    int ty = y + (h - 1 - row);  // bitmap rows run top-down, texture rows bottom-up
    for (int col = 0; col < w; ++col) page.texture->SetPixel32(x + col, ty, Color32(255, 255, 255, src[col]));
  }
  page.changed = true;
  out = Slot{pageIndex, x, y, w, h};
  return true;
}

Rect GlyphAtlas::UvRect(const Slot& s) const {
  float inv = 1.0f / static_cast<float>(pageSize);
  return Rect(s.x * inv, s.y * inv, s.width * inv, s.height * inv);
}

void GlyphAtlas::ApplyChanges() {
  for (PageData& page : pages) {
    if (!page.changed) continue;
    page.texture->Apply();
    page.changed = false;
  }
}

}  // namespace platform
