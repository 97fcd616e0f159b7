#pragma once
// The sequin-look shop as the scenes share it: its shop core (the five looks with their Sheen
// and Cloth upgrades), the texts of its screens, and in "Main" the look the board wears and the
// button on the mode lists that opens the shop's scene.
#include <string>
#include <vector>

#include "scenes/scene_kit.h"

namespace economy {
class LockItem;
class ShopCore;
}  // namespace economy
namespace shell {
class Game;
}

namespace scenes {

inline constexpr const char* kShopSceneName = "Shop";

// A screen text of the localization table (the table is built first if need be).
std::string LooksText(const char* key);

// looks[i] is the lock item of look i, or null for a look without one (the first is free).
economy::ShopCore* CreateLooksShopCore(const std::vector<economy::LockItem*>& looks);

// In "Main": the shop core and the look on the board, and the shop button over the lists.
void AddLooksShop(shell::Game& game, platform::Transform* root, const kit::Art& art);

}  // namespace scenes
