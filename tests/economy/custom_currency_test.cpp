// The custom currency: its balance mirrored into the store's crystals (changes only, never the
// balance at load), the start grant, spending through the buy dialog and the wheel, the reward
// dialog of its time-based item and the label that follows the balance.
#include "economy/custom_currency_controller.h"
#include "economy/custom_currency_data.h"
#include "economy/custom_currency_label_updater.h"
#include "economy/custom_currency_li.h"
#include "economy/custom_currency_tbi.h"
#include "economy_fixture.h"
#include "platform/store/time_stamp_text.h"
#include "platform/core/log.h"
#include "platform/ui/ui_sprite.h"

namespace economytest {
namespace {

using economy::CurrencyType;
using economy::CustomCurrencyController;
using economy::CustomCurrencyData;
using economy::CustomCurrencyLabelUpdater;
using economy::CustomCurrencyLI;
using economy::CustomCurrencyTBI;
using platform::Prefs;

// Checks a second currency whose changes are passed on to the crystals of the main store. A data
// object holds the balance and announces changes, a controller runs the reward, buy and
// no-crystals dialogs, and lock items and a timed item open those dialogs. The helpers build these
// objects; tests create the store first so that a grant or spend has crystals to move. Expected
// crystal counts start from the store's 70, so a balance of 50 earned from nothing goes with 120.
class EconomyCustomCurrency : public EconomyFixture {
 public:
  CustomCurrencyData* MakeData(bool useStartValue = false, int startValue = 0) {
    GameObject* go = GameObject::Create("CustomCurrencyData");
    // Inactive until the start fields are set: the grant is decided when the object wakes, and an
    // object woken earlier would see the defaults.
    go->SetActive(false);
    auto* data = go->AddComponent<CustomCurrencyData>();
    data->useStartValue = useStartValue;
    data->startValue = startValue;
    go->SetActive(true);
    return data;
  }
  struct Dialogs {
    GameObject *reward, *buy, *noCrystals;
  };
  CustomCurrencyController* MakeController(Dialogs& d) {
    GameObject* go = GameObject::Create("CustomCurrencyController");
    auto* c = go->AddComponent<CustomCurrencyController>();
    // Unlike the data and lock objects, the controller's object is active from the beginning, so
    // its dialogs and labels are filled in right after the component is added. They must be there
    // before an item asks for a dialog.
    d = {GameObject::Create("Reward"), GameObject::Create("Buy"), GameObject::Create("NoCrystals")};
    for (GameObject* o : {d.reward, d.buy, d.noCrystals}) o->SetActive(false);
    c->rewardDialogUI = d.reward;
    c->buyDialogUI = d.buy;
    c->noCrystalsDialogUI = d.noCrystals;
    c->buyPriceLabel = Label("BuyPrice");
    c->rewardRewardLabel = Label("RewardAmount");
    return c;
  }
  CustomCurrencyLI* MakeLockItem(int index, int price) {
    GameObject* go = GameObject::Create("Look");
    go->SetActive(false);
    auto* li = go->AddComponent<CustomCurrencyLI>();
    // The index also names the stored lock state: index 42 is kept under lockitem_42, so items in
    // one test need different numbers.
    li->itemIndex = index;
    li->price = price;
    li->typeLock = economy::TypeOfLock::Shop;
    li->lockOnStart = true;
    li->useGlobalLock = false;
    go->SetActive(true);
    return li;
  }
};

TEST_F(EconomyCustomCurrency, StartGrantMirrorsOnceAndRestartsLeaveCrystalsAlone) {
  RewardedVideoController* store = MakeStore();
  CustomCurrencyData* data = MakeData(true, 50);
  EXPECT_EQ(data->currentValue, 50);
  // This flag records that the grant was paid. It is separate from the balance, so a balance spent
  // down to zero does not earn the grant again.
  EXPECT_EQ(Prefs::GetInt("StartValueEarn"), 1);
  EXPECT_EQ(Prefs::GetInt("CustomCurrencyValue"), 50);
  EXPECT_EQ(store->cristals, 120);  // the 70 every player starts with, plus the grant

  // Ten rounds let a small leak add up: crediting the loaded 50 at each start would end at 620
  // crystals, not 120.
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE("restart " + std::to_string(run + 1));
    Restart();
    // The store wakes before the data object, so crystals wrongly credited while the data loads
    // would land in it and be seen.
    store = MakeStore();
    data = MakeData(true, 50);
    // A second data object, as a reloaded scene makes one, credits nothing either.
    MakeData(true, 50);
    EXPECT_EQ(data->currentValue, 50);
    EXPECT_EQ(store->cristals, 120);
    Step();
  }
  EXPECT_EQ(Prefs::GetInt("shopcrystals"), 120);
}

TEST_F(EconomyCustomCurrency, EarnAndSpendMoveCrystalsByTheSameAmount) {
  UseAchievements();
  RewardedVideoController* store = MakeStore();
  CustomCurrencyData* data = MakeData(true, 0);  // the grant marks the key, so changes are announced
  std::vector<int> announced;
  auto handle = CustomCurrencyData::OnCustomCurrencyChange.Add([&](int v) { announced.push_back(v); });

  EXPECT_TRUE(data->AddCustomCurrency(30));
  EXPECT_EQ(store->cristals, 100);
  EXPECT_TRUE(data->AddCustomCurrency(-20));
  EXPECT_EQ(data->currentValue, 10);
  EXPECT_EQ(store->cristals, 80);
  // Listeners receive the new balance, not the change: 30 after the credit, then 10 after the
  // spend of 20.
  EXPECT_EQ(announced, (std::vector<int>{30, 10}));
  // Once through the store's credit and once of its own.
  EXPECT_EQ(achievements.added[TypeAchive::CollectCrystal], 60.0f);

  struct Bad {
    const char* what;
    int value;
  };
  platform::LogCapture log;
  // The balance is 10, so -11 is one too many, and adding 2147483647 would pass the top of a
  // 32-bit int. Both must leave the balance and the crystals as they were.
  for (const Bad& bad : {Bad{"a spend above the balance", -11}, Bad{"an overflowing credit", 2147483647}}) {
    SCOPED_TRACE(bad.what);
    EXPECT_FALSE(data->AddCustomCurrency(bad.value));
    EXPECT_EQ(data->currentValue, 10);
    EXPECT_EQ(store->cristals, 80);
  }
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "AddCustomCurrency"));
  // Crystals spent elsewhere cannot be spent again as custom currency.
  store->AddCurrency(-75, TypeOfCurrency::Cristals, -1);
  // The store went from 80 to 5 crystals, so a spend of 10 fails there although the custom balance
  // of 10 would cover it. A spend needs both sides to have enough, and a refusal changes neither.
  EXPECT_FALSE(data->AddCustomCurrency(-10));
  EXPECT_EQ(data->currentValue, 10);
  // The event is static and outlives the test, while the handler holds a reference to the local
  // vector, so it has to be removed here.
  CustomCurrencyData::OnCustomCurrencyChange.Remove(handle);
}

TEST_F(EconomyCustomCurrency, BuyDialogSellsAtExactlyThePriceAndShortBalanceOpensNoCrystals) {
  RewardedVideoController* store = MakeStore();
  CustomCurrencyData* data = MakeData();
  // The credit raises the crystals too, from 70 to 170; buying at 100 brings them back to 70.
  data->AddCustomCurrency(100);
  Dialogs d;
  CustomCurrencyController* controller = MakeController(d);
  // The two prices lie on either side of the limit: 101 is one above the balance of 100, and 100
  // is exactly met.
  CustomCurrencyLI* expensive = MakeLockItem(41, 101);
  CustomCurrencyLI* look = MakeLockItem(42, 100);
  Step();

  expensive->ShowLockDialog();
  EXPECT_TRUE(d.noCrystals->ActiveSelf());
  EXPECT_FALSE(d.buy->ActiveSelf());
  controller->CloseNoCrystalsDialog();

  look->ShowLockDialog();
  EXPECT_TRUE(d.buy->ActiveSelf());
  EXPECT_EQ(controller->buyPriceLabel->Text(), "100");
  controller->BuyDialogYes();
  EXPECT_FALSE(d.buy->ActiveSelf());
  EXPECT_TRUE(look->available);
  EXPECT_EQ(Prefs::GetInt("lockitem_42"), 1);
  EXPECT_EQ(data->currentValue, 0);
  EXPECT_EQ(store->cristals, 70);
  // The purchase unlocks the item whose dialog was open last, not the one refused earlier.
  EXPECT_FALSE(expensive->available);

  // The argument is the price of a spin. It is refused at balance 0 and at 30 with 29 in hand,
  // without touching the balance, and accepted when the balance equals it.
  EXPECT_FALSE(controller->SpinRoulette(1));
  data->AddCustomCurrency(29);
  EXPECT_FALSE(controller->SpinRoulette(30));
  EXPECT_EQ(data->currentValue, 29);
  EXPECT_TRUE(controller->SpinRoulette(29));
  EXPECT_EQ(store->cristals, 70);
}

TEST_F(EconomyCustomCurrency, VideoRewardPaysOnceAndTheLabelFollows) {
  RewardedVideoController* store = MakeStore();
  CustomCurrencyData* data = MakeData(true, 0);
  Dialogs d;
  CustomCurrencyController* controller = MakeController(d);

  GameObject* labelObject = GameObject::Create("Balance");
  // The updater is given no label and has to find the one below it, so the object stays inactive
  // until that child exists.
  labelObject->SetActive(false);
  labelObject->AddComponent<CustomCurrencyLabelUpdater>();
  auto* label = GameObject::Create("Amount", &labelObject->transform)->AddComponent<platform::UILabel>();
  labelObject->SetActive(true);

  // Used long ago: the reward is waiting.
  Prefs::SetString("timebaseditem_7", platform::TimeStampText::Write(platform::Clock::Now().AddSeconds(-7200)));
  GameObject* go = GameObject::Create("Sparkles");
  go->SetActive(false);
  auto* tbi = go->AddComponent<CustomCurrencyTBI>();
  // Matches the number in the key written above. The stamp lies 7200 seconds back, so the item is
  // ready on its first frame.
  tbi->itemIndex = 7;
  tbi->timeIndicator = GameObject::Create("Fill")->AddComponent<platform::UISprite>();
  go->SetActive(true);
  Step();
  EXPECT_EQ(label->Text(), "0");
  ASSERT_TRUE(tbi->available);

  tbi->ShowUserDialog();
  EXPECT_TRUE(d.reward->ActiveSelf());
  EXPECT_EQ(controller->rewardRewardLabel->Text(), "100");
  controller->RewardDialogYes();
  ads->Watch();
  EXPECT_EQ(data->currentValue, 100);
  // The 100 from the video reaches the crystals as well: 70 plus 100.
  EXPECT_EQ(store->cristals, 170);
  EXPECT_FALSE(tbi->available);
  EXPECT_FALSE(d.reward->ActiveSelf());
  EXPECT_EQ(label->Text(), "100");

  // Waiting now: the press is refused and another video pays nothing.
  tbi->ShowUserDialog();
  // The payment restarted the wait, so the press opens nothing and the next video finds nobody to
  // pay.
  EXPECT_FALSE(d.reward->ActiveSelf());
  store->ShowVideoBanner();
  ads->Watch();
  EXPECT_EQ(data->currentValue, 100);
}

}  // namespace
}  // namespace economytest
