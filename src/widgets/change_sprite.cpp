/*
 * Puts a sprite on a linked widget, either the next of a list on request or a fixed one at start.
 */
#include "widgets/change_sprite.h"

#include "platform/core/log.h"
#include "platform/ui/ui_sprite.h"

namespace widgets {

void ChangeSprite::Change() {
  if (sprites.empty()) return;
  // With three sprites the counter runs 0, 1, 2, 0, so the first Change shows sprites[1].
  counter = counter + 1 >= static_cast<int>(sprites.size()) ? 0 : counter + 1;
  if (btn) btn->SetSprite(sprites[counter]);
}

void ChangeMarketSprite::Start() {
  if (sprites.size() < 2) {
    platform::Log::Warning("ChangeMarketSprite: no store badge for this platform");
    return;
  }
  if (spriteRend) spriteRend->SetSprite(sprites[1]);
}

}  // namespace widgets
