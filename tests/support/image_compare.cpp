/*
 * Reads image files into memory and measures how far two images differ, as a mean over the colour
 * channels and as a share of clearly different pixels.
 */
#include "support/image_compare.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace testsupport {

bool LoadPng(const std::string& path, platform::Image& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string reason;
  return platform::ImageCodec::TryDecode(bytes, out, reason);
}

ImageDifference Compare(const platform::Image& a, const platform::Image& b, int threshold) {
  ImageDifference d;
  // Two empty images also count as not the same size, which keeps the divisions below from
  // dividing by zero.
  d.sameSize = a.width == b.width && a.height == b.height && !a.pixels.empty();
  if (!d.sameSize) return d;
  double sum = 0;
  std::size_t over = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const auto& p = a.pixels[i];
    const auto& q = b.pixels[i];
    int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
    sum += dr + dg + db;
    if (dr > threshold || dg > threshold || db > threshold) ++over;
  }
  // Three channels for each pixel; alpha takes no part.
  d.meanAbsolute = sum / (3.0 * a.pixels.size());
  d.fractionOver = static_cast<double>(over) / a.pixels.size();
  return d;
}

platform::Color32 PixelFromTop(const platform::Image& image, int x, int y) {
  // Rows are stored bottom first: with a height of 4, y = 0 reads stored row 3.
  return image.pixels[static_cast<std::size_t>(image.height - 1 - y) * image.width + x];
}

}  // namespace testsupport
