#pragma once
// One category of the lock-item catalogue: its name, the base of its item indexes and price
// ladder, and its slots.
#include <string>
#include <vector>

#include "economy/list_item.h"

namespace economy {

struct ListOfList {
  std::string name;
  int startingIndex = 0;
  std::vector<ListItem> listItems;
};

}  // namespace economy
