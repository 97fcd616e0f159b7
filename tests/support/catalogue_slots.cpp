/*
 * Finds a tile of a wanted kind by walking the lock data and the picture catalogue in step,
 * pairing entries by position. A file that can't be parsed, a missing category or no match gives
 * the default slot with position -1. The position found can be passed to ScrollToTile, which
 * writes the drags that bring the tile into view.
 */
#include "support/catalogue_slots.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace testsupport {

namespace {

// Parses without exceptions: a missing or malformed file yields a discarded value, which the
// caller must test for.
nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// Absent keys count as unlocked, "Simple" and "Coins". The kinds overlap: a slot with a video
// choice also matches SoldForCoins.
bool Matches(const nlohmann::json& s, SlotKind kind) {
  const bool locked = s.value("lockOnStart", false);
  const bool coinShop = locked && s.value("typeLock", "Simple") == "Shop" && s.value("typeCurrency", "Coins") == "Coins";
  switch (kind) {
    case SlotKind::Free: return !locked;
    case SlotKind::SoldForCoins: return coinShop;
    case SlotKind::SoldWithChoice: return coinShop && s.value("useChoice", false);
  }
  return false;
}

}  // namespace

CatalogueSlot FindHardSlot(SlotKind kind) {
  const std::string assets = PAILLETTE_ASSETS_DIR;
  CatalogueSlot slot;
  nlohmann::json locks = ReadJson(assets + "/Data/lock_items.json");
  nlohmann::json names = ReadJson(assets + "/Data/catalogue.json");
  if (locks.is_discarded() || names.is_discarded()) return slot;
  const auto& category = locks["categories"][0];
  nlohmann::json pictures;
  // The picture category is found by its index field, not its place, whereas the lock category is
  // simply the first entry.
  for (const auto& c : names["categories"])
    if (c.value("index", -1) == 0) pictures = c;
  if (!pictures.is_object()) return slot;
  const auto& slots = category["slots"];
  for (std::size_t p = 0; p < slots.size() && p < pictures["pairs"].size(); ++p) {
    const auto& s = slots[p];
    if (!Matches(s, kind)) continue;
    slot.position = static_cast<int>(p);
    // A slot at position 7 with typeLock "Shop" gives "LockItemShop7".
    slot.tile = "LockItem" + s.value("typeLock", std::string("Simple")) + std::to_string(p);
    slot.itemIndex = category.value("startingIndex", 0) + static_cast<int>(p);
    slot.useChoice = s.value("useChoice", false);
    slot.price = pictures["pairs"][p]["lock"].value("price", 0);
    std::string folder = pictures.value("folder", "");
    slot.first = folder + "/" + pictures["pairs"][p].value("firstSide", "");
    slot.second = folder + "/" + pictures["pairs"][p].value("secondSide", "");
    break;
  }
  return slot;
}

std::string ScrollToTile(int position) {
  std::string script;
  // Tiles lie two to a row, so position / 2 is the row. Rows 0 and 1 need no drag and give an
  // empty script; position 7 is in row 3 and takes two drags.
  for (int row = 2; row <= position / 2; ++row) {
    script += "down 0 270 250\n";
    for (int y = 270; y <= 680; y += 20) {
      script += "move 0 270 ";
      script += std::to_string(y);
      script += '\n';
    }
    script += "frames 12\nup 0 270 680\nframes 20\n";
  }
  return script;
}

}  // namespace testsupport
