#pragma once
// PNG and JPEG decoding and encoding in memory. Pixels are RGBA bytes with the bottom row first
// (the engine's convention, also what the GPU upload expects); the codec flips rows to and from
// the top-first order of the file formats.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace platform {

// A decoded picture: width x height pixels, bottom row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
};

class ImageCodec {
 public:
  // Larger pictures are refused before any pixel memory is allocated: a corrupt or hostile
  // header must not make us reserve gigabytes.
  static constexpr int kMaxDimension = 16384;
  static constexpr long long kMaxPixels = 64ll * 1024 * 1024;

  // True for 1..kMaxDimension on each side and at most kMaxPixels; otherwise false with a reason.
  static bool CheckDimensions(int width, int height, std::string& reason);

  // Decodes a PNG or JPEG file image. On failure returns false, leaves out untouched and logs
  // "<context>: <reason>" as a warning.
  static bool Decode(std::span<const std::uint8_t> bytes, Image& out, std::string_view context);
  // The same without logging; the reason says what was wrong.
  static bool TryDecode(std::span<const std::uint8_t> bytes, Image& out, std::string& reason);

  // Encoders; an empty result means the picture was invalid (the reason is logged).
  static std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels);
  // quality is clamped to 1..100; alpha is dropped (JPEG has none).
  static std::vector<std::uint8_t> EncodeJpg(int width, int height, std::span<const Color32> pixels,
                                             int quality);
  static std::vector<std::uint8_t> EncodePng(const Image& image) {
    return EncodePng(image.width, image.height, image.pixels);
  }
  static std::vector<std::uint8_t> EncodeJpg(const Image& image, int quality) {
    return EncodeJpg(image.width, image.height, image.pixels, quality);
  }
};

}  // namespace platform
