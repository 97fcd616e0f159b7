/*
 * Builds the wheel's segments from the item list and registers each one's prize with the Roulette,
 * whose draw then works on that list. The order of items sets both the place on the wheel and the
 * order in which chances are summed.
 */
#include "rewards/roulette_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/math/quaternion.h"
#include "platform/store/random.h"
#include "rewards/roulette.h"
#include "rewards/roulette_prize.h"

namespace rewards {

void RouletteItem::SetRandomQuantuty() {
  // The draw is cut to a whole number before multiplying: with a multiplier of 10, a draw of 37.6
  // gives 370.
  quantity = randomMultiplier * static_cast<int>(platform::Random::Range(randomValues.x, randomValues.y));
}

void RouletteManager::Layout() {
  if (!segmentTemplate || !roulette || !wheel) {
    platform::Log::Error("RouletteManager: no segment template, wheel or roulette; the wheel has no prizes");
    return;
  }
  const int n = static_cast<int>(items.size());
  for (int i = 0; i < n; ++i) {
    RouletteItem& item = items[i];
    if (useRandomValues) {
      // Whole division: 8 items get 12 each, 96 in all, and PrizeFor gives draws 96 to 99 to the
      // first prize.
      item.chance = static_cast<int>(100 / n);
      item.SetRandomQuantuty();
    }
    float angle = static_cast<float>(i) / static_cast<float>(n) * 360.0f;
    // With 8 items, item 1 moves from 45 to 67.5 degrees.
    if (useHalfOffset) angle += 360.0f / static_cast<float>(n) * 0.5f;
    platform::GameObject* segment = platform::Instantiate(segmentTemplate.Get(), &wheel->transform);
    segment->transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Turned by the negative angle, so that the disc's turn by the positive angle cancels it.
    segment->transform.SetLocalRotation(platform::Quaternion::Euler({0.0f, 0.0f, -angle}));
    segment->name = "Prize" + std::to_string(i + 1);
    segment->SetActive(true);
    RoulettePrize* prize = segment->GetComponent<RoulettePrize>();
    if (!prize) {
      platform::Log::Error("RouletteManager: the segment template has no RoulettePrize");
      platform::Destroy(segment);
      continue;
    }
    prize->ItemInit(item.type, item.chance, angle, item.sprite, item.quantity);
    roulette->roulettePrizes.emplace_back(prize);
  }
}

}  // namespace rewards
