/*
 * Turns text and its settings into glyph quads in a widget mesh. Setters mark the widget changed
 * only when a setting really differs. Layout copies the settings to the text layout, with lengths
 * multiplied by the scale to give screen pixels; OnPrepare and OnFill both run it and divide the
 * results by layoutScale to return to reference pixels. PrintedSize and LineCount lay out again at
 * the last scale used, which is 1 before the first layout.
 */
#include "platform/ui/ui_label.h"

#include <algorithm>
#include <cmath>

namespace platform {

void UILabel::SetText(std::string_view value) {
  if (value == text) return;
  text.assign(value);
  Invalidate();
}

// The fallback is created on first use and shared by all labels. font itself stays null, so
// setting a null font goes back to the default.
const std::shared_ptr<Font>& UILabel::GetFont() const {
  if (font) return font;
  static const std::shared_ptr<Font> fallback = Font::Default();
  return fallback;
}

void UILabel::SetFont(std::shared_ptr<Font> value) {
  if (value == font) return;
  font = std::move(value);
  Invalidate();
}

void UILabel::SetFontSize(int value) {
  value = std::clamp(value, 1, Font::kMaxPixelSize);
  if (value == fontSize) return;
  fontSize = value;
  Invalidate();
}

void UILabel::SetAlignment(HorizontalAlign h, VerticalAlign v) {
  if (h == horizontal && v == vertical) return;
  horizontal = h;
  vertical = v;
  Invalidate();
}

void UILabel::SetOverflow(LabelOverflow value) {
  if (value == overflow) return;
  overflow = value;
  Invalidate();
}

void UILabel::SetSpacing(float line, float character) {
  if (line == lineSpacing && character == characterSpacing) return;
  lineSpacing = line;
  characterSpacing = character;
  Invalidate();
}

void UILabel::SetMaxLines(int value) {
  value = std::max(0, value);
  if (value == maxLines) return;
  maxLines = value;
  Invalidate();
}

void UILabel::SetMinFontSize(int value) {
  value = std::max(1, value);
  if (value == minFontSize) return;
  minFontSize = value;
  Invalidate();
}

void UILabel::SetSupportColorCodes(bool value) {
  if (value == colorCodes) return;
  colorCodes = value;
  Invalidate();
}

void UILabel::SetEffect(LabelEffect value, Color color, Vector2 distance) {
  if (value == effect && color.Equals(effectColor) && distance.Equals(effectDistance)) return;
  effect = value;
  effectColor = color;
  effectDistance = distance;
  Invalidate();
}

void UILabel::Layout(float scale) {
  // The negated test also catches NaN, which would fail a plain scale <= 0 check. layoutScale is a
  // divisor later, so it must be positive.
  if (!(scale > 0.0f)) scale = 1.0f;
  TextSettings s;
  s.font = GetFont();
  // Rounded to whole pixels and at least 1: size 40 at scale 0.5 is laid out at 20 pixels, and a
  // minimum of 12 becomes 6.
  s.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  s.minPixelSize = std::max(1, static_cast<int>(std::lround(minFontSize * scale)));
  s.horizontal = horizontal;
  s.vertical = vertical;
  s.lineSpacing = lineSpacing * scale;
  s.characterSpacing = characterSpacing * scale;
  s.maxLines = maxLines;
  s.colorCodes = colorCodes;
  switch (overflow) {
    case LabelOverflow::ShrinkContent:
      s.maxWidth = Width() * scale;
      s.maxHeight = Height() * scale;
      s.overflow = TextOverflow::Shrink;
      break;
    case LabelOverflow::ClampContent:
      s.maxWidth = Width() * scale;
      s.maxHeight = Height() * scale;
      s.overflow = TextOverflow::Clamp;
      break;
    case LabelOverflow::ResizeFreely:
      s.wrap = false;
      break;
    case LabelOverflow::ResizeHeight:
      // No maxHeight is set here, because the height is a result of this layout, which OnPrepare
      // writes back to the widget.
      s.maxWidth = Width() * scale;
      break;
  }
  layout.SetText(text);
  layout.SetSettings(s);
  layout.Update();
  layoutScale = scale;
}

// Fits the widget to its text in the two resizing modes. A text 300 pixels wide at a pixelScale of
// 1.5 makes the widget 200 wide.
void UILabel::OnPrepare(const UIFillContext& context) {
  Layout(context.pixelScale);
  Vector2 printed = layout.Size() / layoutScale;
  if (overflow == LabelOverflow::ResizeFreely) SetSize(printed);
  else if (overflow == LabelOverflow::ResizeHeight) SetHeight(printed.y);
}

Vector2 UILabel::PrintedSize() {
  Layout(layoutScale);
  return layout.Size() / layoutScale;
}

int UILabel::LineCount() {
  Layout(layoutScale);
  return static_cast<int>(layout.Lines().size());
}

void UILabel::OnFill(UIMesh& mesh, const UIFillContext& context) {
  Layout(context.pixelScale);
  const auto& quads = layout.Quads();
  if (quads.empty()) return;
  const float inv = 1.0f / layoutScale;
  Rect r = LocalRect();
  Vector2 box = layout.BoxSize() * inv;
  float valign = vertical == VerticalAlign::Top ? 1.0f : vertical == VerticalAlign::Middle ? 0.5f : 0.0f;
  float halign = horizontal == HorizontalAlign::Right ? 1.0f : horizontal == HorizontalAlign::Center ? 0.5f : 0.0f;
  // The alignment factors share out the spare space. A rectangle 200 wide from x = -100 with a box
  // 120 wide has 80 to spare, so the text starts at -100, -60 or -20 for left, centre and right. A
  // box larger than the rectangle makes the spare space negative, and centred text then spills
  // over both sides.
  Vector2 origin(r.x + (r.width - box.x) * halign, r.y + (r.height - box.y) * valign);

  const Color base = GetColor();
  const Color32 base32 = base.ToColor32();
  // Adds one copy of all quads, shifted by offset. An effect copy keeps the effect's colour even
  // where colour codes apply, taking just their alpha; its alpha is also multiplied by the
  // label's, so the effect fades with the text.
  auto emit = [&](Vector2 offset, bool asEffect) {
    Color32 fx = Color(effectColor.r, effectColor.g, effectColor.b, effectColor.a * base.a).ToColor32();
    for (const GlyphQuad& q : quads) {
      Color32 c = base32;
      if (asEffect) {
        c = fx;
        if (q.hasColor) c.a = static_cast<std::uint8_t>(std::lround(fx.a * (q.color.a / 255.0f)));
      } else if (q.hasColor) {
        // A colour code replaces the label's red, green and blue, but the label's alpha still
        // applies.
        c = Color32(q.color.r, q.color.g, q.color.b,
                    static_cast<std::uint8_t>(std::lround(q.color.a * base.a)));
      }
      Rect pos(origin.x + offset.x + q.rect.x * inv, origin.y + offset.y + q.rect.y * inv, q.rect.width * inv,
               q.rect.height * inv);
      mesh.AddRect(q.texture, pos, q.uv, c);
    }
  };
  if (effect == LabelEffect::Shadow) {
    emit(effectDistance, true);
  } else if (effect == LabelEffect::Outline) {
    // The four diagonals cover both signs, so the sign of the distance has no effect. An outlined
    // label emits five copies of its quads in total.
    float dx = std::fabs(effectDistance.x), dy = std::fabs(effectDistance.y);
    for (Vector2 o : {Vector2(dx, dy), Vector2(-dx, dy), Vector2(dx, -dy), Vector2(-dx, -dy)}) emit(o, true);
  }
  // The text itself goes in last so that it lies over its effect copies.
  emit({}, false);
}

}  // namespace platform
