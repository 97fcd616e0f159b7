/*
 * Holds a picture as a row-by-row array of Color32 and offers checked reads, writes, sampling,
 * decoding and encoding. Pixel access goes through CheckReadable, which logs and makes the call
 * give an empty or false result. Writing pixels leaves the version alone; ApplyRect gives the
 * texture a new one and records the block that changed. ChangedBlockSince then tells a holder of
 * an older version which area to refresh.
 */
#include "platform/resources/texture2d.h"

#include <atomic>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {

// One counter serves all textures, so a version number is not handed out twice, even to different
// textures. Relaxed order is enough because only uniqueness matters.
std::uint64_t Texture2D::NextVersion() {
  static std::atomic<std::uint64_t> counter{1};
  return counter.fetch_add(1, std::memory_order_relaxed);
}

namespace {

int WrapCoordinate(int v, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
  // The remainder keeps the sign of v: for size 4, -1 gives -1 and becomes 3, while 5 gives 1.
  // Size must be at least 1.
  int m = v % size;
  return m < 0 ? m + size : m;
}

std::string Label(const std::string& name) { return name.empty() ? "Texture2D" : "Texture2D '" + name + "'"; }

}  // namespace

Texture2D::Texture2D(int w, int h, bool withMipmaps) : mipmaps(withMipmaps) { Resize(w, h); }

bool Texture2D::CheckReadable(const char* what) const {
  if (isReadable) return true;
  Log::Error(Label(name) + " is not readable (" + what + ")");
  return false;
}

bool Texture2D::InBlock(int x, int y, int w, int h) const {
  // Compares with width - w because x + w could overflow. With width 8 and w 3, x may be at most
  // 5; an empty block is allowed.
  return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= width - w && y <= height - h;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // An empty texture gives transparent black silently; only an unreadable one logs. The empty test
  // also keeps a size of 0 out of WrapCoordinate.
  if (pixels.empty() || !CheckReadable("GetPixel")) return Color32(0, 0, 0, 0);
  return pixels[Index(WrapCoordinate(x, width, wrapMode), WrapCoordinate(y, height, wrapMode))];
}

Color Texture2D::GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (pixels.empty() || !CheckReadable("GetPixelBilinear")) return Color::Clear();
  // Pixel centres sit at (i + 0.5) / size.
  float fx = u * width - 0.5f, fy = v * height - 0.5f;
  // With width 4, u = 0.5 gives fx = 1.5, so pixels 1 and 2 are mixed half and half. u = 0 gives
  // -0.5 and x0 = -1, which is why neighbours go through WrapCoordinate: Clamp turns -1 into pixel
  // 0. Floor, unlike a plain cast, rounds negatives down and keeps tx within 0..1.
  float x0f = std::floor(fx), y0f = std::floor(fy);
  float tx = fx - x0f, ty = fy - y0f;
  int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  auto at = [&](int x, int y) {
    return Color(pixels[Index(WrapCoordinate(x, width, wrapMode), WrapCoordinate(y, height, wrapMode))]);
  };
  Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
  Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (!CheckReadable("SetPixel")) return;
  // Writes outside the texture are dropped silently and not wrapped as reads are.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[Index(x, y)] = color;
}

void Texture2D::SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32(color)); }

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width, height); }

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable("GetPixels32")) return {};
  return pixels;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  if (!CheckReadable("GetPixels")) return {};
  if (!InBlock(x, y, w, h)) {
    Log::Error(Label(name) + ": GetPixels block outside the texture");
    return {};
  }
  std::vector<Color> out;
  out.reserve(static_cast<std::size_t>(w) * h);
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) out.emplace_back(pixels[Index(col, row)]);
  return out;
}

bool Texture2D::SetPixels(std::span<const Color> colors) { return SetPixels(0, 0, width, height, colors); }

bool Texture2D::SetPixels(int x, int y, int w, int h, std::span<const Color> colors) {
  if (!CheckReadable("SetPixels")) return false;
  // Colours run row by row from (x, y): for a block 2 wide, colors[2] lands on (x, y + 1). The
  // count must match exactly, since the loop below does not check it.
  if (!InBlock(x, y, w, h) || colors.size() != static_cast<std::size_t>(w) * h) {
    Log::Error(Label(name) + ": SetPixels block or colour count does not fit the texture");
    return false;
  }
  std::size_t i = 0;
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) pixels[Index(col, row)] = Color32(colors[i++]);
  return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> colors) {
  if (!CheckReadable("SetPixels32")) return false;
  if (colors.size() != pixels.size()) {
    Log::Error(Label(name) + ": SetPixels32 needs " + std::to_string(pixels.size()) + " colours, got " +
               std::to_string(colors.size()));
    return false;
  }
  std::copy(colors.begin(), colors.end(), pixels.begin());
  return true;
}

void Texture2D::Fill(Color32 color) {
  if (CheckReadable("Fill")) std::fill(pixels.begin(), pixels.end(), color);
}

bool Texture2D::Resize(int newWidth, int newHeight) {
  std::string reason;
  // Checked before anything is touched, so a refused size leaves the old picture in place. An
  // accepted one clears every pixel, even when the size is unchanged.
  if (!ImageCodec::CheckDimensions(newWidth, newHeight, reason)) {
    Log::Error(Label(name) + ": cannot resize: " + reason);
    return false;
  }
  width = newWidth;
  height = newHeight;
  pixels.assign(static_cast<std::size_t>(width) * height, Color32(0, 0, 0, 0));
  Bump();
  return true;
}

bool Texture2D::Assign(Image image) {
  std::string reason;
  // The pixel count must equal width times height because Index is used without a bounds check.
  // When only the count is wrong, reason is still empty and the message says "pixel count".
  if (!ImageCodec::CheckDimensions(image.width, image.height, reason) ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    Log::Error(Label(name) + ": invalid picture (" + (reason.empty() ? "pixel count" : reason) + ")");
    return false;
  }
  width = image.width;
  height = image.height;
  pixels = std::move(image.pixels);
  Bump();
  return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
  Image image;
  if (!ImageCodec::Decode(bytes, image, Label(name) + ": LoadImage")) return false;
  if (!Assign(std::move(image))) return false;
  // Set only after success, so a failed load changes neither the picture nor this flag.
  isReadable = true;
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable("EncodeToPNG")) return {};
  return ImageCodec::EncodePng(width, height, pixels);
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  if (!CheckReadable("EncodeToJPG")) return {};
  return ImageCodec::EncodeJpg(width, height, pixels, quality);
}

void Texture2D::ApplyRect(int x, int y, int w, int h) {
  // Clips to the texture with x1 and y1 exclusive: x = -2 and w = 4 become 0..2. A block that ends
  // up empty leaves the version as it was.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + std::max(w, 0), width), y1 = std::min(y + std::max(h, 0), height);
  if (x0 >= x1 || y0 >= y1) return;
  // When the history is full the oldest block is dropped, and versions from before it can no
  // longer be answered.
  if (blockCount == kBlockHistory) {
    std::move(blocks + 1, blocks + kBlockHistory, blocks);
    --blockCount;
  }
  // Stores the version the block was applied to, so this must come before the new number is taken.
  blocks[blockCount++] = {version, {x0, y0, x1, y1}};
  version = NextVersion();
}

// Finds the block applied on top of since and joins it with all later ones. If versions went 5, 8,
// 9 with blocks (0, 0, 2, 2) and (4, 4, 6, 6), since 5 gives (0, 0, 6, 6) and since 8 gives the
// second block. The current version gives an empty block; false means the history does not reach
// back to since.
bool Texture2D::ChangedBlockSince(std::uint64_t since, PixelBlock& out) const {
  if (since == version) {
    out = {};
    return true;
  }
  for (int i = 0; i < blockCount; ++i) {
    if (blocks[i].before != since) continue;
    out = blocks[i].block;
    for (int j = i + 1; j < blockCount; ++j) {
      const PixelBlock& b = blocks[j].block;
      out = {std::min(out.x0, b.x0), std::min(out.y0, b.y0), std::max(out.x1, b.x1), std::max(out.y1, b.y1)};
    }
    return true;
  }
  return false;
}

// The span points into the texture's own array, so it must not be kept across Resize, Assign or
// LoadImage.
std::span<Color32> Texture2D::PixelsForWrite() {
  if (!CheckReadable("PixelsForWrite")) return {};
  return pixels;
}

}  // namespace platform
