#pragma once
// The glass game's shop as the scene builds it, in a real engine over the economy fixture's
// preference file, clock and test ad back end, with a currency store and its dialogs. The glass
// game behind it is a recorder of what the shop asks of it.
#include <gtest/gtest.h>

#include <vector>

#include "economy/economy_fixture.h"
#include "economy/lock_item.h"
#include "minigames/glass/shop/aqua_select_item.h"
#include "minigames/glass/shop/aqua_shop.h"
#include "minigames/glass/shop/aqua_shop_game.h"
#include "minigames/glass/shop/aqua_tbi.h"
#include "platform/core/time.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/ui_sprite.h"
#include "scenes/glass_shop_scene.h"
#include "scenes/store_dialogs.h"

namespace glasstest {

using glass::Aqua_SelectItem;
using glass::Aqua_SelectItem_Type;
using glass::Aqua_Shop;

struct RecordingGame : glass::IAquaShopGame {
  std::vector<int> skins, drops, lines;
  bool running = true, draw = true;
  int level = 1;
  int hintsShown = 0;
  int rewardTripled = 0;
  bool winPanel = false;

  void SetGlassSkin(int index) override { skins.push_back(index); }
  void SetDropColors(int preset) override { drops.push_back(preset); }
  void SetLineColors(int preset) override { lines.push_back(preset); }
  int GlassSkinCount() const override { return 8; }
  int DropPresetCount() const override { return 8; }
  int LinePresetCount() const override { return 8; }
  bool IsAttemptRunning() const override { return running; }
  void SetAttemptRunning(bool value) override { running = value; }
  bool IsDrawEnabled() const override { return draw; }
  void SetDrawEnabled(bool value) override { draw = value; }
  int CurrentLevel() const override { return level; }
  void ShowHintForVideo() override { ++hintsShown; }
  bool CanIncreaseReward() const override { return winPanel && rewardTripled == 0; }
  void IncreaseReward_x3() override { ++rewardTripled; }
};

class GlassShopFixture : public economytest::EconomyFixture {
 public:
  void TearDown() override {
    glass::IAquaShopGame::current.Clear();
    platform::Time::Reset();
    EconomyFixture::TearDown();
  }

  // The shop, the store and their interface, then the first frame.
  void Build() {
    glass::IAquaShopGame::current.Set(&game);
    platform::GameObject* ui = platform::GameObject::Create("UI Root");
    ui->AddComponent<platform::UIRoot>();
    store = scenes::CreateCurrencyStore(&ui->transform, "Main", [](economy::RewardedVideoController& s) {
      s.noLockItems = true;
      s.lockItems.clear();
    });
    scene = scenes::BuildGlassShop(&ui->transform, &ui->transform);
    shop = scene.shop;
    Step();
  }

  Aqua_SelectItem* Item(Aqua_SelectItem_Type type, int index) const {
    const auto& items = shop->shopsInfos[static_cast<std::size_t>(type)].items;
    return static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)].Get() : nullptr;
  }
  static economy::LockItem* Lock(Aqua_SelectItem* item) {
    return item ? item->gameObject->GetComponentInChildren<economy::LockItem>(true) : nullptr;
  }
  int Current(Aqua_SelectItem_Type type) const {
    return shop->shopsInfos[static_cast<std::size_t>(type)].currentItemNum();
  }
  int Coins() const { return store->coins; }
  // A button of the game made a video item, as the scene makes the hint and reward buttons.
  static glass::Aqua_TBI* Video(const char* name, int itemIndex, glass::Aqua_TBI_Type type) {
    platform::GameObject* button = platform::GameObject::Create(name);
    button->AddComponent<platform::UISprite>()->SetSize({300.0f, 150.0f});
    return scenes::AttachVideoItem(button, itemIndex, type);
  }

  RecordingGame game;
  economy::RewardedVideoController* store = nullptr;
  scenes::GlassShopScene scene;
  Aqua_Shop* shop = nullptr;
};

}  // namespace glasstest
