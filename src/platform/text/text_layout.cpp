/*
 * Turns UTF-8 text into positioned glyph quads. A setter only marks the layout dirty; the next
 * Update runs Build, which decodes the text into chars, breaks them into line spans at a pixel
 * size, shrinks or drops lines as the settings ask, and places a quad for each glyph that has an
 * atlas page. Spans are indices into chars, so Decode must run before Break, and Break needs a
 * font, which Build checks first. Decode and StripColorCodes share one colour-code reader.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Needs i < s.size(). The lead byte gives the sequence length and its first bits, and each
// continuation byte adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC. i moves on by at least one
// byte on every path, so loops over a text end.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  constexpr char32_t kBad = 0xFFFD;
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t c = 0, min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return kBad;
  }
  if (i + extra >= s.size()) {
    // Truncated sequence at the end of the text.
    ++i;
    return kBad;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Skips the lead byte only, so the byte that broke the sequence is decoded afresh and a
      // valid character there is not lost.
      ++i;
      return kBad;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += extra + 1;
  // Rejects overlong forms (C0 80 gives 0, below the minimum 0x80), surrogates and values past the
  // Unicode range. The whole sequence is already consumed, so it yields a single U+FFFD.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kBad;
  return c;
}

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    DecodeUtf8(s, i);
    ++n;
  }
  return n;
}

// The limits between the branches match the minimums in DecodeUtf8, so a valid code point gets its
// shortest form and decodes back to itself.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a colour code at text[i] ("[rrggbb]", "[rrggbbaa]" or "[-]"). Returns its length in
// bytes, 0 when there is none; pop is set for "[-]".
std::size_t ReadColorCode(std::string_view s, std::size_t i, Color32& color, bool& pop) {
  if (s[i] != '[') return 0;
  if (s.compare(i, 3, "[-]") == 0) {
    pop = true;
    return 3;
  }
  // The closing bracket must sit right after 6 or 8 digits. "[ff0000]" at i = 0 has it at index 7
  // and returns 8; alpha stays 255 unless a fourth pair is given. A failed match leaves color and
  // pop untouched, and the bracket is then read as ordinary text.
  for (std::size_t digits : {6u, 8u}) {
    if (i + digits + 1 >= s.size() || s[i + digits + 1] != ']') continue;
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    bool ok = true;
    for (std::size_t k = 0; k < digits / 2 && ok; ++k) {
      int hi = HexDigit(s[i + 1 + 2 * k]), lo = HexDigit(s[i + 2 + 2 * k]);
      ok = hi >= 0 && lo >= 0;
      bytes[k] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    if (!ok) continue;
    color = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    pop = false;
    return digits + 2;
  }
  return 0;
}

// '\n' is left out because Break ends a line on it before testing for spaces.
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

}  // namespace

std::string TextLayout::StripColorCodes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    Color32 color;
    bool pop = false;
    if (std::size_t n = ReadColorCode(s, i, color, pop)) {
      i += n;
      continue;
    }
    // Copying single bytes cannot split a character: '[' is ASCII and never occurs inside a
    // multi-byte sequence.
    out += s[i++];
  }
  return out;
}

TextLayout::TextLayout(std::string_view t, TextSettings s) : text(t), settings(std::move(s)) {}

void TextLayout::SetText(std::string_view value) {
  if (value == text) return;
  text.assign(value);
  dirty = true;
}

void TextLayout::SetSettings(const TextSettings& value) {
  if (value == settings) return;
  settings = value;
  dirty = true;
}

// The revision goes up once per rebuild, even if the new quads equal the old ones. Revision() does
// not call this, so it reports the last build and not pending changes.
bool TextLayout::Update() {
  if (!dirty) return false;
  dirty = false;
  Build();
  ++revision;
  return true;
}

void TextLayout::Decode() {
  chars.clear();
  // Nested colours: in "[ff0000]a[00ff00]b[-]c", a is red, b green and c red again. A "[-]" with
  // nothing open is consumed without effect.
  std::vector<Color32> stack;
  for (std::size_t i = 0; i < text.size();) {
    if (settings.colorCodes) {
      Color32 color;
      bool pop = false;
      if (std::size_t n = ReadColorCode(text, i, color, pop)) {
        if (pop) {
          if (!stack.empty()) stack.pop_back();
        } else {
          stack.push_back(color);
        }
        i += n;
        continue;
      }
    }
    Char ch;
    // Taken before DecodeUtf8 advances i. It is an offset into the original text, colour codes
    // included.
    ch.byte = static_cast<int>(i);
    ch.code = DecodeUtf8(text, i);
    // Dropped so that "\r\n" makes one line break and no glyph.
    if (ch.code == '\r') continue;
    if (!stack.empty()) {
      ch.color = stack.back();
      ch.hasColor = true;
    }
    chars.push_back(ch);
  }
}

float TextLayout::LineHeight(int pixelSize) { return settings.font->Metrics(pixelSize).lineHeight; }

// Greedy breaking: characters are added until one crosses the limit, then the line goes back to
// its last space. Build calls this for several trial sizes, so it replaces out and leaves the
// layout's own results alone.
Vector2 TextLayout::Break(int px, std::vector<LineSpan>& out, bool* cutWord) {
  out.clear();
  if (cutWord) *cutWord = false;
  Font& font = *settings.font;
  const int n = static_cast<int>(chars.size());
  const bool limit = settings.wrap && settings.maxWidth > 0.0f;
  const float spacing = settings.characterSpacing;
  auto advance = [&](int k, int lineStart) {
    char32_t c = chars[k].code;
    if (c == '\t') c = ' ';
    float a = font.GetMetrics(c, px).advance;
    // The first character of a line has no neighbour to its left, so it is not kerned against the
    // end of the previous line. Build walks the pen by the same rule.
    if (settings.kerning && k > lineStart) a += font.Kerning(chars[k - 1].code, c, px);
    return a;
  };
  // Width from first to end, trailing spaces left out.
  auto measure = [&](int first, int end) {
    while (end > first && IsSpace(chars[end - 1].code)) --end;
    float w = 0.0f;
    for (int k = first; k < end; ++k) w += advance(k, first) + (k + 1 < end ? spacing : 0.0f);
    return w;
  };

  float widest = 0.0f;
  int i = 0;
  // Runs up to and including n so that a text ending in '\n' still gets its empty last line. The
  // last line sets next to n + 1, which ends the loop.
  while (i <= n) {
    int start = i, end = -1, next = -1;
    bool wrapped = false;
    float pen = 0.0f;
    int lastSpace = -1;
    for (; i < n; ++i) {
      char32_t c = chars[i].code;
      if (c == '\n') {
        end = i;
        next = i + 1;
        break;
      }
      float a = advance(i, start);
      // Spaces skip the width test, so they may hang past maxWidth; measure leaves them out of the
      // line's width.
      if (IsSpace(c)) {
        lastSpace = i;
        pen += a + spacing;
        continue;
      }
      // i > start puts at least one character on each line; without it a character wider than the
      // box would loop forever. pen already holds the spacing after earlier characters: with
      // advance 30, spacing 5 and maxWidth 100 the third one fits, as 70 + 30 = 100. The small
      // margin absorbs float rounding.
      if (limit && i > start && pen + a > settings.maxWidth + 0.01f) {
        if (lastSpace >= start) {
          end = lastSpace;
          next = lastSpace + 1;
        } else {
          end = i;  // a word longer than the line breaks between characters
          next = i;
          if (cutWord) *cutWord = true;
        }
        wrapped = true;
        break;
      }
      pen += a + spacing;
    }
    if (end < 0) {
      end = n;
      next = n + 1;
    }
    LineSpan span{start, end, measure(start, end)};
    widest = std::max(widest, span.width);
    out.push_back(span);
    i = next;
    if (wrapped)
      while (i < n && IsSpace(chars[i].code)) ++i;
  }
  float lh = LineHeight(px);
  float height = out.empty() ? 0.0f
                             : static_cast<float>(out.size()) * lh +
                                   static_cast<float>(out.size() - 1) * settings.lineSpacing;
  return {widest, height};
}

// A limit of zero or less is not tested. The width counts even with wrapping off, so Shrink also
// works on unwrapped lines.
bool TextLayout::Fits(Vector2 m, int lineCount) const {
  if (settings.maxWidth > 0.0f && m.x > settings.maxWidth + 0.5f) return false;
  if (settings.maxHeight > 0.0f && m.y > settings.maxHeight + 0.5f) return false;
  if (settings.maxLines > 0 && lineCount > settings.maxLines) return false;
  return true;
}

// Runs a full Build, glyph quads included, so it costs as much as a real layout.
Vector2 TextLayout::Measure(std::string_view text, const TextSettings& settings) {
  TextLayout layout(text, settings);
  return layout.Size();
}

void TextLayout::Build() {
  // Results are reset before the early returns, so a missing font or a text of colour codes alone
  // leaves no old quads behind.
  quads.clear();
  lines.clear();
  size = {};
  box = {std::max(0.0f, settings.maxWidth), std::max(0.0f, settings.maxHeight)};
  truncated = false;
  usedSize = std::clamp(settings.pixelSize, Font::kMinPixelSize, Font::kMaxPixelSize);
  if (!settings.font || text.empty()) return;
  Font& font = *settings.font;
  Decode();
  if (chars.empty()) return;

  std::vector<LineSpan> spans;
  // Shrinking also goes down until no word is cut between characters (a cut word only when
  // even the smallest size cannot hold it).
  bool cut = false;
  Vector2 measured = Break(usedSize, spans, &cut);
  if (settings.overflow == TextOverflow::Shrink && (cut || !Fits(measured, static_cast<int>(spans.size())))) {
    // The largest size that fits; fitting gets easier as the size goes down.
    int lo = std::clamp(settings.minPixelSize, Font::kMinPixelSize, usedSize), hi = usedSize - 1;
    std::vector<LineSpan> trial;
    // Binary search over whole sizes. From 8 to 31 with 21 as the answer it tries 19, 25, 22, 20
    // and 21. Returns -1 when nothing in the range fits.
    auto largestFit = [&](bool wholeWords, int high) {
      int low = lo, found = -1;
      while (low <= high) {
        int mid = (low + high) / 2;
        bool trialCut = false;
        Vector2 m = Break(mid, trial, &trialCut);
        if (!(wholeWords && trialCut) && Fits(m, static_cast<int>(trial.size()))) {
          found = mid;
          low = mid + 1;
        } else {
          high = mid - 1;
        }
      }
      return found;
    };
    int best = largestFit(true, hi);
    // The search now includes the starting size, which may have failed only because it cut a word.
    if (best < 0) best = largestFit(false, usedSize);  // no size keeps the words whole
    usedSize = best > 0 ? best : std::clamp(settings.minPixelSize, Font::kMinPixelSize, usedSize);
    // spans still holds the lines of the starting size and trial those of the last size tried, so
    // the chosen size is broken again.
    measured = Break(usedSize, spans);
    truncated = best < 0;
  }

  const FontMetrics fm = font.Metrics(usedSize);
  const float pitch = fm.lineHeight + settings.lineSpacing;
  std::size_t keep = spans.size();
  if (settings.maxLines > 0) keep = std::min(keep, static_cast<std::size_t>(settings.maxLines));
  if (settings.overflow == TextOverflow::Clamp && settings.maxHeight > 0.0f && pitch > 0.0f) {
    // n lines take n * lineHeight + (n - 1) * lineSpacing, hence the spacing added to the height.
    // For height 100, line height 30 and spacing 5, 105.5 / 35 gives 3 lines. A box shorter than
    // one line can keep none.
    auto fit = static_cast<std::size_t>(std::floor((settings.maxHeight + settings.lineSpacing + 0.5f) / pitch));
    keep = std::min(keep, fit);
  }
  if (keep < spans.size()) {
    truncated = true;
    spans.resize(keep);
    float widest = 0.0f;
    for (auto& s : spans) widest = std::max(widest, s.width);
    // The test for zero keeps the unsigned keep - 1 from wrapping around.
    measured = {widest, keep ? keep * fm.lineHeight + (keep - 1) * settings.lineSpacing : 0.0f};
  }
  size = measured;
  // Comes after lines are dropped, so an unlimited axis shrinks to the lines that remain.
  if (box.x <= 0.0f) box.x = size.x;
  if (box.y <= 0.0f) box.y = size.y;

  float top = box.y;
  // Half the free space goes above the block: box 100 and block 60 give a top of 80. A block
  // taller than the box sticks out equally at both ends.
  if (settings.vertical == VerticalAlign::Middle) top = (box.y + size.y) * 0.5f;
  else if (settings.vertical == VerticalAlign::Bottom) top = size.y;

  GlyphAtlas& atlas = font.Atlas();
  const float spacing = settings.characterSpacing;
  for (std::size_t li = 0; li < spans.size(); ++li) {
    const LineSpan& span = spans[li];
    TextLine line;
    line.width = span.width;
    // Computed from the line index and rounded per line, so rounding errors do not add up down the
    // block.
    line.baseline = std::round(top - fm.ascender - static_cast<float>(li) * pitch);
    float x = 0.0f;
    if (settings.horizontal == HorizontalAlign::Center) x = (box.x - span.width) * 0.5f;
    else if (settings.horizontal == HorizontalAlign::Right) x = box.x - span.width;
    line.x = std::round(x);
    // An empty last line starts past the final character, so it maps to the end of the text.
    line.firstByte = span.first < static_cast<int>(chars.size()) ? chars[span.first].byte
                                                                  : static_cast<int>(text.size());
    line.endByte = span.end < static_cast<int>(chars.size()) ? chars[span.end].byte
                                                              : static_cast<int>(text.size());
    float pen = line.x;
    for (int k = span.first; k < span.end; ++k) {
      const Char& ch = chars[k];
      char32_t c = ch.code == '\t' ? U' ' : ch.code;
      if (settings.kerning && k > span.first) pen += font.Kerning(chars[k - 1].code, c, usedSize);
      const Glyph& g = font.GetGlyph(c, usedSize);
      // A glyph without a page gets no quad but still moves the pen.
      if (g.page >= 0) {
        GlyphQuad q;
        // bearingY is the bitmap's top above the baseline: 20 with height 25 puts the bottom edge
        // 5 pixels below it.
        q.rect = Rect(pen + static_cast<float>(g.bearingX), line.baseline + static_cast<float>(g.bearingY - g.height),
                      static_cast<float>(g.width), static_cast<float>(g.height));
        q.uv = g.uv;
        q.texture = atlas.PageTexture(g.page);
        q.color = ch.color;
        q.hasColor = ch.hasColor;
        q.line = static_cast<int>(li);
        q.byteIndex = ch.byte;
        quads.push_back(q);
      }
      pen += g.advance + spacing;
    }
    lines.push_back(line);
  }
  atlas.ApplyChanges();
}

}  // namespace platform
