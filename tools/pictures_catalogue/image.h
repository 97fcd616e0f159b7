#pragma once
// A floating-point RGBA canvas with premultiplied alpha, the handful of compositing and
// filtering operations the picture generator needs, and PNG / JPEG output.
#include <cstdint>
#include <string>
#include <vector>

namespace pics {

// An sRGB colour with straight alpha, components 0..1.
struct Rgba {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

// "#rrggbb" or "#rrggbbaa"; anything malformed is a programming error in the tables.
Rgba Hex(const char* text);
Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba WithAlpha(Rgba c, float a);
// Lightens toward white (t > 0) or darkens toward black (t < 0).
Rgba Shade(const Rgba& c, float t);

float Clamp01(float v);
float SmoothStep(float e0, float e1, float x);

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int Width() const { return w; }
  int Height() const { return h; }
  bool Empty() const { return w == 0 || h == 0; }

  // Premultiplied components of pixel (x, y): r, g, b, a.
  float* At(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
  const float* At(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }

  void Fill(const Rgba& c);
  // Source-over with a straight-alpha colour scaled by coverage.
  void Blend(int x, int y, const Rgba& c, float coverage);
  // Adds light: result = dst + c × amount (premultiplied), clamped at the end by Clamp().
  void AddLight(int x, int y, const Rgba& c, float amount);
  // Source-over of another premultiplied image placed with its top-left at (ox, oy).
  void Composite(const Image& src, int ox, int oy, float opacity = 1.0f);
  void Clamp();

  // Separable Gaussian blur of every channel; sigma in pixels.
  Image Blurred(float sigma) const;
  // Area-averaging resample of the rectangle (x0, y0, cw, ch) to ow × oh.
  Image Resampled(float x0, float y0, float cw, float ch, int ow, int oh) const;
  // Catmull-Rom sample at (x, y) in pixel coordinates (pixel centres at +0.5); outside the
  // image counts as transparent. Writes four premultiplied components.
  void SampleCubic(float x, float y, float out[4]) const;
  // Multiplies every pixel's colour (not alpha) by c.
  void Multiply(const Rgba& c);
  // Sharpens: result = image + amount × (image − blur(image, sigma)).
  void Unsharpen(float sigma, float amount);

  // 8-bit output. Opaque images are written as RGB. False when the file cannot be written.
  bool WritePng(const std::string& path) const;
  bool WriteJpeg(const std::string& path, int quality) const;
  // Straight-alpha 8-bit RGBA with the same rounding the writers use.
  std::vector<uint8_t> ToRgba8() const;

 private:
  int w = 0, h = 0;
  std::vector<float> px;
};

// Reads an 8-bit PNG into a premultiplied image; an empty image when unreadable.
Image ReadPng(const std::string& path);

}  // namespace pics
