/*
 * Decides which catalogue slots are locked, paints the two-in-one tile pictures and builds the
 * JSON the game reads. The lock plan depends on slot position alone and takes shop prices from the
 * price ladder. Its result reaches the catalogue writer through each category's lock list, which
 * is matched to the pair list by index. The two JSON builders name the tile object and its sprite
 * paths independently, so a change to either naming scheme must be made in both.
 */
#include "catalogue.h"

#include <cmath>

namespace pics {

// With the default ladder, a slot past the table with one shop slot before it has k = 2 and costs
// 1 × 2 × 1000 + 500 = 2500. The halving is integer division, so an odd video reward loses its
// remainder.
int PriceLadder::Price(int position, int shopOrdinal) const {
  int k = startingIndex + shopOrdinal;
  float m = position >= 0 && static_cast<size_t>(position) < multipliers.size() ? multipliers[static_cast<size_t>(position)] : 1.0f;
  int h = videoRewardAmount / 2;
  float raw = m * static_cast<float>(k) * static_cast<float>(h);
  return static_cast<int>(raw) + freeRewardAmount * (k - 1);
}

std::vector<LockPlan> PlanLocks(size_t count, const PriceLadder& ladder) {
  std::vector<LockPlan> out(count);
  int shops = 0, videos = 0;
  for (size_t p = 0; p < count; ++p) {
    LockPlan& lock = out[p];
    if (p < 4) continue;
    // The first four slots stay free, then a cycle of six repeats: videos fall on positions 6, 12,
    // 18 and shop slots on 9, 15, 21.
    size_t m = (p - 4) % 6;
    if (m == 2) {
      lock.typeLock = "Simple";
      lock.lockOnStart = true;
      // The counter is read before it is raised, so the third video slot (position 18) is the
      // first to need three videos.
      lock.videosToUnlock = videos % 3 == 2 ? 3 : 1;
      ++videos;
    } else if (m == 5) {
      lock.typeLock = "Shop";
      lock.lockOnStart = true;
      lock.typeCurrency = "Coins";  // crystals are too scarce in this list to price a picture
      lock.useChoice = shops % 3 == 1;
      lock.price = ladder.Price(static_cast<int>(p), shops);
      ++shops;
    }
  }
  return out;
}

// Both pictures are resampled to the tile's size first, so one x, y addresses the same spot in
// each and the blend needs no further scaling.
Image TilePicture(const Image& first, const Image& second, int width, int height) {
  Image a = first.Resampled(0, 0, static_cast<float>(first.Width()), static_cast<float>(first.Height()), width, height);
  Image b = second.Resampled(0, 0, static_cast<float>(second.Width()), static_cast<float>(second.Height()), width, height);
  Image out(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float line = std::max(1.5f, w * 0.012f);
  for (int y = 0; y < height; ++y) {
    float fy = (static_cast<float>(y) + 0.5f) / h;
    // The seam leans like a stroke from the lower left to the upper right, with a gentle wave.
    float seam = w * (0.62f - 0.24f * fy + 0.035f * std::sin(fy * 9.0f));
    for (int x = 0; x < width; ++x) {
      float d = static_cast<float>(x) + 0.5f - seam;  // > 0 on the second picture's side
      // Blends over one pixel around the seam: half a pixel to its left gives 0, on it 0.5, half a
      // pixel to its right 1, which keeps the edge from looking jagged.
      float t = Clamp01(0.5f + d);
      const float* pa = a.At(x, y);
      const float* pb = b.At(x, y);
      float* po = out.At(x, y);
      for (int c = 0; c < 4; ++c) po[c] = pa[c] + (pb[c] - pa[c]) * t;
      // A soft shadow on the second side, then the white seam line over both.
      float shadow = d > 0 ? 0.28f * std::exp(-d / (line * 2.5f)) : 0.0f;
      for (int c = 0; c < 3; ++c) po[c] *= 1.0f - shadow;
      // Full white near the seam, fading over the last pixel on each side. Alpha is left out here
      // and in the shadow, so the tile keeps the blended pictures' transparency.
      float cover = Clamp01(line * 0.5f + 0.5f - std::fabs(d));
      for (int c = 0; c < 3; ++c) po[c] = po[c] + (1.0f - po[c]) * cover;
    }
  }
  return out;
}

namespace {

nlohmann::ordered_json Title(const std::string& en, const std::string& ru) {
  nlohmann::ordered_json t;
  t["en"] = en;
  t["ru"] = ru;
  return t;
}

}  // namespace

nlohmann::ordered_json CatalogueJson(const std::vector<CategoryOut>& categories, const PriceLadder& ladder,
                                     const std::vector<TextureDef>& textures, const std::vector<MaskDef>& masks) {
  nlohmann::ordered_json doc;
  doc["version"] = 1;
  doc["pictureSize"] = {kPictureWidth, kPictureHeight};
  nlohmann::ordered_json lad;
  lad["startingIndex"] = ladder.startingIndex;
  lad["videoRewardAmount"] = ladder.videoRewardAmount;
  lad["freeRewardAmount"] = ladder.freeRewardAmount;
  lad["itemsRewardMultiplier"] = ladder.multipliers;
  doc["priceLadder"] = lad;
  nlohmann::ordered_json cats = nlohmann::ordered_json::array();
  for (const CategoryOut& cat : categories) {
    nlohmann::ordered_json c;
    c["index"] = cat.index;
    c["name"] = cat.name;
    c["folder"] = cat.folder;
    c["tileSprites"] = "SelectTextures" + std::to_string(cat.index);
    c["startingIndex"] = ladder.startingIndex;
    nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
    for (size_t i = 0; i < cat.pairs.size(); ++i) {
      const PairDef& p = cat.pairs[i];
      // Needs at least as many locks as pairs, since the index isn't checked.
      const LockPlan& l = cat.locks[i];
      nlohmann::ordered_json e;
      e["id"] = p.id;
      e["firstSide"] = p.id + "_1";
      e["secondSide"] = p.id + "_2";
      e["tile"] = cat.tileFolder + "/" + p.id;
      e["title"] = Title(p.en, p.ru);
      nlohmann::ordered_json lock;
      lock["typeLock"] = l.typeLock;
      lock["typeCurrency"] = l.typeCurrency;
      lock["lockOnStart"] = l.lockOnStart;
      lock["useChoice"] = l.useChoice;
      lock["levelNumber"] = l.levelNumber;
      lock["price"] = l.price;
      e["lock"] = lock;
      e["videosToUnlock"] = l.videosToUnlock;
      pairs.push_back(e);
    }
    c["pairs"] = pairs;
    cats.push_back(c);
  }
  doc["categories"] = cats;

  nlohmann::ordered_json make;
  make["folder"] = "Color";
  make["default"] = "default";
  nlohmann::ordered_json tex = nlohmann::ordered_json::array();
  for (const TextureDef& t : textures) {
    nlohmann::ordered_json e;
    e["name"] = t.name;
    e["button"] = "ColorButtons/" + t.name;
    e["title"] = Title(t.en, t.ru);
    tex.push_back(e);
  }
  make["textures"] = tex;
  doc["make"] = make;

  nlohmann::ordered_json ms = nlohmann::ordered_json::array();
  for (const MaskDef& m : masks) {
    std::string base = "Masks/Mask0" + std::to_string(m.number);
    nlohmann::ordered_json e;
    e["number"] = m.number;
    e["mask"] = base;
    e["mask2"] = base + "_1";
    e["shadow"] = base + "_shadow";
    e["button"] = "MaskButtons/Mask0" + std::to_string(m.number);
    e["title"] = Title(m.en, m.ru);
    ms.push_back(e);
  }
  doc["masks"] = ms;
  return doc;
}

nlohmann::ordered_json TileSpritesJson(const CategoryOut& category) {
  nlohmann::ordered_json sprites = nlohmann::ordered_json::array();
  for (const PairDef& p : category.pairs) sprites.push_back(category.tileFolder + "/" + p.id);
  nlohmann::ordered_json component;
  component["type"] = "SelectSpritesHelper";
  component["itemsSprites"] = sprites;
  nlohmann::ordered_json root;
  root["name"] = "SelectTextures" + std::to_string(category.index);
  // The explicit array call keeps the single component wrapped in a list.
  root["components"] = nlohmann::ordered_json::array({component});
  nlohmann::ordered_json doc;
  doc["version"] = 1;
  doc["root"] = root;
  return doc;
}

}  // namespace pics
