#pragma once
// One tile of the picture grid as the catalogue keeps it: the tile's lock item (its lock values
// come from the store's catalogue entry it shows) and its Item (the pictures it plays).
#include "platform/core/ref.h"

namespace economy {
class LockItem;
}

namespace shell {

class Item;

struct SelectItem {
  platform::Ref<economy::LockItem> lockItem;
  platform::Ref<Item> settingsItem;
};

}  // namespace shell
