/*
 * Turns the shop's JSON into pages of checked items. Load walks the pages in type order and passes
 * each entry to ReadItem, which fills one item or rejects it; Load then drops rejected items and
 * repeated lock indexes and keeps the rest. A dropped item leaves no gap, so the items after it
 * move up one position. Page and Presets read the result afterwards, and Presets follows the same
 * item order, so preset i belongs to item i.
 */
#include "minigames/glass/shop/glass_shop_data.h"

#include <set>

#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"

namespace glass {

using platform::DataReader;
using platform::Log;

const char* TypeName(Aqua_SelectItem_Type type) {
  switch (type) {
    case Aqua_SelectItem_Type::GlassSkin: return "GlassSkin";
    case Aqua_SelectItem_Type::ColorDrop: return "ColorDrop";
    case Aqua_SelectItem_Type::ColorLine: return "ColorLine";
  }
  return "GlassSkin";
}

namespace {

// Stops at the first problem and may leave item half filled, so the caller must discard it when
// the result is false.
bool ReadItem(const DataReader& entry, bool colourPage, GlassShopItemData& item) {
  const std::string where = entry.File() + ": " + entry.Key();
  entry.Read("name", item.name);
  if (!entry.Read("picture", item.picture, true)) return false;
  DataReader lock = entry.Child("lock");
  const std::string kind = lock.Get("kind", "none");
  if (kind == "none") {
    item.lock = ShopLockKind::None;
  } else if (kind == "coins" || kind == "crystals") {
    item.lock = kind == "coins" ? ShopLockKind::Coins : ShopLockKind::Crystals;
    if (!lock.Read("price", item.price, true)) return false;
    if (item.price <= 0) {
      Log::Error(where + ".lock.price: must be above 0");
      return false;
    }
  } else if (kind == "video") {
    item.lock = ShopLockKind::Video;
  } else if (kind == "level") {
    item.lock = ShopLockKind::Level;
    if (!lock.Read("level", item.level, true)) return false;
  } else {
    Log::Error(where + ".lock.kind: unknown lock \"" + kind + "\"");
    return false;
  }
  // The other two kinds keep lockItem at -1, which Load's check for repeats skips.
  if (item.lock == ShopLockKind::Coins || item.lock == ShopLockKind::Crystals || item.lock == ShopLockKind::Video) {
    if (!entry.Read("lockItem", item.lockItem, true)) return false;
    if (item.lockItem < 0) {
      Log::Error(where + ".lockItem: must not be negative");
      return false;
    }
  }
  if (colourPage) {
    DataReader colours = entry.Child("colors");
    for (std::size_t c = 0; c < colours.Size(); ++c) {
      platform::Color colour;
      if (!colours.Element(c).ReadValue(colour)) return false;
      item.colors.push_back(colour);
    }
    if (item.colors.empty() || item.colors.size() > static_cast<std::size_t>(GlassShopData::kMaxPresetColors)) {
      Log::Error(where + ".colors: expected 1 to 5 colours");
      return false;
    }
  }
  return true;
}

}  // namespace

GlassShopData GlassShopData::Load(std::string_view path) {
  GlassShopData out;
  auto data = platform::Resources::Load<platform::JsonData>(path);
  if (!data) {
    Log::Error("Aqua_Shop: shop data \"" + std::string(path) + "\" is missing");
    return out;
  }
  DataReader root(*data);
  // Returning here leaves pages empty and the two video indexes at their defaults, 60 and 61.
  if (!root.CheckVersion(1)) return out;
  root.Read("hintVideoItem", out.hintVideoItem);
  root.Read("rewardVideoItem", out.rewardVideoItem);
  DataReader pages = root.Child("pages");
  // Shared by the three pages: lock item 4 on the first page also blocks 4 on the third.
  std::set<int> lockItems;
  for (int p = 0; p < kShopPageCount; ++p) {
    const auto type = static_cast<Aqua_SelectItem_Type>(p);
    GlassShopPageData page;
    page.type = type;
    // Set before the entry is read, so a missing page still has a name for its storage key.
    page.name = TypeName(type);
    DataReader entry = pages.Element(static_cast<std::size_t>(p));
    if (entry.IsNull()) {
      Log::Error(data->file + ": pages[" + std::to_string(p) + "]: missing; the page is empty");
    } else {
      entry.Read("name", page.name);
      entry.Read("icon", page.icon);
      DataReader items = entry.Child("items");
      for (std::size_t i = 0; i < items.Size(); ++i) {
        GlassShopItemData item;
        // An item rejected here has not claimed its lock index, so a later item may still use it.
        if (!ReadItem(items.Element(i), type != Aqua_SelectItem_Type::GlassSkin, item)) {
          Log::Error(items.Element(i).File() + ": " + items.Element(i).Key() + ": item left out");
          continue;
        }
        // Two items on one lock item would open together.
        if (item.lockItem >= 0 && !lockItems.insert(item.lockItem).second) {
          Log::Error(items.Element(i).File() + ": " + items.Element(i).Key() + ".lockItem: " +
                     std::to_string(item.lockItem) + " is used twice; item left out");
          continue;
        }
        page.items.push_back(std::move(item));
      }
    }
    // Pushed even when empty, so a page's position in the list equals its type.
    out.pages.push_back(std::move(page));
  }
  return out;
}

// The pointer goes into pages and is valid only while that list is unchanged.
const GlassShopPageData* GlassShopData::Page(Aqua_SelectItem_Type type) const {
  for (const auto& page : pages)
    if (page.type == type) return &page;
  return nullptr;
}

// ReadItem reads no colours for glass skins, so their page gives one empty preset per item; a
// missing page gives an empty list.
std::vector<std::vector<platform::Color>> GlassShopData::Presets(Aqua_SelectItem_Type type) const {
  std::vector<std::vector<platform::Color>> out;
  if (const GlassShopPageData* page = Page(type))
    for (const auto& item : page->items) out.push_back(item.colors);
  return out;
}

}  // namespace glass
