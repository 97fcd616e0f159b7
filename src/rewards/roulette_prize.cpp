/*
 * Fills a wheel segment with its prize and shows the amount and picture on the segment's widgets.
 */
#include "rewards/roulette_prize.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"

namespace rewards {

void RoulettePrize::ItemInit(RewardManager::RewardType prizeType, int prizeChance, float prizeAngle,
                             std::shared_ptr<platform::Sprite> prizeSprite, int quantity) {
  type = prizeType;
  chance = prizeChance;
  angle = prizeAngle;
  sprite = std::move(prizeSprite);
  num = quantity;
  if (text) text->SetText(std::to_string(num));
  // Without a sprite the portrait keeps the picture it had.
  if (portrait && sprite) portrait->SetSprite(sprite);
}

// Points a cloned segment at its own widgets; otherwise ItemInit would write to the template's.
void RoulettePrize::OnCloned(const platform::CloneMap& map) {
  portrait = map.Remap(portrait);
  text = map.Remap(text);
}

}  // namespace rewards
