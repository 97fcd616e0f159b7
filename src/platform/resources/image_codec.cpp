/*
 * Converts between PNG or JPEG bytes and Color32 pixels using the stb libraries, reversing the row
 * order in both directions. Decoding goes from cheap to expensive checks: signature, length,
 * header, dimensions, and only then the pixels. Both encoders validate the picture, copy it into a
 * tightly packed top-first buffer and let stb append the result to a vector.
 */
#include "platform/resources/image_codec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/core/log.h"

namespace platform {
namespace {

bool IsPng(std::span<const std::uint8_t> b) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The size test comes first so that memcmp cannot read past a shorter input.
  return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Rows of the file formats run top to bottom; ours bottom to top.
std::vector<std::uint8_t> FlipToBytes(int width, int height, std::span<const Color32> pixels,
                                      int channels) {
  // Relies on CheckEncodable having run: rows are read without bounds checks, so pixels must hold
  // width times height entries. With channels set to 3 the alpha is left out, and a 2x2 picture
  // gives 12 bytes.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * channels);
  std::size_t o = 0;
  for (int y = height - 1; y >= 0; --y) {
    const Color32* row = pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      out[o++] = row[x].r;
      out[o++] = row[x].g;
      out[o++] = row[x].b;
      if (channels == 4) out[o++] = row[x].a;
    }
  }
  return out;
}

// Write callback for stb; context is the encoder's output vector. The JPEG writer delivers its
// output in many pieces, so each call has to append.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// The dimensions are checked first, as a negative side would wrap when cast for the pixel count.
// The count must match exactly because FlipToBytes trusts it.
bool CheckEncodable(int width, int height, std::span<const Color32> pixels, const char* format) {
  std::string reason;
  if (!ImageCodec::CheckDimensions(width, height, reason)) {
    Log::Error(std::string("ImageCodec: cannot encode ") + format + ": " + reason);
    return false;
  }
  if (pixels.size() != static_cast<std::size_t>(width) * height) {
    Log::Error(std::string("ImageCodec: cannot encode ") + format + ": pixel count " +
               std::to_string(pixels.size()) + " does not match " + std::to_string(width) + "x" +
               std::to_string(height));
    return false;
  }
  return true;
}

}  // namespace

bool ImageCodec::CheckDimensions(int width, int height, std::string& reason) {
  if (width < 1 || height < 1) {
    reason = "size " + std::to_string(width) + "x" + std::to_string(height) + " is empty";
    return false;
  }
  // Both sides can be within the limit and the picture still too large: 8192x8192 is exactly
  // kMaxPixels and passes, 16384x16384 is four times that and fails.
  if (width > kMaxDimension || height > kMaxDimension ||
      static_cast<long long>(width) * height > kMaxPixels) {
    reason = "size " + std::to_string(width) + "x" + std::to_string(height) + " is too large";
    return false;
  }
  return true;
}

// Every failure returns before out is assigned, so the caller's picture survives a bad file.
bool ImageCodec::TryDecode(std::span<const std::uint8_t> bytes, Image& out, std::string& reason) {
  if (bytes.empty()) {
    reason = "no data";
    return false;
  }
  // stb_image also guesses at headerless formats (TGA) and would take garbage for a picture;
  // only the two formats we ship are accepted, by their signatures.
  if (!IsPng(bytes) && !IsJpeg(bytes)) {
    reason = "not a PNG or JPEG image";
    return false;
  }
  // stb takes the length as an int, so a larger size must be refused before the cast.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    reason = "file too large";
    return false;
  }
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so the size limits apply before stb allocates memory for the pixels.
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
    reason = std::string("corrupt image header (") + stbi_failure_reason() + ")";
    return false;
  }
  if (!CheckDimensions(w, h, reason)) return false;
  // The final 4 makes stb return RGBA whatever the file holds; channels receives the file's own
  // count and is not used afterwards.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!data) {
    reason = std::string("corrupt image data (") + stbi_failure_reason() + ")";
    return false;
  }
  static_assert(sizeof(Color32) == 4, "pixels are packed RGBA bytes");
  Image image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Row 0 of the result is the last row of the file: with h = 3, y = 0 copies source row 2 and y
    // = 2 copies row 0.
    const stbi_uc* src = data + static_cast<std::size_t>(h - 1 - y) * w * 4;
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * w, src,
                static_cast<std::size_t>(w) * 4);
  }
  stbi_image_free(data);
  out = std::move(image);
  return true;
}

bool ImageCodec::Decode(std::span<const std::uint8_t> bytes, Image& out,
                        std::string_view context) {
  std::string reason;
  if (TryDecode(bytes, out, reason)) return true;
  Log::Warning(std::string(context) + ": " + reason);
  return false;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height,
                                                std::span<const Color32> pixels) {
  if (!CheckEncodable(width, height, pixels, "PNG")) return {};
  std::vector<std::uint8_t> rows = FlipToBytes(width, height, pixels, 4);
  std::vector<std::uint8_t> out;
  // The last argument is the row stride in bytes; the rows have no padding.
  if (!stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rows.data(), width * 4)) {
    Log::Error("ImageCodec: PNG encoding failed");
    return {};
  }
  return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpg(int width, int height,
                                                std::span<const Color32> pixels, int quality) {
  if (!CheckEncodable(width, height, pixels, "JPEG")) return {};
  std::vector<std::uint8_t> rows = FlipToBytes(width, height, pixels, 3);
  std::vector<std::uint8_t> out;
  if (!stbi_write_jpg_to_func(AppendBytes, &out, width, height, 3, rows.data(),
                              std::clamp(quality, 1, 100))) {
    // Returns an empty vector and not out, which may already hold part of a file.
    Log::Error("ImageCodec: JPEG encoding failed");
    return {};
  }
  return out;
}

}  // namespace platform
