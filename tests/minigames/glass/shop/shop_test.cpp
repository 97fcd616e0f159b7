// The glass game's shop: picks applied and kept, the paused attempt, the locks, the two videos.
#include <gtest/gtest.h>

#include "glass_shop_fixture.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_sprite.h"

namespace glasstest {
namespace {

using economy::TypeOfCurrency;
using platform::Prefs;

// Drives the shop through its buttons, items and store dialogs, and reads the outcome from the
// recorder, whose vectors list each applied index in order. Stored picks are applied while Build
// runs, so preferences and the player's level that a test wants seen at the start are set before
// it. A relaunch is played as Restart, a fresh recorder and a second Build; the vectors then hold
// only what the new start applied.
TEST_F(GlassShopFixture, GlassShopFreshInstallPicksTheFirstItemOfEveryPageAndOpensOnTheFirstPage) {
  Build();
  // Comparing the whole vector also proves that the start applies each page's pick once, not
  // merely that the last one was 0.
  EXPECT_EQ(game.skins, std::vector<int>{0});
  EXPECT_EQ(game.drops, std::vector<int>{0});
  EXPECT_EQ(game.lines, std::vector<int>{0});
  ASSERT_FALSE(scene.window->ActiveSelf());
  scene.shopButton->onClick.Invoke();
  EXPECT_TRUE(scene.window->ActiveSelf());
  EXPECT_TRUE(shop->shopsInfos[0].objectShop->ActiveSelf());
  EXPECT_FALSE(shop->shopsInfos[1].objectShop->ActiveSelf());
  EXPECT_TRUE(Item(Aqua_SelectItem_Type::GlassSkin, 0)->selectedObj->ActiveSelf());
  EXPECT_EQ(shop->shopsInfos.size(), 3u);
  for (const auto& info : shop->shopsInfos) EXPECT_GE(info.items.size(), 8u) << info.name;
}

TEST_F(GlassShopFixture, GlassShopPicksAreKeptAcrossARestartAndAppliedAtTheStart) {
  Build();
  shop->BtnOpenShop();
  // This leaves page 2 as the page shown last. The picks below go to pages 0 and 1 without showing
  // them, so the reopened shop must still come up on page 2.
  shop->OpenShop_ColorLine();
  Item(Aqua_SelectItem_Type::GlassSkin, 0)->SelectThis();  // free
  // SelectItem takes the index past the item's lock: skin 4 has not been bought here and is
  // applied all the same. A press goes through SelectThis instead.
  shop->SelectItem(Aqua_SelectItem_Type::GlassSkin, 4);
  shop->SelectItem(Aqua_SelectItem_Type::ColorDrop, 6);
  EXPECT_EQ(game.skins.back(), 4);
  EXPECT_EQ(game.drops.back(), 6);
  EXPECT_TRUE(Item(Aqua_SelectItem_Type::GlassSkin, 4)->selectedObj->ActiveSelf());
  EXPECT_FALSE(Item(Aqua_SelectItem_Type::GlassSkin, 0)->selectedObj->ActiveSelf());

  Restart();
  // The recorder is assigned in place, so its address, which Build hands to the shop again, stays
  // the same while its vectors become empty.
  game = RecordingGame{};
  Build();
  EXPECT_EQ(game.skins, std::vector<int>{4});
  EXPECT_EQ(game.drops, std::vector<int>{6});
  EXPECT_EQ(game.lines, std::vector<int>{0});
  EXPECT_TRUE(Item(Aqua_SelectItem_Type::GlassSkin, 4)->selectedObj->ActiveSelf());
  shop->BtnOpenShop();
  EXPECT_TRUE(shop->shopsInfos[2].objectShop->ActiveSelf()) << "opens on the page shown last";
}

TEST_F(GlassShopFixture, GlassShopStoredPickOutsideThePageFallsBackToTheFirstItem) {
  // Both ends of the range are tried: 57 lies past the last item and -3 before the first. The page
  // index 9 is likewise past the three pages.
  Prefs::SetInt("Aqua_Shop_GlassSkin_CurrentItemNum", 57);
  Prefs::SetInt("Aqua_Shop_ColorDrop_CurrentItemNum", -3);
  Prefs::SetInt(Aqua_Shop::kLastShopIndexKey, 9);
  Build();
  EXPECT_EQ(game.skins, std::vector<int>{0});
  EXPECT_EQ(game.drops, std::vector<int>{0});
  // The fallback is written back, not just used. The default of -1 tells a stored 0 from a missing
  // key.
  EXPECT_EQ(Prefs::GetInt("Aqua_Shop_GlassSkin_CurrentItemNum", -1), 0);
  shop->BtnOpenShop();
  EXPECT_TRUE(shop->shopsInfos[0].objectShop->ActiveSelf());
}

TEST_F(GlassShopFixture, GlassShopOpenStopsTimeAndTheAttemptAndClosingRestoresThem) {
  // The third case has the two flags differ, so a shop that kept one value for both would fail it.
  struct Case {
    const char* name;
    bool running, draw;
  } cases[] = {{"during an attempt", true, true}, {"after a win", false, false}, {"drawing only", false, true}};
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.running = c.running;
    game.draw = c.draw;
    shop->BtnOpenShop();
    EXPECT_EQ(platform::Time::timeScale, 0.0f);
    EXPECT_FALSE(game.running);
    EXPECT_FALSE(game.draw);
    // Both flags are already false here. If this call saved them again, closing in the first case
    // would leave the attempt stopped instead of running.
    shop->OpenShop_ColorDrop();  // a second open must not forget what to restore
    shop->OpenShop();
    scene.closeButton->onClick.Invoke();
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
    EXPECT_EQ(game.running, c.running);
    EXPECT_EQ(game.draw, c.draw);
    EXPECT_FALSE(scene.window->ActiveSelf());
  }
}

TEST_F(GlassShopFixture, GlassShopCoinLockedSkinIsBoughtThenChosen) {
  Build();
  shop->BtnOpenShop();
  Step();
  Aqua_SelectItem* skin = Item(Aqua_SelectItem_Type::GlassSkin, 1);
  economy::LockItem* lock = Lock(skin);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->price, 300);
  ASSERT_TRUE(lock->localShopUI);
  EXPECT_TRUE(lock->localShopUI->ActiveSelf()) << "the price overlay covers the item";

  // Not enough coins: the item stays locked.
  store->AddCurrency(100, TypeOfCurrency::Coins, -1);
  // 100 coins against a price of 300: saying yes must neither open the lock nor take the coins.
  lock->ShowLockDialog();
  store->ShopLockDialogYes();
  EXPECT_FALSE(lock->available);
  EXPECT_EQ(Coins(), 100);

  // The 100 coins are still there, so this makes 500, and the purchase at 300 leaves the 200
  // checked below.
  store->AddCurrency(400, TypeOfCurrency::Coins, -1);
  lock->ShowLockDialog();
  store->ShopLockDialogYes();
  EXPECT_TRUE(lock->available);
  EXPECT_EQ(Coins(), 200);
  EXPECT_FALSE(lock->localShopUI->ActiveSelf());
  skin->SelectThis();
  EXPECT_EQ(game.skins.back(), 1);

  // Bought for good.
  Restart();
  game = RecordingGame{};
  Build();
  shop->BtnOpenShop();
  Step();
  EXPECT_FALSE(Lock(Item(Aqua_SelectItem_Type::GlassSkin, 1))->localShopUI->ActiveSelf());
  // Skin 4 was never bought, so its overlay must still show. It proves that the missing overlay on
  // skin 1 comes from the purchase and not from overlays being absent after a restart.
  EXPECT_TRUE(Lock(Item(Aqua_SelectItem_Type::GlassSkin, 4))->localShopUI->ActiveSelf());
}

TEST_F(GlassShopFixture, GlassShopLevelLockedItemOpensAtItsLevel) {
  game.level = 4;
  Build();
  shop->BtnOpenShop();
  Step();
  Aqua_SelectItem* skin = Item(Aqua_SelectItem_Type::GlassSkin, 3);  // level 5
  ASSERT_EQ(skin->type, glass::Aqua_SelectItem_LockType::LevelReached);
  EXPECT_TRUE(skin->isLocked);
  EXPECT_TRUE(skin->levelLockUI->ActiveSelf());
  EXPECT_EQ(skin->spriteBall->GetColor(), skin->colorLocked);
  // The last recorded skin stays the 0 applied at the start, because the level is 4 and the item
  // wants 5.
  skin->SelectThis();
  EXPECT_EQ(game.skins.back(), 0) << "a level-locked item ignores presses";

  // Exactly the level the item asks for, so reaching it is enough and passing it is not required.
  game.level = 5;
  shop->CloseShop();
  shop->BtnOpenShop();  // the page shows again: its items look again
  EXPECT_FALSE(skin->isLocked);
  EXPECT_FALSE(skin->levelLockUI->ActiveSelf());
  EXPECT_EQ(skin->spriteBall->GetColor(), skin->colorUnlocked);
  skin->SelectThis();
  EXPECT_EQ(game.skins.back(), 3);
}

TEST_F(GlassShopFixture, GlassShopHintVideoShowsTheHintOnceAndThenWaits) {
  Build();
  glass::Aqua_TBI* hint = Video("HintButton", scene.data.hintVideoItem, glass::Aqua_TBI_Type::Hint);
  Step();
  ASSERT_TRUE(hint->available) << "free on the first run";
  hint->OnClick();
  // One video pays one hint however often the button was pressed while it was pending.
  hint->OnClick();  // pressed again before the video pays
  ads->Watch();
  EXPECT_EQ(game.hintsShown, 1);
  EXPECT_FALSE(hint->available);

  // Waiting: a press asks for no video.
  const int videos = ads->rewardedShown;
  hint->OnClick();
  EXPECT_EQ(ads->rewardedShown, videos);

  // A video closed early shows nothing.
  platform::Clock::Set(platform::Clock::Now().AddSeconds(3601.0));
  // The clock has moved 3601 seconds on, which ends the wait; the step gives the item a frame to
  // notice.
  Step();
  ASSERT_TRUE(hint->available);
  hint->OnClick();
  ads->CloseEarly();
  EXPECT_EQ(game.hintsShown, 1);
}

TEST_F(GlassShopFixture, GlassShopTripleRewardIsPaidOncePerWin) {
  Build();
  glass::Aqua_TBI* item = Video("IncreaseRewardButton", scene.data.rewardVideoItem, glass::Aqua_TBI_Type::IncreaseReward);
  Step();
  ASSERT_TRUE(item->available);
  // The recorder's CanIncreaseReward needs the win panel up and no reward tripled yet, so without
  // this line the first video would have nothing to pay for.
  game.winPanel = true;
  item->OnClick();
  item->OnClick();
  ads->Watch();
  EXPECT_EQ(game.rewardTripled, 1);

  // Not offered while it waits.
  Step();
  EXPECT_FALSE(item->gameObject->ActiveSelf());
  // The item hides its own object during the wait, so showing it again lasts only until it has had
  // a frame to look.
  item->gameObject->SetActive(true);  // the next win panel shows it again
  Step();
  EXPECT_FALSE(item->gameObject->ActiveSelf());

  // A second video for the same win (the wait over) pays nothing more.
  platform::Clock::Set(platform::Clock::Now().AddSeconds(3601.0));
  item->gameObject->SetActive(true);
  Step();
  ASSERT_TRUE(item->gameObject->ActiveSelf());
  // IncreaseReward_x3 in the recorder counts calls without checking anything. A count still at 1
  // therefore means that it was not called for this second video.
  item->OnClick();
  ads->Watch();
  EXPECT_EQ(game.rewardTripled, 1);
}

}  // namespace
}  // namespace glasstest
