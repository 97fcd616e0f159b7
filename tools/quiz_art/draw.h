#pragma once
// The quiz's painters: one square picture per answer (emoji on a backdrop, a national flag, a
// currency coin, an invented badge), and the lock sign of the level grid.
#include "content.h"
#include "emoji_font.h"
#include "paint.h"
#include "text.h"

namespace quizart {

struct Fonts {
  pics::EmojiFont emoji;
  TextFont text;
};

// False when the recipe, sign or glyph it needs is missing (reported on stderr).
bool DrawPicture(pics::Canvas& canvas, Fonts& fonts, const Category& category, const Entry& entry, int index);
void DrawLock(pics::Canvas& canvas);

}  // namespace quizart
