#pragma once
// Puts currency pickups over the board during free play: while its screen is shown and the
// player strokes, one pickup appears every `interval` seconds of stroking at a random place of
// `area`, bobs there and fades out after `lifeTime` seconds unless it is tapped. A share of them
// are crystals.
#include <functional>

#include "economy/currency_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/rect.h"

namespace platform {
class GameObject;
}

namespace bonuses {

class CurrencySpawner : public platform::Component {
 public:
  float interval = 12.0f;      // seconds of stroking between pickups
  float lifeTime = 8.0f;       // seconds a pickup stays
  float crystalShare = 0.2f;   // of the pickups
  int coinAmount = 5, crystalAmount = 1;
  platform::Rect area{-380.0f, -520.0f, 760.0f, 1040.0f};  // where pickups appear, parent space
  // Builds the pickup's object under this object: a coin or a crystal with a button.
  std::function<platform::GameObject*(economy::TypeOfCurrency type, int amount)> makePickup;

  float timer = 0.0f;
  platform::Ref<platform::GameObject> current;

  // Puts a pickup now (the timer starts again).
  platform::GameObject* Spawn();

 protected:
  void Update() override;

 private:
  float age = 0.0f;
};

}  // namespace bonuses
