#pragma once
// The pieces of a catalogue test around the scene: a recorder for achievements, the
// preference file and data folder in a temporary folder, and catalogue slots of each kind.
#include <gtest/gtest.h>

#include <map>

#include "economy/achievement_progress.h"
#include "economy/list_item.h"
#include "platform/store/data_folder.h"
#include "platform/store/prefs.h"
#include "support/temp_dir.h"

namespace shelltest {

using economy::ListItem;
using economy::TypeOfCurrency;
using economy::TypeOfLock;

struct AchievementLog : economy::IAchievementProgress {
  std::map<economy::TypeAchive, int> added;
  void AddLevel(economy::TypeAchive type, int value) override { added[type] += value; }
  void AddLevel(economy::TypeAchive type, float value) override { added[type] += static_cast<int>(value); }
  void SetLevel(economy::TypeAchive type, int value) override { added[type] = value; }
};

// The preference file and data folder, opened before the shell reads them on its first frame.
struct GameFiles {
  GameFiles() {
    platform::DataFolder::SetRoot(dir.Path() / "data");
    EXPECT_TRUE(platform::Prefs::Open(dir.Path() / "prefs.sqlite"));
  }
  ~GameFiles() {
    platform::Prefs::Close();
    platform::DataFolder::SetRoot({});
  }
  testsupport::TempDir dir;
};

// A free slot, a video-locked one and one sold for coins.
inline ListItem Free() { return ListItem{}; }
inline ListItem Video() {
  ListItem e;
  e.lockOnStart = true;
  e.levelNumber = 4;
  return e;
}
inline ListItem Sold(int price, TypeOfCurrency currency = TypeOfCurrency::Coins) {
  ListItem e;
  e.typeLock = TypeOfLock::Shop;
  e.typeCurrency = currency;
  e.lockOnStart = true;
  e.useChoice = true;
  e.price = price;
  return e;
}

}  // namespace shelltest
