#pragma once
// Compares two screenshots as a person would: mostly the same picture, allowing the small
// differences of anti-aliasing.
#include <string>

#include "platform/resources/image_codec.h"

namespace testsupport {

bool LoadPng(const std::string& path, platform::Image& out);

struct ImageDifference {
  bool sameSize = false;
  double meanAbsolute = 0;      // mean over all channels, 0..255
  double fractionOver = 0;      // pixels with any channel differing more than the threshold
};

ImageDifference Compare(const platform::Image& a, const platform::Image& b, int threshold = 24);

// The pixel at (x, y) with y counted from the TOP, as image viewers show it.
platform::Color32 PixelFromTop(const platform::Image& image, int x, int y);

}  // namespace testsupport
