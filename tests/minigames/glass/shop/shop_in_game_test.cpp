// The shop inside the real glass scene: a pick reaches the glasses and survives a restart, the
// attempt and its physics stand still while the shop is open, the video buttons reach the
// controller.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/economy_fixture.h"
#include "minigames/glass/aqua_controller.h"
#include "minigames/glass/aqua_draw.h"
#include "minigames/glass/aqua_glass.h"
#include "minigames/glass/aqua_level.h"
#include "minigames/glass/aqua_water.h"
#include "economy/lock_item.h"
#include "minigames/glass/shop/aqua_select_item.h"
#include "minigames/glass/shop/aqua_shop.h"
#include "minigames/glass/shop/aqua_shop_game.h"
#include "minigames/glass/shop/aqua_tbi.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_label.h"
#include "scenes/glass_scene.h"

namespace glasstest {
namespace {

using glass::Aqua_Controller;
using glass::Aqua_SelectItem_Type;
using glass::Aqua_Shop;
using platform::Prefs;

// Plays a level of the built glass scene and checks the shop against the live controller, glasses
// and water. Play stores the level number before the scene is built, steps three frames and only
// then fetches the controller and the shop, so a test calls it before touching either pointer, and
// again after a restart. DrawTheHint needs the level that Play loaded: it feeds the level's own
// hint lines to the drawing component and steps until the attempt's timer is on.
class GlassShopInGame : public economytest::EconomyFixture {
 public:
  void TearDown() override {
    // An open shop holds the time scale at 0, and a test may end with the shop still open. Without
    // the reset the next test would start with time standing still.
    platform::Time::Reset();
    EconomyFixture::TearDown();
  }
  void Play(int level = 2) {
    Prefs::SetInt(Aqua_Controller::kCurrentLevelKey, level);
    scenes::BuildGlass();
    Step(3);
    controller = Aqua_Controller::Instance.Get();
    shop = Aqua_Shop::Instance.Get();
    ASSERT_TRUE(controller && shop);
  }
  // The level's own hint, drawn as a finger would, until the water runs.
  void DrawTheHint() {
    ASSERT_TRUE(controller->curLevel);
    glass::Aqua_Draw::Instance->SetStrokePlayer(std::make_shared<glass::StrokePlayer>(controller->curLevel->HintLines()));
    // The limit of 600 frames turns a hint that never starts the water into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 600 && !controller->isTimer; ++i) Step();
    ASSERT_TRUE(controller->isTimer) << "the hint's line started the attempt";
  }

  Aqua_Controller* controller = nullptr;
  Aqua_Shop* shop = nullptr;
};

TEST_F(GlassShopInGame, GlassShopSkinIsShownOnTheGlassAndKeptAcrossARestart) {
  Prefs::SetInt(economy::LockItem::PrefKey(1201), 1);  // skin 1 bought earlier
  Play();
  shop->BtnOpenShop();
  Step();
  shop->shopsInfos[0].items[1]->SelectThis();
  const auto skin1 = platform::Resources::Load<platform::Sprite>("Glass/Shop/Skin1");
  ASSERT_TRUE(skin1);
  EXPECT_EQ(controller->glass->spriteRendererSkin->sprite, skin1);
  EXPECT_EQ(Prefs::GetInt(glass::Aqua_Glass::kSkinKey, 0), 1);
  shop->shopsInfos[1].items[0]->SelectThis();

  Restart();
  Play();
  EXPECT_EQ(controller->glass->spriteRendererSkin->sprite, platform::Resources::Load<platform::Sprite>("Glass/Shop/Skin1"));
  EXPECT_EQ(shop->shopsInfos[0].currentItemNum(), 1);
}

TEST_F(GlassShopInGame, GlassShopDropColoursRecolourThePouredWater) {
  Prefs::SetInt(economy::LockItem::PrefKey(1221), 1);  // drop colours 1 bought earlier
  Play();
  DrawTheHint();
  Step(30);
  auto* water = glass::Aqua_WaterController::Instance.Get();
  ASSERT_GT(water->PouredCount(), 0);
  shop->BtnOpenShop();
  shop->SelectItem(Aqua_SelectItem_Type::ColorDrop, 1);
  // A drop may take any colour of its preset, so the loop checks membership and not one fixed
  // colour per drop.
  const auto& preset = water->colorsPresets[1].colors;
  for (std::size_t i = 0; i < 5; ++i) {
    const platform::Color c = water->DropColor(i);
    EXPECT_TRUE(std::find(preset.begin(), preset.end(), c) != preset.end()) << "drop " << i;
  }
}

TEST_F(GlassShopInGame, GlassShopOpenHoldsTheAttemptAndItsPhysicsStill) {
  Play();
  DrawTheHint();
  Step(20);
  auto* water = glass::Aqua_WaterController::Instance.Get();
  const int poured = water->PouredCount();
  ASSERT_GT(poured, 0);
  auto dropPosition = [&] { return water->drops[0]->transform.Position(); };

  shop->BtnOpenShop();
  EXPECT_FALSE(controller->isStart);
  EXPECT_FALSE(glass::Aqua_Draw::Instance->isDrawEnabled);
  // The timer and the drop's position are later compared for exact equality: 120 frames of a held
  // attempt must not change them even by a rounding error.
  const float left = controller->timerGame;
  const platform::Vector3 at = dropPosition();
  Step(120);
  EXPECT_EQ(controller->timerGame, left);
  EXPECT_EQ(water->PouredCount(), poured);
  EXPECT_EQ(dropPosition(), at) << "no physics step while the shop is open";

  shop->CloseShop();
  EXPECT_TRUE(controller->isStart);
  Step(10);
  EXPECT_LT(controller->timerGame, left);
  EXPECT_NE(dropPosition(), at);
}

TEST_F(GlassShopInGame, GlassShopVideosShowTheHintAndTripleTheWinOnce) {
  // Stored before Play so that the controller finds no hints left and BtnHint goes to the video
  // instead of spending one.
  Prefs::SetInt(Aqua_Controller::kCountHintsKey, 0);
  Play();
  ASSERT_TRUE(controller->onHintVideo);
  controller->BtnHint();  // no hint left: the video
  ads->Watch();
  EXPECT_TRUE(controller->curLevel->hintObject->ActiveSelf());
  // The video shows the hint directly. The stock stays at 0, neither credited nor taken below
  // zero.
  EXPECT_EQ(controller->countHints(), 0);

  // A won attempt: the win panel with its reward.
  DrawTheHint();
  controller->GameOver(true);
  Step();
  ASSERT_TRUE(controller->containerWin->ActiveSelf());
  ASSERT_TRUE(controller->btnIncreaseReward->ActiveSelf());
  // Read before the video, since the reward is tripled in place: 10 coins would read 30
  // afterwards.
  const int coins = controller->curRewardMoney, crystals = controller->curRewardCrytsal;
  controller->onTripleRewardVideo();
  ads->Watch();
  EXPECT_EQ(controller->curRewardMoney, coins * 3);
  EXPECT_EQ(controller->curRewardCrytsal, crystals * 3);
  EXPECT_FALSE(controller->btnIncreaseReward->ActiveSelf());
}

}  // namespace
}  // namespace glasstest
