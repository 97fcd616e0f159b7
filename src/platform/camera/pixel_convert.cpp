/*
 * Turns raw or compressed camera pictures into the engine's RGBA frames. The two raw converters
 * share one size check, which also sizes the output, and flip the rows while they copy. The
 * compressed path first makes sure the JPEG carries Huffman tables, then hands it to the image
 * codec and mirrors the result in a separate pass. No state is kept between calls; the caller owns
 * the frame, and its pixel buffer can be reused from picture to picture.
 */
#include "platform/camera/pixel_convert.h"

#include <algorithm>
#include <array>

#include "platform/resources/image_codec.h"

namespace platform {

namespace {

// Needed because camera bytes can lie outside the studio range: a grey pixel with Y = 255 comes
// out as 278 and one with Y = 0 as -19.
inline std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// BT.601 studio range in 8.8 fixed point: R = 1.164 (Y-16) + 1.596 (V-128), and so on. The
// chroma terms are shared by the two pixels of a pair.
struct Chroma {
  int r, g, b;
};
// The 128 added to each term is half of 256, so the later shift by 8 rounds to nearest instead of
// down. The luma term must not add it again.
inline Chroma ChromaOf(int u, int v) {
  const int d = u - 128, e = v - 128;
  return {409 * e + 128, -100 * d - 208 * e + 128, 516 * d + 128};
}
// 298 is 1.164 in 8.8 fixed point. With neutral chroma (U = V = 128), Y = 16 gives 128 >> 8 = 0,
// and Y = 235 gives (219 * 298 + 128) >> 8 = 255.
inline Color32 Pixel(int y, Chroma c) {
  const int l = (y - 16) * 298;
  return Color32(Clamp255((l + c.r) >> 8), Clamp255((l + c.g) >> 8), Clamp255((l + c.b) >> 8), 255);
}

// Checks the source layout and sizes the output; out is left untouched on failure. stride is
// passed by reference because a 0 is replaced here by the packed row size, which the callers then
// use to step through the rows.
bool Prepare(std::size_t size, int width, int height, int& stride, int bytesPerPixel, CameraFrame& out) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return false;
  if (stride == 0) stride = width * bytesPerPixel;
  if (stride < width * bytesPerPixel) return false;
  // The last row needs no padding after it. For 640 x 480 at 2 bytes per pixel and a stride of
  // 1344, 1344 * 479 + 1280 = 645056 bytes are enough, not 645120.
  if (size < static_cast<std::size_t>(stride) * (height - 1) + static_cast<std::size_t>(width) * bytesPerPixel) return false;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  return true;
}

}  // namespace

bool ConvertYuyv(std::span<const std::uint8_t> data, int width, int height, int stride, bool mirrored,
                 CameraFrame& out) {
  // Two pixels share one U and V, so the loops below take pixels in pairs and an odd width would
  // run past the row.
  if (width % 2 != 0 || !Prepare(data.size(), width, height, stride, 2, out)) return false;
  for (int row = 0; row < height; ++row) {
    // The row start is worked out from the stride each time, which skips any padding. The
    // destination counts down from the last row, turning top-first input into bottom-first output.
    const std::uint8_t* s = data.data() + static_cast<std::size_t>(row) * stride;
    Color32* d = out.pixels.data() + static_cast<std::size_t>(height - 1 - row) * width;
    if (!mirrored) {
      for (int x = 0; x < width; x += 2, s += 4) {
        const Chroma c = ChromaOf(s[1], s[3]);
        d[x] = Pixel(s[0], c);
        d[x + 1] = Pixel(s[2], c);
      }
    } else {
      for (int x = 0; x < width; x += 2, s += 4) {
        const Chroma c = ChromaOf(s[1], s[3]);
        // The pair is swapped as well as moved. With a width of 4, the pair at x = 0 lands in
        // columns 3 and 2, and the pair at x = 2 in columns 1 and 0.
        d[width - 1 - x] = Pixel(s[0], c);
        d[width - 2 - x] = Pixel(s[2], c);
      }
    }
  }
  return true;
}

bool ConvertRgb24(std::span<const std::uint8_t> data, int width, int height, int stride, bool mirrored,
                  CameraFrame& out) {
  if (!Prepare(data.size(), width, height, stride, 3, out)) return false;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* s = data.data() + static_cast<std::size_t>(row) * stride;
    Color32* d = out.pixels.data() + static_cast<std::size_t>(height - 1 - row) * width;
    // Every pixel has its own three bytes, so odd widths work here, and mirroring only changes the
    // destination column.
    for (int x = 0; x < width; ++x, s += 3) d[mirrored ? width - 1 - x : x] = Color32(s[0], s[1], s[2], 255);
  }
  return true;
}

// Reverses within rows only, so the bottom-first order stays. pixels must already hold width *
// height entries.
void MirrorFrame(CameraFrame& frame) {
  for (int y = 0; y < frame.height; ++y) {
    auto row = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * frame.width;
    std::reverse(row, row + frame.width);
  }
}

namespace {

// The standard Huffman tables of JPEG (ITU T.81, annex K.3) as one DHT segment, the tables a
// Motion-JPEG frame without its own implies.
constexpr std::array<std::uint8_t, 16> kDcLumBits{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 16> kDcChromBits{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 12> kDcValues{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr std::array<std::uint8_t, 16> kAcLumBits{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
constexpr std::array<std::uint8_t, 162> kAcLumValues{
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
constexpr std::array<std::uint8_t, 16> kAcChromBits{0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
constexpr std::array<std::uint8_t, 162> kAcChromValues{
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

template <std::size_t N>
void Put(std::vector<std::uint8_t>& out, const std::array<std::uint8_t, N>& a) {
  out.insert(out.end(), a.begin(), a.end());
}

// Builds the segment in the order the format asks for: for each table a class and id byte, 16
// counts of codes per length, then the values. The counts of a table must add up to the size of
// its value array, or a decoder would misread the tables after it.
std::vector<std::uint8_t> DefaultDht() {
  std::vector<std::uint8_t> body;
  body.push_back(0x00);  // DC, table 0
  Put(body, kDcLumBits);
  Put(body, kDcValues);
  body.push_back(0x10);  // AC, table 0
  Put(body, kAcLumBits);
  Put(body, kAcLumValues);
  body.push_back(0x01);  // DC, table 1
  Put(body, kDcChromBits);
  Put(body, kDcValues);
  body.push_back(0x11);  // AC, table 1
  Put(body, kAcChromBits);
  Put(body, kAcChromValues);
  // The length field counts its own two bytes but not the marker. The four tables take 4 * 17 + 2
  // * 12 + 2 * 162 = 416 bytes, so 418 is written, as 0x01 and 0xA2.
  const std::size_t length = body.size() + 2;
  std::vector<std::uint8_t> segment{0xFF, 0xC4, static_cast<std::uint8_t>(length >> 8),
                                    static_cast<std::uint8_t>(length & 0xFF)};
  segment.insert(segment.end(), body.begin(), body.end());
  return segment;
}

}  // namespace

// Walks the header segments from just after the start marker until it meets either a Huffman table
// or the start of the scan. Input that is too short, malformed or cut off before the scan comes
// back unchanged, so the decoder is the one to report it.
std::vector<std::uint8_t> WithDefaultHuffmanTables(std::span<const std::uint8_t> jpeg) {
  std::vector<std::uint8_t> copy(jpeg.begin(), jpeg.end());
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return copy;
  std::size_t i = 2;
  while (i + 4 <= jpeg.size()) {
    if (jpeg[i] != 0xFF) return copy;  // not a marker where one belongs: leave it to the decoder
    const std::uint8_t marker = jpeg[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xC4) return copy;  // has its own tables
    // Start of scan. The tables have to stand before the scan that uses them, and the walk cannot
    // go further because compressed data follows. Nothing was inserted earlier, so i is the same
    // offset in copy as in jpeg.
    if (marker == 0xDA) {
      std::vector<std::uint8_t> dht = DefaultDht();
      copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(i), dht.begin(), dht.end());
      return copy;
    }
    const std::size_t length = (static_cast<std::size_t>(jpeg[i + 2]) << 8) | jpeg[i + 3];
    if (length < 2) return copy;
    // The length covers its own two bytes but not the marker's, hence the extra 2: a segment at
    // offset 2 with length 16 is followed by one at offset 20.
    i += 2 + length;
  }
  return copy;
}

bool DecodeMjpeg(std::span<const std::uint8_t> data, bool mirrored, CameraFrame& out, std::string& reason) {
  std::vector<std::uint8_t> jpeg = WithDefaultHuffmanTables(data);
  // Decoding goes into a local image, so a frame that fails leaves out as it was. On success the
  // pixels are moved, not copied, and the rows keep the order the codec gave them.
  Image image;
  if (!ImageCodec::TryDecode(jpeg, image, reason)) return false;
  out.width = image.width;
  out.height = image.height;
  out.pixels = std::move(image.pixels);
  if (mirrored) MirrorFrame(out);
  return true;
}

}  // namespace platform
