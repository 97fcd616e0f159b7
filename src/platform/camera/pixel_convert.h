#pragma once
// Camera frames to the engine's pixels: RGBA, bottom row first (cameras send the top row
// first), optionally mirrored left to right. Runs on the capture thread.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/color.h"

namespace platform {

struct CameraFrame {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;  // width * height, bottom row first
};

// YUYV 4:2:2 (Y0 U Y1 V per two pixels), BT.601 studio range. stride is the bytes per source
// row (0 = width * 2). False when the buffer is too short for the size or the width is odd.
bool ConvertYuyv(std::span<const std::uint8_t> data, int width, int height, int stride, bool mirrored,
                 CameraFrame& out);
// RGB24 rows (libv4l2's own conversion), stride as above (0 = width * 3).
bool ConvertRgb24(std::span<const std::uint8_t> data, int width, int height, int stride, bool mirrored,
                  CameraFrame& out);
// A Motion-JPEG frame: a JPEG picture that webcams often send without its Huffman tables (the
// standard ones are implied); those are put in before decoding. False (with a reason) for a
// frame that does not decode.
bool DecodeMjpeg(std::span<const std::uint8_t> data, bool mirrored, CameraFrame& out, std::string& reason);
// The JPEG with the standard Huffman tables inserted when it has none (otherwise a copy).
std::vector<std::uint8_t> WithDefaultHuffmanTables(std::span<const std::uint8_t> jpeg);

// Mirrors a frame left to right in place.
void MirrorFrame(CameraFrame& frame);

}  // namespace platform
