#pragma once
// One slot of a lock-item catalogue category: the lock settings the picture grid gives the
// tile's lock item, and the index and price the store assigns.
#include "economy/currency_types.h"
#include "platform/core/ref.h"

namespace economy {

class LockItem;

struct ListItem {
  TypeOfLock typeLock = TypeOfLock::Simple;
  TypeOfCurrency typeCurrency = TypeOfCurrency::Coins;
  bool lockOnStart = false;  // the slot is lockable at all
  bool useChoice = false;    // offer video or purchase
  int levelNumber = 10;
  float multiplier = 1.0f;   // price multiplier, filled from the store's multiplier table
  int price = 100;           // overwritten when prices are generated
  bool useMultiplier = true; // filled as the inverse of the store's dontUseMultipliers
  int itemIndex = 0;         // persistent index, assigned by the store
  platform::Ref<LockItem> lockItem;  // the tile currently showing this slot
};

}  // namespace economy
