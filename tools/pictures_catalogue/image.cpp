/*
 * Keeps pictures as rows of float pixels and turns them into PNG or JPEG bytes. Straight-alpha
 * colours are premultiplied as Fill, Blend and AddLight store them, and stay premultiplied through
 * Composite, Blurred, Resampled and SampleCubic. ToRgba8 divides alpha out again, and both writers
 * start from its bytes. AddLight can push colour above alpha, so Clamp has to run before code that
 * relies on valid premultiplied pixels. WritePng filters the rows and builds the chunks here,
 * leaving only deflate and CRC to zlib, while stb does the JPEG encoding and the decoding in
 * ReadPng.
 */
#include "image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

namespace pics {

namespace {

// Returns -1 for a character that is not a hex digit; Hex tests the sign to reject the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Rounds to nearest instead of truncating: 0.5 becomes 127.5 and then 128.
uint8_t ToByte(float v) {
  v = Clamp01(v);
  return static_cast<uint8_t>(std::lround(v * 255.0f));
}

// Most significant byte first, the order PNG demands for lengths, sizes and checksums: 460 is
// written as 0, 0, 1, 204.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length field counts the data alone, while the CRC covers tag and data but not the length.
// That is why start is taken after the length has been written. The tag must supply four
// characters.
void PutChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), tag, tag + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<uint32_t>(crc));
}

// PNG's predictor picks the neighbour (a left, b above, c above left) closest to a + b - c. Ties
// go to a, then b; a decoder repeats the same choice, so the order must not change. With a=100,
// b=50, c=60, p is 90, the distances are 10, 40 and 30, and a wins.
int Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  if (pb <= pc) return b;
  return c;
}

}  // namespace

Rgba Hex(const char* text) {
  Rgba c;
  size_t n = std::strlen(text);
  if (text[0] != '#' || (n != 7 && n != 9)) {
    std::fprintf(stderr, "bad colour '%s'\n", text);
    std::abort();
  }
  // Alpha starts at 1, so the six-digit form, which fills three components, comes out opaque.
  float v[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < (n - 1) / 2; ++i) {
    int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) {
      std::fprintf(stderr, "bad colour '%s'\n", text);
      std::abort();
    }
    v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  c.r = v[0];
  c.g = v[1];
  c.b = v[2];
  c.a = v[3];
  return c;
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, float a) {
  c.a = a;
  return c;
}

Rgba Shade(const Rgba& c, float t) {
  // The sign of t picks the target and its size the distance. The target borrows c.a, so alpha
  // stays put. A component of 0.4 becomes 0.7 at t = 0.5 and 0.2 at t = -0.5.
  Rgba target = t > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
  return Mix(c, target, std::fabs(t));
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float SmoothStep(float e0, float e1, float x) {
  // Equal edges would divide by zero, so they act as a hard step at that position.
  if (e1 == e0) return x < e0 ? 0.0f : 1.0f;
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}

// The cast comes first so the product is computed in size_t and not in int. Zeroed pixels mean a
// new image is fully transparent.
Image::Image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Image::Fill(const Rgba& c) {
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = c.r * c.a;
    px[i + 1] = c.g * c.a;
    px[i + 2] = c.b * c.a;
    px[i + 3] = c.a;
  }
}

// Pixels outside the image are ignored, so callers may draw shapes that cross the border.
void Image::Blend(int x, int y, const Rgba& c, float coverage) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  float a = c.a * coverage;
  if (a <= 0.0f) return;
  float* p = At(x, y);
  float k = 1.0f - a;
  p[0] = c.r * a + p[0] * k;
  p[1] = c.g * a + p[1] * k;
  p[2] = c.b * a + p[2] * k;
  p[3] = a + p[3] * k;
}

// Alpha is left alone and nothing is clipped here, so overlapping lights add up in full until
// Clamp is called.
void Image::AddLight(int x, int y, const Rgba& c, float amount) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  float* p = At(x, y);
  float a = c.a * amount;
  p[0] += c.r * a;
  p[1] += c.g * a;
  p[2] += c.b * a;
}

void Image::Composite(const Image& src, int ox, int oy, float opacity) {
  for (int y = 0; y < src.h; ++y) {
    int dy = y + oy;
    if (dy < 0 || dy >= h) continue;
    for (int x = 0; x < src.w; ++x) {
      int dx = x + ox;
      if (dx < 0 || dx >= w) continue;
      const float* s = src.At(x, y);
      float sa = s[3] * opacity;
      // Source pixels with zero alpha are skipped, so light added to a fully transparent pixel is
      // not carried over.
      if (sa <= 0.0f) continue;
      float* d = At(dx, dy);
      float k = 1.0f - sa;
      // The source colour already contains its alpha, so it is scaled by opacity only; using sa
      // would apply alpha twice.
      d[0] = s[0] * opacity + d[0] * k;
      d[1] = s[1] * opacity + d[1] * k;
      d[2] = s[2] * opacity + d[2] * k;
      d[3] = sa + d[3] * k;
    }
  }
}

void Image::Clamp() {
  for (size_t i = 0; i < px.size(); i += 4) {
    // Alpha is settled first because it is the upper limit for the colour channels: a
    // premultiplied colour above its alpha would divide out to more than 1.
    float a = Clamp01(px[i + 3]);
    px[i + 3] = a;
    for (int c = 0; c < 3; ++c) px[i + c] = std::clamp(px[i + c], 0.0f, a);
  }
}

Image Image::Blurred(float sigma) const {
  // Returning a copy here also avoids dividing by sigma squared below.
  if (sigma <= 0.0f) return *this;
  // Three sigmas on each side hold nearly the whole bell. Sigma 2 gives radius 6 and 13 taps, so
  // two passes read 26 pixels where a square kernel would read 169.
  int radius = static_cast<int>(std::ceil(sigma * 3.0f));
  std::vector<float> kernel(2 * radius + 1);
  float sum = 0.0f;
  for (int i = -radius; i <= radius; ++i) {
    kernel[i + radius] = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
    sum += kernel[i + radius];
  }
  // With weights summing to 1, flat areas keep their value. Taps beyond the border are dropped
  // without rescaling, which makes the edges fade.
  for (float& k : kernel) k /= sum;

  // Outside the image counts as transparent, so shapes near an edge fade as they should.
  Image tmp(w, h), out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int i = -radius; i <= radius; ++i) {
        int sx = x + i;
        if (sx < 0 || sx >= w) continue;
        const float* s = At(sx, y);
        float k = kernel[i + radius];
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * k;
      }
      std::memcpy(tmp.At(x, y), acc, sizeof acc);
    }
  // The vertical pass must read tmp, not this image, or the horizontal blur would be lost.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int i = -radius; i <= radius; ++i) {
        int sy = y + i;
        if (sy < 0 || sy >= h) continue;
        const float* s = tmp.At(x, sy);
        float k = kernel[i + radius];
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * k;
      }
      std::memcpy(out.At(x, y), acc, sizeof acc);
    }
  return out;
}

// Maps each output pixel to a box of sx by sy source pixels and averages what the box covers,
// weighting each source pixel by its overlap. Reducing 100 columns to 40 gives sx = 2.5, so the
// first output column takes source columns 0, 1 and 2 with weights 1, 1 and 0.5.
Image Image::Resampled(float x0, float y0, float cw, float ch, int ow, int oh) const {
  Image out(ow, oh);
  float sx = cw / static_cast<float>(ow), sy = ch / static_cast<float>(oh);
  for (int oy = 0; oy < oh; ++oy) {
    float fy0 = y0 + oy * sy, fy1 = fy0 + sy;
    for (int ox = 0; ox < ow; ++ox) {
      float fx0 = x0 + ox * sx, fx1 = fx0 + sx;
      float acc[4] = {0, 0, 0, 0};
      float total = 0.0f;
      for (int y = static_cast<int>(std::floor(fy0)); y < static_cast<int>(std::ceil(fy1)); ++y) {
        if (y < 0 || y >= h) continue;
        float wy = std::min(fy1, static_cast<float>(y + 1)) - std::max(fy0, static_cast<float>(y));
        if (wy <= 0.0f) continue;
        for (int x = static_cast<int>(std::floor(fx0)); x < static_cast<int>(std::ceil(fx1)); ++x) {
          if (x < 0 || x >= w) continue;
          float wx = std::min(fx1, static_cast<float>(x + 1)) - std::max(fx0, static_cast<float>(x));
          if (wx <= 0.0f) continue;
          const float* s = At(x, y);
          float k = wx * wy;
          for (int c = 0; c < 4; ++c) acc[c] += s[c] * k;
          total += k;
        }
      }
      float* d = out.At(ox, oy);
      // Divides by the area actually found inside the image, so a box hanging over the border does
      // not darken as it would in Blurred. A box wholly outside gives transparent.
      for (int c = 0; c < 4; ++c) d[c] = total > 0.0f ? acc[c] / total : 0.0f;
    }
  }
  return out;
}

namespace {

// Catmull-Rom weights for a sample at fraction t between the second and third of four taps.
void CubicWeights(float t, float w[4]) {
  // The weights sum to 1. At t = 0 they are 0, 1, 0, 0, and at t = 0.5 they are -1/16, 9/16, 9/16,
  // -1/16; the negative outer taps cause the overshoot that SampleCubic clamps.
  float t2 = t * t, t3 = t2 * t;
  w[0] = 0.5f * (-t3 + 2.0f * t2 - t);
  w[1] = 0.5f * (3.0f * t3 - 5.0f * t2 + 2.0f);
  w[2] = 0.5f * (-3.0f * t3 + 4.0f * t2 + t);
  w[3] = 0.5f * (t3 - t2);
}

}  // namespace

void Image::SampleCubic(float x, float y, float out[4]) const {
  // Moves pixel centres onto whole numbers: x = 10.5 gives ix = 10 and fraction 0, which returns
  // column 10 unblended.
  float fx = x - 0.5f, fy = y - 0.5f;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float wx[4], wy[4];
  CubicWeights(fx - static_cast<float>(ix), wx);
  CubicWeights(fy - static_cast<float>(iy), wy);
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  for (int j = 0; j < 4; ++j) {
    int sy = iy - 1 + j;
    if (sy < 0 || sy >= h) continue;
    for (int i = 0; i < 4; ++i) {
      int sx = ix - 1 + i;
      if (sx < 0 || sx >= w) continue;
      const float* s = At(sx, sy);
      float k = wx[i] * wy[j];
      for (int c = 0; c < 4; ++c) out[c] += s[c] * k;
    }
  }
  // The cubic overshoots at hard edges; keep the result a valid premultiplied colour.
  out[3] = Clamp01(out[3]);
  for (int c = 0; c < 3; ++c) out[c] = std::clamp(out[c], 0.0f, out[3]);
}

void Image::Multiply(const Rgba& c) {
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] *= c.r;
    px[i + 1] *= c.g;
    px[i + 2] *= c.b;
  }
}

void Image::Unsharpen(float sigma, float amount) {
  // The blur goes to a separate image, so each difference uses unsharpened neighbours. A value of
  // 0.6 over a blurred 0.5 with amount 0.5 becomes 0.65. Alpha is sharpened too, so Clamp must
  // restore the limits.
  Image soft = Blurred(sigma);
  for (size_t i = 0; i < px.size(); ++i) px[i] += amount * (px[i] - soft.px[i]);
  Clamp();
}

std::vector<uint8_t> Image::ToRgba8() const {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    float a = Clamp01(px[i + 3]);
    uint8_t a8 = ToByte(a);
    // Undoes the premultiplication: 0.25 stored at alpha 0.5 is colour 0.5, byte 128.
    for (int c = 0; c < 3; ++c) out[i + c] = a > 0.0f ? ToByte(px[i + c] / a) : 0;
    out[i + 3] = a8;
    // A tiny alpha such as 0.001 rounds to byte 0 while its colour survives; clearing it gives
    // invisible pixels the same bytes.
    if (a8 == 0) out[i] = out[i + 1] = out[i + 2] = 0;
  }
  return out;
}

bool Image::WritePng(const std::string& path) const {
  std::vector<uint8_t> rgba = ToRgba8();
  bool opaque = true;
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) {
      opaque = false;
      break;
    }
  const int bpp = opaque ? 3 : 4;
  const size_t stride = static_cast<size_t>(w) * bpp;
  std::vector<uint8_t> rows(static_cast<size_t>(h) * stride);
  for (size_t p = 0, q = 0; p < rgba.size(); p += 4, q += bpp) std::memcpy(&rows[q], &rgba[p], bpp);

  // Each row takes the filter whose output has the smallest sum of magnitudes, the usual
  // heuristic; zlib at level 9 then does the rest.
  std::vector<uint8_t> filtered;
  filtered.reserve(static_cast<size_t>(h) * (stride + 1));
  std::vector<uint8_t> candidate(stride), best(stride);
  // PNG treats the row above the first one as zeros.
  std::vector<uint8_t> zero(stride, 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* cur = &rows[y * stride];
    const uint8_t* up = y > 0 ? &rows[(y - 1) * stride] : zero.data();
    // A negative score means no filter has been tried yet. The strict comparison below leaves ties
    // with the lower filter number.
    long bestScore = -1;
    int bestFilter = 0;
    for (int f = 0; f < 5; ++f) {
      long score = 0;
      for (size_t i = 0; i < stride; ++i) {
        int a = i >= static_cast<size_t>(bpp) ? cur[i - bpp] : 0;
        int b = up[i];
        int c = i >= static_cast<size_t>(bpp) ? up[i - bpp] : 0;
        int pred = 0;
        switch (f) {
          case 1: pred = a; break;
          case 2: pred = b; break;
          case 3: pred = (a + b) / 2; break;
          case 4: pred = Paeth(a, b, c); break;
          default: break;
        }
        uint8_t v = static_cast<uint8_t>(cur[i] - pred);
        candidate[i] = v;
        // Differences wrap modulo 256, so bytes from 128 up stand for negative values: 5 - 10 is
        // stored as 251 and scores 5.
        score += v < 128 ? v : 256 - v;
      }
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        bestFilter = f;
        // Swapping saves a copy; the old contents left in candidate are fully overwritten by the
        // next filter.
        best.swap(candidate);
      }
    }
    // Each row is preceded by its filter number, hence stride + 1 in the reserve.
    filtered.push_back(static_cast<uint8_t>(bestFilter));
    filtered.insert(filtered.end(), best.begin(), best.end());
  }

  // Worst-case size going in; compress2 replaces it with the real size, to which the buffer is
  // then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 9) != Z_OK)
    return false;
  packed.resize(packedSize);

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(w));
  PutU32(header, static_cast<uint32_t>(h));
  // Eight bits per channel, then colour type 2 (RGB) or 6 (RGBA), then zeros for deflate, standard
  // filtering and no interlacing.
  header.push_back(8);
  header.push_back(opaque ? 2 : 6);
  header.push_back(0);
  header.push_back(0);
  header.push_back(0);
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // fclose is called first so the file is closed even after a short write, and its result counts
  // because buffered bytes may only fail at that point.
  return std::fclose(f) == 0 && ok;
}

// Alpha is dropped without blending onto a background, so fully transparent pixels come out black.
bool Image::WriteJpeg(const std::string& path, int quality) const {
  std::vector<uint8_t> rgba = ToRgba8();
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (size_t p = 0, q = 0; p < rgba.size(); p += 4, q += 3) std::memcpy(&rgb[q], &rgba[p], 3);
  return stbi_write_jpg(path.c_str(), w, h, 3, rgb.data(), quality) != 0;
}

Image ReadPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  // Asking for four channels makes stb add alpha 255 to files without it; n receives the file's
  // own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return {};
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* s = data + (static_cast<size_t>(y) * w + x) * 4;
      float* d = img.At(x, y);
      float a = s[3] / 255.0f;
      d[0] = s[0] / 255.0f * a;
      d[1] = s[1] / 255.0f * a;
      d[2] = s[2] / 255.0f * a;
      d[3] = a;
    }
  stbi_image_free(data);
  return img;
}

}  // namespace pics
