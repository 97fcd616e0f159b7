#pragma once
// The glass game shop's configured content, kept in assets/Data/glass_shop.json (drawn by
// tools/glass_art): the three pages in page order, each item's picture and lock, and the colour
// presets of the two colour pages. A lock is "none", "coins" or "crystals" with a "price",
// "video", or "level" with the "level" to reach; the first three are lock items of the economy
// kept under "lockitem_" + the item's "lockItem". A bad item is left out with a log line naming
// the file and the key; the rest loads.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace glass {

enum class Aqua_SelectItem_Type { GlassSkin = 0, ColorDrop = 1, ColorLine = 2 };
inline constexpr int kShopPageCount = 3;
// The type's name as item names spell it ("GlassSkin", ...).
const char* TypeName(Aqua_SelectItem_Type type);

enum class ShopLockKind { None, Coins, Crystals, Video, Level };

struct GlassShopItemData {
  std::string name;
  std::string picture;  // sprite path
  ShopLockKind lock = ShopLockKind::None;
  int price = 0;      // coins or crystals
  int level = 0;      // the level to reach
  int lockItem = -1;  // the lock item's index, for coins, crystals and video
  std::vector<platform::Color> colors;  // colour pages: the preset (1 to 5 colours)
};

struct GlassShopPageData {
  std::string name;  // part of the page's storage key
  Aqua_SelectItem_Type type = Aqua_SelectItem_Type::GlassSkin;
  std::string icon;
  std::vector<GlassShopItemData> items;
};

struct GlassShopData {
  static constexpr const char* kPath = "Data/glass_shop";
  static constexpr int kMaxPresetColors = 5;

  std::vector<GlassShopPageData> pages;  // one per Aqua_SelectItem_Type, in its order
  int hintVideoItem = 60;    // "timebaseditem_" index of the hint video button
  int rewardVideoItem = 61;  // and of the triple-reward button

  // Missing or unreadable: no pages, and an error line.
  static GlassShopData Load(std::string_view path = kPath);
  const GlassShopPageData* Page(Aqua_SelectItem_Type type) const;
  // The colour presets of a colour page, in item order.
  std::vector<std::vector<platform::Color>> Presets(Aqua_SelectItem_Type type) const;
};

}  // namespace glass
