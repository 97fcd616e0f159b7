// The look shop scene through the real binary: a promo code typed into its window pays once
// (also after a restart), the coins buy a look, put it on the board and buy a sheen level; the
// back key closes the window on top; the shop leads back to the mode lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

int PrefInt(const std::string& prefsFile, const std::string& key) {
  auto prefs = nlohmann::json::parse(ReadFile(prefsFile), nullptr, false);
  if (prefs.is_discarded() || !prefs.contains(key)) return -1;
  return prefs[key]["value"].get<int>();
}

const std::string kEnterCode =
    "tap-object PromoButton\n"
    "tap-object Input\n"
    "type SEQUINS2027\n"
    "tap-object Apply\n"
    "frames 5\n";

TEST(SceneLooksShop, APromoCodeTypedInTheWindowPaysOnceAndBuysALookWithItsSheen) {
  TempDir dir;
  auto first = RunGame("frames 20\n" + kEnterCode +
                           "expect-active \"Promo Window\" false\n"
                           "expect-pref shopcurrency 2000\n" + kEnterCode +
                           "expect-active Invalid true\n"
                           "expect-pref shopcurrency 2000\n"
                           "tap-object Close\n"
                           "tap-object Right\n"
                           "frames 3\n"
                           "tap-object Chip\n"
                           "tap-object text:Buy\n"
                           "frames 3\n"
                           "tap-object Wear\n"
                           "tap-object \"Category Sheen\"\n"
                           "frames 20\n"
                           "tap-object \"Level 0\"\n"
                           "expect-log \"categoryIndex: 0 | itemIndex: 0\"\n"
                           "tap-object text:Buy\n"
                           "frames 3\n"
                           "dump-prefs " + dir.File("first.json") + "\n",
                       dir.File("data"), {"--scene", "Shop"});
  ASSERT_EQ(first.status, 0) << first.output;
  const std::string prefs = dir.File("first.json");
  EXPECT_EQ(PrefInt(prefs, "PromoCode_SEQUINS2027"), 1);
  EXPECT_EQ(PrefInt(prefs, "lockitem_901"), 1);
  EXPECT_EQ(PrefInt(prefs, "SequinLook"), 1);
  EXPECT_EQ(PrefInt(prefs, "ShopItem901_Sheen_LVL"), 1);
  EXPECT_EQ(PrefInt(prefs, "shopcurrency"), 2000 - 1500 - 400);

  // After a restart the code is still spent; the way back leads to the mode lists, where the
  // board wears the look.
  auto second = RunGame("frames 20\n" + kEnterCode +
                            "expect-active Invalid true\n"
                            "expect-pref shopcurrency 100\n"
                            "key Escape\n"  // the back key closes the window first
                            "frames 3\n"
                            "expect-active \"Promo Window\" false\n"
                            "tap-object BackButton\n"
                            "frames 150\n"
                            "expect-active LooksShopButton true\n",
                        dir.File("data"), {"--scene", "Shop"});
  EXPECT_EQ(second.status, 0) << second.output;
}

}  // namespace
