/*
 * Checks colours stored as floats against their byte and hex text forms, along with blending and
 * brightness. Conversions are tested in both directions, and rejected text must leave the output
 * colour alone.
 */
#include "platform/math/color.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MathColor, Color32ConversionRoundsAndClamps) {
  // 0.5 * 255 is 127.5 and gives 128, while 0.7 * 255 is about 178.5 and gives 178: halves go to
  // the even neighbour.
  const std::pair<float, int> cases[] = {{0, 0}, {1, 255}, {0.2f, 51}, {0.5f, 128}, {1.5f, 255}, {-0.2f, 0}, {0.7f, 178}};
  for (const auto& [in, expected] : cases) {
    SCOPED_TRACE(testing::Message() << in);
    Color32 c(Color(in, in, in, in));
    EXPECT_EQ(expected, c.r);
    EXPECT_EQ(expected, c.a);
  }
  // Every byte value must survive the trip to float and back.
  for (int i = 0; i < 256; ++i) {
    auto b = static_cast<std::uint8_t>(i);
    ASSERT_EQ(Color32(b, b, b, b), Color32(Color(Color32(b, b, b, b)))) << i;
  }
  EXPECT_EQ(255, Color32(1, 2, 3).a);
  EXPECT_EQ(1.0f, Color(0.1f, 0.2f, 0.3f).a);
}

TEST(MathColor, FromHexParsesBothLengths) {
  Color c;
  ASSERT_TRUE(Color::FromHex("#FF8000", c));
  EXPECT_EQ(Color32(255, 128, 0, 255), c.ToColor32());
  ASSERT_TRUE(Color::FromHex("#0a0B0c80", c));
  EXPECT_EQ(Color32(10, 11, 12, 128), c.ToColor32());
  // Output is in upper case whatever the input used, with alpha as the last pair.
  EXPECT_EQ("#0A0B0C80", c.ToHex());
  EXPECT_EQ("#0A0B0C", c.ToHex(false));
}

TEST(MathColor, FromHexRejectsMalformedText) {
  const char* bad[] = {"", "#", "FF8000", "#FF80", "#FF800", "#FF8000F", "#FF8000FF00", "#GG0000", "#FF 000", "# FF8000"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Cyan marks the output, so a partial write by a failed parse would show.
    Color c = Color::Cyan();
    EXPECT_FALSE(Color::FromHex(text, c));
    EXPECT_TRUE(c.Equals(Color::Cyan()));
  }
}

TEST(MathColor, ArithmeticAndBlending) {
  EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 0.5f) == Color(0.5f, 0.5f, 0.5f, 1));
  // The factor 4 is clamped to 1.
  EXPECT_TRUE(Color::Lerp(Color::Black(), Color::White(), 4).Equals(Color::White()));
  EXPECT_TRUE((Color::Red() * Color::Gray()) == Color(0.5f, 0, 0, 1));
  EXPECT_NEAR(1.0f, Color::White().Grayscale(), 1e-6f);
  EXPECT_NEAR(0.587f, Color::Green().Grayscale(), 1e-6f);
  EXPECT_EQ(0.0f, Color::Clear().a);
  EXPECT_EQ(0.25f, Color::Red().WithAlpha(0.25f).a);
}

}  // namespace
}  // namespace platform
