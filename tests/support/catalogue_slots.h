#pragma once
// The hard list of the scene "Main" as the shipped catalogue and lock data describe it, for
// end-to-end tests that pick a tile by what it is (free, sold, sold with a video choice) and
// scroll the lists to it, whatever order the content tool gave the pictures.
#include <string>

namespace testsupport {

struct CatalogueSlot {
  int position = -1;          // -1: no slot of that kind
  std::string tile;           // the tile object's name
  int itemIndex = 0;          // the lock item's index ("lockitem_" + index)
  bool useChoice = false;     // a shop lock that also offers a video
  int price = 0;              // a shop lock's price on the store's generated ladder
  std::string first, second;  // picture resource paths
};

enum class SlotKind {
  Free,          // not locked at the start
  SoldForCoins,  // a coin shop lock
  SoldWithChoice,  // a coin shop lock that also offers a video
};

// The first hard-list slot of that kind.
CatalogueSlot FindHardSlot(SlotKind kind);

// Script lines that scroll the lists so that tile `position` sits in the viewport's second row:
// each drag moves the list one row (430 screen pixels at the default window) and holds still
// before letting go, so no momentum carries it on.
std::string ScrollToTile(int position);

}  // namespace testsupport
