/*
 * Checks how Texture2D stores, encodes and decodes pixels. Round trips use the class at both ends,
 * while the row-order test reads and writes through stb to get an independent view. Tests of
 * refused input compare pixels, size or version before and after, since a refusal must leave the
 * texture as it was. The version counter is the sign of change that the tests watch.
 */
#include <stb_image.h>
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/resources/image_codec.h"
#include "platform/resources/texture2d.h"
#include "resources_fixture.h"

namespace platform {
namespace {

// Write callback for stb, which may deliver one image in several chunks. The context is the target
// vector, and each chunk is added at its end.
void AppendTo(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

TEST(ResourcesTexture, PngRoundTripKeepsEveryPixel) {
  Texture2D original = PatternTexture(5, 3);
  std::vector<std::uint8_t> png = original.EncodeToPNG();
  ASSERT_FALSE(png.empty());

  Texture2D loaded;
  auto versionBefore = loaded.Version();
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_EQ(5, loaded.Width());
  EXPECT_EQ(3, loaded.Height());
  EXPECT_EQ(original.GetPixels32(), loaded.GetPixels32());
  EXPECT_GT(loaded.Version(), versionBefore);
}

// Checked against stb directly, so a flip made twice by our own code cannot hide.
TEST(ResourcesTexture, RowZeroIsTheBottomRow) {
  // A file whose first (top) row is red and second row blue.
  const std::uint8_t rows[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  std::vector<std::uint8_t> png;
  // The last argument is the row stride: 2 pixels of 4 bytes make 8.
  ASSERT_TRUE(stbi_write_png_to_func(AppendTo, &png, 2, 2, 4, rows, 8));
  Texture2D t;
  ASSERT_TRUE(t.LoadImage(png));
  EXPECT_EQ(Color32(0, 0, 255), t.GetPixel32(0, 0));
  EXPECT_EQ(Color32(255, 0, 0), t.GetPixel32(1, 1));
  EXPECT_TRUE(t.GetPixel(0, 1).Equals(Color::Red()));

  // And on the way out: pixel (0, 0) lands in the file's last row.
  Texture2D marked(3, 2);
  // On a white picture the green pixel is the only one with red at 0, so its place in the file is
  // unmistakable.
  marked.Fill(Color32(255, 255, 255));
  marked.SetPixel(0, 0, Color::Green());
  std::vector<std::uint8_t> encoded = marked.EncodeToPNG();
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file holds, which fixes a row at width times 4 bytes.
  stbi_uc* decoded = stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &w, &h, &n, 4);
  ASSERT_NE(nullptr, decoded);
  ASSERT_EQ(3, w);
  ASSERT_EQ(2, h);
  // Skips one row of 3 pixels with 4 bytes each, reaching the second and last row.
  const stbi_uc* lastRow = decoded + 3 * 4;
  EXPECT_EQ(0, lastRow[0]);
  EXPECT_EQ(255, lastRow[1]);
  EXPECT_EQ(255, decoded[0]);  // top-left stays white
  stbi_image_free(decoded);
}

TEST(ResourcesTexture, JpegQualityTradesSizeForFidelity) {
  Texture2D original(32, 32);
  // A fixed seed gives the same picture, and so the same sizes and errors, on every run.
  unsigned seed = 7;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      seed = seed * 1103515245u + 12345u;
      // Noise stays within 0 to 47, so the largest red is 31 * 6 + 47 = 233 and no channel wraps
      // past 255.
      auto noise = static_cast<std::uint8_t>((seed >> 16) % 48);
      original.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 6 + noise), static_cast<std::uint8_t>(y * 6),
                                        static_cast<std::uint8_t>(128 + noise), 90));
    }
  // Mean absolute difference per colour channel, on a scale of 0 to 255. Alpha is left out because
  // JPEG drops it.
  auto meanError = [&](const std::vector<std::uint8_t>& jpg) {
    Texture2D back;
    EXPECT_TRUE(back.LoadImage(jpg));
    EXPECT_EQ(255, back.GetPixel32(3, 3).a);  // JPEG keeps no alpha
    double sum = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        Color32 a = original.GetPixel32(x, y), b = back.GetPixel32(x, y);
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    return sum / (32 * 32 * 3);
  };
  std::vector<std::uint8_t> low = original.EncodeToJPG(10), high = original.EncodeToJPG(95);
  ASSERT_FALSE(low.empty());
  ASSERT_FALSE(high.empty());
  EXPECT_GT(high.size(), low.size());
  double lowError = meanError(low), highError = meanError(high);
  EXPECT_LT(highError, lowError);
  // The comparison above would miss an error shared by both qualities, such as flipped rows; an
  // absolute bound catches it.
  EXPECT_LT(highError, 4.0);
  // Out-of-range qualities clamp rather than fail.
  EXPECT_EQ(original.EncodeToJPG(1), original.EncodeToJPG(-5));
  EXPECT_EQ(original.EncodeToJPG(100), original.EncodeToJPG(400));
}

TEST(ResourcesTexture, CorruptImagesAreRefusedAndLeaveTheTexture) {
  std::vector<std::uint8_t> png = PatternTexture(4, 4).EncodeToPNG();
  // The signature and the header chunk take 8 + 25 = 33 bytes, so the size stays readable and the
  // cut falls in what follows.
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 45);
  // IHDR patched to 16000 x 16000: stb would allocate 1 GB for it, our limit refuses first.
  std::vector<std::uint8_t> huge = png;
  // Width and height sit at bytes 16 and 20, high byte first: 0x3E80 is 62 * 256 + 128 = 16000.
  for (int offset : {16, 20}) {
    huge[offset] = 0x00;
    huge[offset + 1] = 0x00;
    huge[offset + 2] = 0x3E;
    huge[offset + 3] = 0x80;
  }
  // The opening markers identify a JPEG, but the segment announces 0x0102 = 258 bytes and only a
  // few follow.
  std::vector<std::uint8_t> badJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 5, 6};
  const std::string garbageText = "definitely not a picture";
  std::vector<std::uint8_t> garbage(garbageText.begin(), garbageText.end());
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {{"empty", {}, "no data"},
                        {"garbage", garbage, "not a PNG or JPEG image"},
                        {"truncated", truncated, "corrupt image data"},
                        {"huge", huge, "size 16000x16000 is too large"},
                        {"bad jpeg", badJpeg, "corrupt image header"}};
  for (const auto& [label, bytes, reason] : cases) {
    SCOPED_TRACE(label);
    Texture2D t = PatternTexture(2, 2);
    t.name = "Target";
    auto version = t.Version();
    LogCapture log;
    EXPECT_FALSE(t.LoadImage(bytes));
    EXPECT_EQ(2, t.Width());
    EXPECT_EQ(PatternTexture(2, 2).GetPixels32(), t.GetPixels32());
    // A failed load must not count as a change, so the version stays put along with the pixels.
    EXPECT_EQ(version, t.Version());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("Texture2D 'Target': LoadImage: ") + reason));
  }
  std::string reason;
  EXPECT_FALSE(ImageCodec::CheckDimensions(100000, 100000, reason));
  EXPECT_FALSE(ImageCodec::CheckDimensions(0, 5, reason));
  EXPECT_TRUE(ImageCodec::CheckDimensions(4096, 4096, reason));
}

TEST(ResourcesTexture, PixelAccessFollowsWrapModeAndRefusesBadWrites) {
  Texture2D t = PatternTexture(4, 3);
  t.wrapMode = TextureWrapMode::Repeat;
  // The texture is 4 x 3: x = 5 wraps to 1, and y = -1 wraps to 2.
  EXPECT_EQ(t.GetPixel32(1, 2), t.GetPixel32(5, -1));
  t.wrapMode = TextureWrapMode::Clamp;
  // Clamping moves each coordinate to the nearest edge: 9 becomes 3 and -4 becomes 0.
  EXPECT_EQ(t.GetPixel32(3, 0), t.GetPixel32(9, -4));

  std::vector<Color32> before = t.GetPixels32();
  t.SetPixel(4, 0, Color::Red());  // outside: ignored
  t.SetPixel(-1, 1, Color::Red());
  EXPECT_EQ(before, t.GetPixels32());
  LogCapture log;
  // Twelve colours are needed; five are refused as a whole, with no partial write.
  EXPECT_FALSE(t.SetPixels(std::vector<Color>(5, Color::Red())));
  EXPECT_EQ(before, t.GetPixels32());

  // GetPixels runs row by row from the bottom.
  std::vector<Color> block = t.GetPixels(1, 1, 2, 2);
  ASSERT_EQ(4u, block.size());
  // The block starts at (1, 1) and is 2 wide, so index 1 is (2, 1) and index 2 begins the next row
  // up at (1, 2).
  EXPECT_EQ(t.GetPixel32(2, 1), Color32(block[1]));
  EXPECT_EQ(t.GetPixel32(1, 2), Color32(block[2]));
  // Columns 3 and 4 are asked for but 3 is the last, and a block is not wrapped or clamped.
  EXPECT_TRUE(t.GetPixels(3, 0, 2, 1).empty());

  auto version = t.Version();
  t.Apply();
  EXPECT_EQ(version + 1, t.Version());
  ASSERT_TRUE(t.Resize(2, 5));
  EXPECT_EQ(10u, t.GetPixels().size());
  // After resizing, the far corner is transparent black.
  EXPECT_EQ(Color32(0, 0, 0, 0), t.GetPixel32(1, 4));
  EXPECT_FALSE(t.Resize(0, 3));
  EXPECT_EQ(2, t.Width());

  t.isReadable = false;
  // Drops messages from the refused calls above, so the match below must come from the reads.
  log.Clear();
  EXPECT_TRUE(t.GetPixels().empty());
  EXPECT_TRUE(t.EncodeToPNG().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not readable"));
}

}  // namespace
}  // namespace platform
