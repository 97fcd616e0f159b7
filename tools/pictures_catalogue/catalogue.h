#pragma once
// The catalogue's data: which tiles are locked and how, the tile pictures that show a pair at a
// glance, and the JSON files the game reads (the catalogue list and the tile-picture objects).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "image.h"
#include "make_textures.h"
#include "scenes.h"

namespace pics {

// The lock of one catalogue slot, in the field names and values of the store's slot settings.
struct LockPlan {
  std::string typeLock = "Simple";    // "Simple" (video) or "Shop" (bought)
  std::string typeCurrency = "Coins"; // "Coins" or "Cristals"
  bool lockOnStart = false;           // false: the tile is free
  bool useChoice = false;             // a shop tile that also offers a video
  int levelNumber = 10;
  int price = 0;                      // shop tiles: the price ladder's value for the slot
  int videosToUnlock = 0;             // video tiles: how many videos open it
};

// The price ladder the store generates for shop slots; the defaults are the store's own.
struct PriceLadder {
  int startingIndex = 1;
  int videoRewardAmount = 2000;
  int freeRewardAmount = 500;
  std::vector<float> multipliers{1.0f, 1.25f, 1.25f, 2.0f, 3.0f, 4.0f, 5.0f};
  // price = (int)(m × k × (videoRewardAmount / 2)) + freeRewardAmount × (k − 1), with k the
  // category's starting index plus the number of shop slots before this one and m the slot's
  // multiplier (its position in the table; 1 past its end).
  int Price(int position, int shopOrdinal) const;
};

// Most tiles free; from the fifth on, one in six behind a video (every third of those needs
// three) and one in six for sale (every third of those for crystals).
std::vector<LockPlan> PlanLocks(size_t count, const PriceLadder& ladder);

// The tile of a pair: the first picture on the left, the second on the right, parted by a
// curved seam the way a stroke parts them on the board.
Image TilePicture(const Image& first, const Image& second, int width, int height);

struct CategoryOut {
  int index = 0;
  std::string name;         // "Hard", "Easy"
  std::string folder;       // "Pictures/Hard"
  std::string tileFolder;   // "SelectTextures/Hard"
  std::vector<PairDef> pairs;
  std::vector<LockPlan> locks;
};

nlohmann::ordered_json CatalogueJson(const std::vector<CategoryOut>& categories, const PriceLadder& ladder,
                                     const std::vector<TextureDef>& textures, const std::vector<MaskDef>& masks);
// The resource object "SelectTextures" + index: the tile pictures in slot order.
nlohmann::ordered_json TileSpritesJson(const CategoryOut& category);

}  // namespace pics
