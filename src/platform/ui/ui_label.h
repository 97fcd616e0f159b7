#pragma once
// A text widget. The text is laid out in screen pixels at fontSize times the root's scale, so
// glyphs are rasterised at the size they are shown; layouts are cached and SetText with the
// same text costs a string compare.
//
// Overflow: ShrinkContent wraps to the width and shrinks the size until the text fits the
// rectangle; ClampContent wraps and drops lines below it; ResizeFreely sizes the widget to the
// text (no wrapping); ResizeHeight wraps to the width and sets the height to the text's.
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/font.h"
#include "platform/text/text_layout.h"
#include "platform/ui/widget.h"

namespace platform {

enum class LabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class LabelEffect { None, Shadow, Outline };

class UILabel : public Widget {
 public:
  const std::string& Text() const { return text; }
  void SetText(std::string_view value);

  // The default font (DejaVu Sans) unless set.
  const std::shared_ptr<Font>& GetFont() const;
  void SetFont(std::shared_ptr<Font> value);
  // In reference pixels.
  int FontSize() const { return fontSize; }
  void SetFontSize(int value);
  HorizontalAlign Alignment() const { return horizontal; }
  VerticalAlign VerticalAlignment() const { return vertical; }
  void SetAlignment(HorizontalAlign h, VerticalAlign v = VerticalAlign::Middle);
  LabelOverflow Overflow() const { return overflow; }
  void SetOverflow(LabelOverflow value);
  // Reference pixels between lines / after each character.
  void SetSpacing(float line, float character = 0.0f);
  void SetMaxLines(int value);
  // Smallest size ShrinkContent goes down to (reference pixels).
  void SetMinFontSize(int value);
  // "[ff0000]red[-]" colour codes (on by default).
  void SetSupportColorCodes(bool value);

  LabelEffect Effect() const { return effect; }
  // Shadow: one copy offset by distance; Outline: four copies around the text.
  void SetEffect(LabelEffect value, Color color = Color(0, 0, 0, 0.5f), Vector2 distance = {2, -2});

  // Size of the laid-out text in reference pixels.
  Vector2 PrintedSize();
  // Lines as laid out at the current scale.
  int LineCount();

 protected:
  void OnPrepare(const UIFillContext& context) override;
  void OnFill(UIMesh& mesh, const UIFillContext& context) override;

 private:
  void Layout(float scale);
  void Invalidate() { MarkChanged(); }

  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 40;
  int minFontSize = 12;
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  LabelOverflow overflow = LabelOverflow::ShrinkContent;
  float lineSpacing = 0.0f;
  float characterSpacing = 0.0f;
  int maxLines = 0;
  bool colorCodes = true;
  LabelEffect effect = LabelEffect::None;
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{2, -2};
  TextLayout layout;
  float layoutScale = 1.0f;
};

}  // namespace platform
