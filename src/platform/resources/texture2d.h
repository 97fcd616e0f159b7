#pragma once
// A picture in CPU memory: RGBA bytes plus the sampling settings the renderer applies when it
// uploads it. Pixel (0, 0) is the lower left corner, row 0 the bottom row, as on screen.
// Writes (SetPixel, SetPixels, ...) become visible on the GPU only after Apply(), which bumps
// Version(); the renderer re-uploads a texture whose version moved since its last upload.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/resources/image_codec.h"

namespace platform {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
 public:
  Texture2D() = default;
  // Transparent black pixels; an invalid size is logged and leaves an empty texture.
  Texture2D(int width, int height, bool mipmaps = false);

  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  // Pixel reads and writes of an unreadable texture are refused with an error line.
  bool isReadable = true;

  int Width() const { return width; }
  int Height() const { return height; }
  bool MipMaps() const { return mipmaps; }
  void SetMipMaps(bool value) { mipmaps = value; }
  bool Empty() const { return pixels.empty(); }

  // Coordinates outside the texture follow the wrap mode (repeat or clamp to the edge).
  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  // u, v in 0..1 over the whole texture, filtered bilinearly between pixel centres.
  Color GetPixelBilinear(float u, float v) const;
  // Writes outside the texture are ignored.
  void SetPixel(int x, int y, Color color);
  void SetPixel32(int x, int y, Color32 color);

  // Whole texture, row by row from the bottom row.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  // A block of the texture; a block not inside the texture gives an empty list and an error.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  // The list must hold exactly Width() * Height() (or block) entries, else nothing is written.
  bool SetPixels(std::span<const Color> colors);
  bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
  bool SetPixels32(std::span<const Color32> colors);
  void Fill(Color32 color);

  // New size with transparent black pixels (the old content is dropped).
  bool Resize(int newWidth, int newHeight);
  // Publishes the pixel changes to the renderer.
  void Apply() { Bump(); }
  std::uint64_t Version() const { return version; }

  // Publishes changes that lie inside one block (x, y, w, h; clipped to the texture): a GPU copy
  // made since the last full change takes only the blocks changed after it, not the whole
  // picture. Any other change (Apply, Resize, ...) makes every copy take the whole picture.
  void ApplyRect(int x, int y, int blockWidth, int blockHeight);
  // Pixels x0..x1-1, y0..y1-1.
  struct PixelBlock {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // The union of the blocks changed since the copy of version `since` was taken; false when
  // that is not known (a full change since, or too many blocks ago): take the whole picture.
  bool ChangedBlockSince(std::uint64_t since, PixelBlock& out) const;

  // Direct writes for painters and cameras that fill many pixels a frame, bottom row first;
  // publish them with Apply or ApplyRect. Empty for an unreadable texture (logged).
  std::span<Color32> PixelsForWrite();

  // Replaces size and pixels with a decoded PNG or JPEG; false (and a log line) leaves the
  // texture as it was. Makes the texture readable.
  bool LoadImage(std::span<const std::uint8_t> bytes);
  // Empty on failure (unreadable or empty texture).
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

  // The pixel store for the renderer's upload, bottom row first (ignores isReadable).
  const std::vector<Color32>& RawPixels() const { return pixels; }
  // Takes a decoded picture over and bumps the version; a picture whose size or pixel count is
  // invalid is refused with an error line.
  bool Assign(Image image);

 private:
  bool CheckReadable(const char* what) const;
  bool InBlock(int x, int y, int w, int h) const;
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }

  int width = 0;
  int height = 0;
  bool mipmaps = false;
  // Versions come from one process-wide counter, so a new texture that happens to reuse a
  // destroyed one's address never looks already uploaded.
  static std::uint64_t NextVersion();
  void Bump() {
    version = NextVersion();
    blockCount = 0;
  }
  std::uint64_t version = NextVersion();
  // The latest ApplyRect calls since the last full change, oldest first.
  struct BlockChange {
    std::uint64_t before = 0;
    PixelBlock block;
  };
  static constexpr int kBlockHistory = 16;
  BlockChange blocks[kBlockHistory];
  int blockCount = 0;
  std::vector<Color32> pixels;
};

}  // namespace platform
