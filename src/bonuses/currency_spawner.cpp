/*
 * Runs one pickup at a time through waiting, showing and fading. While current is set, Update only
 * ages and animates it; once it is gone, through its lifetime or a tap, stroking time adds up in
 * timer until Spawn makes the next one. Spawn can also be called directly and replaces a pickup
 * still on show.
 */
#include "bonuses/currency_spawner.h"

#include <algorithm>
#include <cmath>

#include "board/sequins_controller.h"
#include "bonuses/spawning_currency.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/store/random.h"
#include "platform/ui/widget.h"

namespace bonuses {

using platform::GameObject;

GameObject* CurrencySpawner::Spawn() {
  timer = 0.0f;
  age = 0.0f;
  if (current) platform::Destroy(current.Get());
  if (!makePickup) return nullptr;
  bool crystal = platform::Random::Value() < crystalShare;
  auto type = crystal ? economy::TypeOfCurrency::Cristals : economy::TypeOfCurrency::Coins;
  GameObject* go = makePickup(type, crystal ? crystalAmount : coinAmount);
  if (!go) return nullptr;
  float x = area.x + platform::Random::Value() * area.width;
  float y = area.y + platform::Random::Value() * area.height;
  go->transform.SetLocalPosition({x, y, 0.0f});
  current = go;
  return go;
}

void CurrencySpawner::Update() {
  const float dt = platform::Time::deltaTime;
  if (current) {
    age += dt;
    // A gentle bob, and a fade over the last second.
    auto* widget = current->GetComponent<platform::Widget>();
    float wave = std::sin(age * 3.0f);
    current->transform.SetLocalScale({1.0f + 0.06f * wave, 1.0f + 0.06f * wave, 1.0f});
    // With a lifeTime of 8, alpha stays 1 up to age 7, is 0.6 at 7.4 and reaches 0 at 8.
    if (widget) widget->SetAlpha(std::clamp(lifeTime - age, 0.0f, 1.0f));
    if (age >= lifeTime) {
      platform::Destroy(current.Get());
      current = nullptr;
    }
    return;
  }
  // Free play: the pickups come while the player strokes the board.
  auto* sc = board::SequinsController::I.Get();
  // Lifting the fingers pauses the timer without clearing it.
  if (!sc || sc->fingers.empty()) return;
  timer += dt;
  if (timer >= interval) Spawn();
}

}  // namespace bonuses
