#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/resources/texture2d.h"
#include "platform/text/font.h"
#include "platform/text/glyph_atlas.h"

namespace platform {
namespace {

std::shared_ptr<Font> Sans() {
  auto font = Font::Default();
  EXPECT_NE(font, nullptr) << "DejaVu Sans must be installed (fonts-dejavu-core)";
  return font;
}

TextSettings Settings(int px = 32) {
  TextSettings s;
  s.font = Sans();
  s.pixelSize = px;
  return s;
}

// The atlas coverage under the middle of a quad (glyphs of letters have ink there).
int MaxAlphaIn(const GlyphQuad& q) {
  const Texture2D* page = q.texture;
  int x0 = static_cast<int>(std::floor(q.uv.XMin() * page->Width()));
  int y0 = static_cast<int>(std::floor(q.uv.YMin() * page->Height()));
  int x1 = static_cast<int>(std::ceil(q.uv.XMax() * page->Width()));
  int y1 = static_cast<int>(std::ceil(q.uv.YMax() * page->Height()));
  int best = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) best = std::max<int>(best, page->GetPixel32(x, y).a);
  return best;
}

TEST(TextFont, DefaultFaceCoversLatinAndCyrillic) {
  auto font = Sans();
  ASSERT_TRUE(font);
  for (char32_t c : {U'A', U'z', U'0', U'Ж', U'я', U'Ё', U'щ'}) EXPECT_TRUE(font->HasCharacter(c)) << int(c);
  FontMetrics m = font->Metrics(40);
  EXPECT_GT(m.ascender, 30.0f);
  EXPECT_LT(m.descender, 0.0f);
  EXPECT_GE(m.lineHeight, m.ascender - m.descender - 1.0f);
  EXPECT_TRUE(font->HasKerning());
  // "AV" is a classic kerning pair and pulls together.
  EXPECT_LT(font->Kerning(U'A', U'V', 40), 0.0f);
}

TEST(TextFont, MissingOrCorruptFontsFailWithALogLine) {
  LogCapture log;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
  EXPECT_EQ(Font::FromMemory({1, 2, 3, 4, 5, 6, 7, 8}, "junk"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "junk"));
  // A layout without a font lays out nothing.
  TextLayout layout("text", TextSettings{});
  EXPECT_TRUE(layout.Quads().empty());
  EXPECT_EQ(layout.Size(), Vector2(0, 0));
}

TEST(TextLayoutTest, CyrillicTextGetsRasterisedGlyphs) {
  TextLayout layout("Загрузка", Settings(36));
  const auto& quads = layout.Quads();
  ASSERT_EQ(quads.size(), 8u);
  for (const GlyphQuad& q : quads) {
    ASSERT_NE(q.texture, nullptr);
    EXPECT_GT(q.rect.width, 0.0f);
    EXPECT_GT(MaxAlphaIn(q), 128) << "glyph at byte " << q.byteIndex;
    // White colour everywhere in the atlas: coverage sits in alpha.
    EXPECT_EQ(q.texture->GetPixel32(0, 0).r, 255);
  }
  // Left to right with increasing x.
  for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].rect.x, quads[i - 1].rect.x);
  EXPECT_EQ(quads[1].byteIndex, 2);  // two bytes per Cyrillic letter
}

TEST(TextLayoutTest, MeasuredSizeFollowsAdvancesAndLineHeight) {
  auto s = Settings(30);
  auto font = s.font;
  TextLayout one("Hx", s);
  float expected = font->GetMetrics(U'H', 30).advance + font->Kerning(U'H', U'x', 30) +
                   font->GetMetrics(U'x', 30).advance;
  EXPECT_NEAR(one.Size().x, expected, 0.01f);
  EXPECT_NEAR(one.Size().y, font->Metrics(30).lineHeight, 0.01f);

  s.lineSpacing = 10;
  TextLayout three("a\nbb\n", s);  // a trailing newline opens an empty third line
  EXPECT_EQ(three.Lines().size(), 3u);
  EXPECT_NEAR(three.Size().y, 3 * font->Metrics(30).lineHeight + 2 * 10, 0.01f);
  EXPECT_NEAR(three.Size().x, 2 * font->GetMetrics(U'b', 30).advance + font->Kerning(U'b', U'b', 30), 0.01f);

  // Spaces at the end of a line do not count.
  TextLayout spaced("Hx   ", Settings(30));
  EXPECT_NEAR(spaced.Size().x, expected, 0.01f);
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
  auto s = Settings(32);
  float wordWidth = TextLayout::Measure("word", s).x;
  s.maxWidth = wordWidth * 2.5f;  // two words and a space fit, three do not
  TextLayout layout("word word word word word", s);
  const auto& lines = layout.Lines();
  ASSERT_EQ(lines.size(), 3u);
  for (const TextLine& line : lines) EXPECT_LE(line.width, s.maxWidth);
  EXPECT_EQ(layout.Text().substr(lines[0].firstByte, lines[0].endByte - lines[0].firstByte), "word word");
  EXPECT_EQ(lines[1].firstByte, 10);  // the space at the break is dropped
  EXPECT_LE(layout.Size().x, s.maxWidth);

  // A word longer than the width is cut between characters, never lost.
  s.maxWidth = wordWidth * 0.6f;
  TextLayout narrow("wordword", s);
  EXPECT_GE(narrow.Lines().size(), 3u);
  EXPECT_EQ(narrow.Quads().size(), 8u);
  for (const TextLine& line : narrow.Lines()) EXPECT_LE(line.width, s.maxWidth + 0.01f);

  // Without wrapping only newlines break.
  s.wrap = false;
  TextLayout nowrap("word word word", s);
  EXPECT_EQ(nowrap.Lines().size(), 1u);
}

TEST(TextLayoutTest, AlignsInTheBox) {
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    float expectLeft;  // fraction of the free width left of the text
    float expectTop;   // fraction of the free height above the text
  };
  const Case cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0.0f, 0.0f},
      {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 1.0f, 1.0f},
      {HorizontalAlign::Center, VerticalAlign::Top, 0.5f, 0.0f},
      {HorizontalAlign::Right, VerticalAlign::Middle, 1.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "h=" << int(c.h) << " v=" << int(c.v));
    auto s = Settings(28);
    s.maxWidth = 400;
    s.maxHeight = 300;
    s.horizontal = c.h;
    s.vertical = c.v;
    TextLayout layout("Align", s);
    Vector2 size = layout.Size();
    EXPECT_EQ(layout.BoxSize(), Vector2(400, 300));
    const TextLine& line = layout.Lines().at(0);
    EXPECT_NEAR(line.x, (400 - size.x) * c.expectLeft, 1.0f);
    auto m = s.font->Metrics(28);
    float lineTop = line.baseline + m.ascender;
    EXPECT_NEAR(300 - lineTop, (300 - size.y) * c.expectTop, 1.0f);
  }
}

TEST(TextLayoutTest, ShrinkAndClampKeepTextInsideTheBox) {
  auto s = Settings(64);
  s.maxWidth = 300;
  s.maxHeight = 80;
  s.overflow = TextOverflow::Shrink;
  TextLayout shrunk("A rather long caption that needs several lines", s);
  EXPECT_LT(shrunk.PixelSize(), 64);
  EXPECT_GE(shrunk.PixelSize(), s.minPixelSize);
  EXPECT_LE(shrunk.Size().y, 80.5f);
  EXPECT_LE(shrunk.Size().x, 300.5f);
  EXPECT_FALSE(shrunk.Truncated());
  // One size up does not fit: shrinking stops at the largest size that does.
  auto bigger = s;
  bigger.pixelSize = shrunk.PixelSize() + 1;
  bigger.overflow = TextOverflow::Overflow;
  EXPECT_GT(TextLayout::Measure(shrunk.Text(), bigger).y, 80.5f);

  // A single word that two cut lines would hold in the height still shrinks to one line: a
  // button label is never cut mid-word while a smaller size keeps it whole.
  auto word = Settings(56);
  word.overflow = TextOverflow::Shrink;
  word.maxWidth = TextLayout::Measure("Paintbrush", Settings(56)).x * 0.9f;
  word.maxHeight = word.font->Metrics(56).lineHeight * 2.5f;
  TextLayout whole("Paintbrush", word);
  EXPECT_EQ(whole.Lines().size(), 1u);
  EXPECT_LT(whole.PixelSize(), 56);
  EXPECT_FALSE(whole.Truncated());
  // When even the smallest size cannot hold the word, it is cut rather than lost.
  word.maxWidth = 20;
  word.maxHeight = 400;
  TextLayout cut("Paintbrush", word);
  EXPECT_GT(cut.Lines().size(), 1u);
  EXPECT_EQ(cut.Quads().size(), 10u);

  auto c = Settings(32);
  c.maxWidth = 200;
  c.overflow = TextOverflow::Clamp;
  c.maxHeight = c.font->Metrics(32).lineHeight * 2 + 1;
  TextLayout clamped("one two three four five six seven eight", c);
  EXPECT_EQ(clamped.Lines().size(), 2u);
  EXPECT_TRUE(clamped.Truncated());
  for (const GlyphQuad& q : clamped.Quads()) EXPECT_LE(q.line, 1);

  auto limited = Settings(32);
  limited.maxLines = 1;
  TextLayout oneLine("first\nsecond", limited);
  EXPECT_EQ(oneLine.Lines().size(), 1u);
}

TEST(TextLayoutTest, InlineColourCodes) {
  TextLayout layout("[ff0000]re[00ff0080]g[-]d[-]x [zz]", Settings(24));
  const auto& q = layout.Quads();
  // r e g d x [ z z ] : the bad code stays as text, the space has no quad.
  ASSERT_EQ(q.size(), 9u);
  EXPECT_TRUE(q[0].hasColor);
  EXPECT_EQ(q[0].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(q[2].color, Color32(0, 255, 0, 128));
  EXPECT_EQ(q[3].color, Color32(255, 0, 0, 255));  // popped back to red
  EXPECT_FALSE(q[4].hasColor);
  EXPECT_EQ(TextLayout::StripColorCodes("[ff0000]red[-] ok"), "red ok");

  auto plain = Settings(24);
  plain.colorCodes = false;
  TextLayout literal("[-]", plain);
  EXPECT_EQ(literal.Quads().size(), 3u);
}

TEST(TextLayoutTest, CachesUntilSomethingChanges) {
  TextLayout layout("Cached", Settings(20));
  EXPECT_TRUE(layout.Update());
  unsigned rev = layout.Revision();
  layout.SetText("Cached");
  layout.SetSettings(Settings(20));
  EXPECT_FALSE(layout.Update());
  EXPECT_EQ(layout.Revision(), rev);
  layout.SetText("Changed");
  EXPECT_TRUE(layout.Update());
  EXPECT_NE(layout.Revision(), rev);
}

TEST(TextLayoutTest, MalformedUtf8DoesNotBreakLayout) {
  std::string bad = "ok\xC3";  // truncated two-byte sequence
  bad += "\xFF!";
  TextLayout layout(bad, Settings(20));
  EXPECT_EQ(layout.Quads().size(), 5u);  // o k <?> <?> !
  std::size_t i = 0;
  std::string_view sv(bad);
  std::vector<char32_t> codes;
  while (i < sv.size()) codes.push_back(DecodeUtf8(sv, i));
  EXPECT_EQ(codes, (std::vector<char32_t>{U'o', U'k', 0xFFFD, 0xFFFD, U'!'}));
  std::string round;
  AppendUtf8(round, U'Ж');
  AppendUtf8(round, 0x1F600);
  EXPECT_EQ(Utf8Length(round), 2u);
}

TEST(TextGlyphAtlas, OpensPagesWhenFullAndKeepsEarlierGlyphs) {
  GlyphAtlas small(64);
  auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &small);
  ASSERT_TRUE(font);
  TextSettings s;
  s.font = font;
  s.pixelSize = 22;
  TextLayout first("AB", s);
  const GlyphQuad a = first.Quads().at(0);
  int alphaBefore = MaxAlphaIn(a);
  EXPECT_GT(small.Page(0)->Version(), 1u);  // the new glyphs were published to the renderer
  TextLayout many("CDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", s);
  ASSERT_EQ(many.Quads().size(), 50u);
  EXPECT_GT(small.PageCount(), 1);
  for (const GlyphQuad& q : many.Quads()) {
    EXPECT_GE(q.uv.XMin(), 0.0f);
    EXPECT_LE(q.uv.XMax(), 1.0f);
    EXPECT_GE(q.uv.YMin(), 0.0f);
    EXPECT_LE(q.uv.YMax(), 1.0f);
  }
  EXPECT_EQ(MaxAlphaIn(a), alphaBefore);  // the first page was not rearranged
  // Quads on different pages point at different textures.
  EXPECT_NE(many.Quads().front().texture, many.Quads().back().texture);

  // A glyph too big for a page is skipped with a warning, not a crash.
  LogCapture log;
  s.pixelSize = 200;
  TextLayout huge("W", s);
  EXPECT_TRUE(huge.Quads().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not fit"));
  EXPECT_GT(huge.Size().x, 100.0f);  // still measured
}

}  // namespace
}  // namespace platform
