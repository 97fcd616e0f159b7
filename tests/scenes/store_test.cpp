// The currency store in the scene "Main" through the real binary: coins earned by stroking count
// up on the play screen and are still there after a restart, the free chest pays, and the
// locked picture opens its dialog, unlocks after the stand-in rewarded video or sells for coins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/catalogue_slots.h"
#include "support/game_run.h"
#include "support/temp_dir.h"

using namespace testsupport;

namespace {

int PrefInt(const std::string& prefsFile, const std::string& key) {
  auto prefs = nlohmann::json::parse(ReadFile(prefsFile), nullptr, false);
  if (prefs.is_discarded() || !prefs.contains(key)) return -1;
  return prefs[key]["value"].get<int>();
}

// The text an interface widget of that name showed in a dump-ui file.
std::string WidgetText(const std::string& uiFile, const std::string& name) {
  auto ui = nlohmann::json::parse(ReadFile(uiFile), nullptr, false);
  if (ui.is_discarded()) return "";
  for (const auto& widget : ui)
    if (widget["name"] == name && widget["text"].is_string()) return widget["text"].get<std::string>();
  return "";
}

const std::string kToThePlayScreen =
    "frames 30\n"
    "tap-object text:Play\n"
    "frames 10\n"
    "tap-object LockItemSimple0\n"
    "frames 30\n";

TEST(SceneStore, StrokingPaysCoinsThatCountUpAndSurviveARestart) {
  TempDir dir;
  auto first = RunGame(kToThePlayScreen +
                           "expect-text CurrencyLabel 0\n"
                           "expect-text CrystalsLabel 70\n"
                           "drag 0 50% 20% 50% 80% 150\n"
                           "drag 0 40% 80% 40% 20% 150\n"
                           "frames 10\n"
                           "dump-prefs " + dir.File("first.json") + "\n"
                           "dump-ui " + dir.File("first-ui.json") + "\n",
                       dir.File("data"));
  ASSERT_EQ(first.status, 0) << first.output;
  // One coin per half second of stroking: five seconds of strokes.
  const int earned = PrefInt(dir.File("first.json"), "shopcurrency");
  EXPECT_GE(earned, 8);
  EXPECT_LE(earned, 11);
  EXPECT_EQ(WidgetText(dir.File("first-ui.json"), "CurrencyLabel"), std::to_string(earned));

  // After a restart the balance is back; the free chest (offered on the first run) pays 500,
  // which the play screen's label counts through in about a second.
  const std::string total = std::to_string(earned + 500);
  auto second = RunGame(
      "frames 30\n"
      "tap-object text:Play\n"
      "frames 10\n"
      "expect-text \"UI Root/Main/Header/FreeChest/Timer\" FREE!\n"
      "tap-object \"UI Root/Main/Header/FreeChest/Disc\"\n"
      "expect-pref shopcurrency " + total + "\n"
      "expect-text \"UI Root/Main/Header/FreeChest/Timer\" 60m:00s\n"
      "tap-object LockItemSimple0\n"
      "frames 6\n"
      "dump-ui " + dir.File("counting.json") + "\n"
      "seconds 1\n"
      "expect-text CurrencyLabel " + total + "\n",
      dir.File("data"));
  ASSERT_EQ(second.status, 0) << second.output;
  const std::string counting = WidgetText(dir.File("counting.json"), "CurrencyLabel");
  ASSERT_FALSE(counting.empty());
  EXPECT_GT(std::stoi(counting), earned);
  EXPECT_LT(std::stoi(counting), earned + 500);
}

// The hard list's first coin shop tile that also offers a video, as the shipped catalogue has it.
const CatalogueSlot& ChoiceSlot() {
  static const CatalogueSlot slot = FindHardSlot(SlotKind::SoldWithChoice);
  return slot;
}
std::string LockPref() { return "lockitem_" + std::to_string(ChoiceSlot().itemIndex); }

// The rewarded format is ready some seconds after the start (the back end's staggered start).
// Play is tapped before then: once the adverts are loaded it asks for an interstitial.
std::string ToTheLockedPicture() {
  return "frames 30\n"
         "tap-object text:Play\n"
         "seconds 10\n"
         "expect-log \"Rewarded ad loaded\"\n"
         "expect-pref " + LockPref() + " 0\n" + ScrollToTile(ChoiceSlot().position) +
         "tap-object " + ChoiceSlot().tile + "\n"
         "frames 2\n"
         "expect-active \"Shop Choice Lock Dialog\" true\n";
}

TEST(SceneStore, TheLockedPictureUnlocksAfterTheStandInVideo) {
  ASSERT_GE(ChoiceSlot().position, 0) << "the hard list has no tile sold with a video choice";
  TempDir dir;
  auto run = RunGame(ToTheLockedPicture() +
                         "tap-object \"text:Watch a video\"\n"
                         "frames 2\n"
                         "expect-active \"Simple Lock Dialog\" true\n"
                         "tap-object text:Watch\n"
                         "frames 30\n"
                         "ad watch\n"
                         "seconds 16\n"
                         "expect-log \"Rewarded ad dismissed\"\n"
                         "expect-pref " + LockPref() + " 1\n"
                         "expect-active \"Simple Lock Dialog\" false\n"
                         "expect-active \"Shop Choice Lock Dialog\" false\n"
                         "expect-no-pref shopcurrency\n"
                         // Unlocked, the picture plays.
                         "tap-object " + ChoiceSlot().tile + "\n"
                         "frames 10\n"
                         "expect-active CurrencyLabel true\n",
                     dir.File("data"));
  if (run.status == 3 && run.output.find("ad watch") != std::string::npos &&
      run.output.find("unknown command") != std::string::npos)
    GTEST_SKIP() << "this build's script has no `ad` command yet";
  ASSERT_EQ(run.status, 0) << run.output;

  // The unlock is kept: after a restart the picture plays at once.
  auto again = RunGame("frames 30\ntap-object text:Play\nframes 10\n" + ScrollToTile(ChoiceSlot().position) +
                           "tap-object " + ChoiceSlot().tile + "\nframes 10\n"
                           "expect-active CurrencyLabel true\nexpect-active \"Shop Choice Lock Dialog\" false\n",
                       dir.File("data"));
  EXPECT_EQ(again.status, 0) << again.output;
}

TEST(SceneStore, TheLockedPictureSellsForCoinsOnlyWhenThereAreEnough) {
  ASSERT_GE(ChoiceSlot().position, 0) << "the hard list has no tile sold with a video choice";
  const std::string price = std::to_string(ChoiceSlot().price);
  TempDir dir;
  auto run = RunGame("pref-set int shopcurrency " + std::to_string(ChoiceSlot().price + 50) + "\n"
                     "scene Main\n" +
                         ToTheLockedPicture() +
                         // The price the store generates for the slot, as the catalogue records it.
                         "tap-object \"UI Root/Shop Choice Lock Dialog/Panel/Buy\"\n"
                         "frames 2\n"
                         "expect-active \"Shop Choice Lock Dialog\" false\n"
                         "expect-active \"Shop Lock Dialog\" true\n"
                         "expect-text \"UI Root/Shop Lock Dialog/Panel/Price\" -" + price + "\n"
                         "tap-object text:Buy\n"
                         "frames 2\n"
                         "expect-pref shopcurrency 50\n"
                         "expect-pref " + LockPref() + " 1\n"
                         "expect-active \"Shop Lock Dialog\" false\n",
                     dir.File("data"));
  ASSERT_EQ(run.status, 0) << run.output;

  TempDir poor;
  auto refused = RunGame(ToTheLockedPicture() +
                             "tap-object \"UI Root/Shop Choice Lock Dialog/Panel/Buy\"\n"
                             "frames 2\n"
                             "expect-active \"No Money Dialog\" true\n"
                             "tap-object text:OK\n"
                             "frames 2\n"
                             "expect-active \"No Money Dialog\" false\n"
                             "expect-active \"Shop Choice Lock Dialog\" true\n"
                             "expect-pref " + LockPref() + " 0\n"
                             "expect-no-pref shopcurrency\n",
                         poor.File("data"));
  EXPECT_EQ(refused.status, 0) << refused.output;
}

}  // namespace
