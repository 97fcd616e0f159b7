// Promo codes (one use each, expiry through the named day, exact words, refused bad input, the
// shipped list of salted digests) and the currency exchange offers.
#include "economy/currency_exchanger.h"
#include "economy/currency_exchanger_pref.h"
#include "economy/promo_code_controller.h"
#include "economy_fixture.h"
#include "platform/core/digest.h"
#include "platform/core/log.h"
#include "platform/ui/ui_input.h"

namespace economytest {
namespace {

using economy::CurrencyExchange_CurrencyType;
using economy::CurrencyExchanger;
using economy::CurrencyExchanger_Pref;
using economy::PromoCode;
using economy::PromoCodeController;
using economy::PromoRewardItem;
using economy::PromoRewardItemType;
using platform::DateTime;
using platform::DateTimeKind;
using platform::Prefs;

// Drives promo code entry and currency exchange through live components and judges them by the
// store's coins and crystals, the saved Prefs and the log. A promo test makes the store first,
// since Enter reads the balance through RewardedVideoController::Instance, then builds a
// controller and passes words through its window. Used codes are remembered in Prefs, so entries
// within one test affect each other and their order matters. The exchange test presses offer rows,
// then calls the exchanger directly for trades it must refuse.
class EconomyPromo : public EconomyFixture {
 public:
  // The list: GIFT pays 500 coins, OCT (expiring 1 October 2018) 300, and GIFT a second time.
  PromoCodeController* MakeController() {
    GameObject* go = GameObject::Create("PromoCodeController");
    // The object stays inactive until the list, windows and label are assigned, so activation
    // finds a complete controller.
    go->SetActive(false);
    auto* c = go->AddComponent<PromoCodeController>();
    PromoCode gift = PromoCode::FromWord("GIFT", "s1");
    // Two items, 400 + 100, make the 500 the tests expect, so a payout that stopped at the first
    // item would show.
    gift.rewardItems = {{PromoRewardItemType::Money, 400}, {PromoRewardItemType::Money, 100}};
    PromoCode october = PromoCode::FromWord("OCT", "s2");
    // No date is set here: the expiry test leans on the default expireDate being 1 October 2018.
    october.useExpireDate = true;
    october.rewardItems = {{PromoRewardItemType::Money, 300}};
    // The same word under another salt, so its digest differs from the first entry's; a used mark
    // kept per word, not per entry, stops it paying a second 500.
    PromoCode again = PromoCode::FromWord("GIFT", "s3");
    again.rewardItems = {{PromoRewardItemType::Money, 500}};
    c->promoCodes = {gift, october, again};
    c->promoWindow = GameObject::Create("PromoWindow");
    c->invalidCode = GameObject::Create("InvalidCode");
    GameObject* field = GameObject::Create("Input");
    c->userInputLabel = field->AddComponent<platform::UILabel>();
    // c->input is not assigned here; the controller must have it by the time Step returns, because
    // Enter types through it.
    field->AddComponent<platform::UIInput>();
    go->SetActive(true);
    Step();
    return c;
  }
  // Types text into the open window and confirms; returns the coins it paid.
  int Enter(PromoCodeController* c, const std::string& text) {
    // Taking the difference lets entries follow each other: with 300 coins from OCT, a GIFT that
    // brings the balance to 800 still counts as 500.
    int before = RewardedVideoController::Instance->coins;
    c->OpenPromoWindow();
    c->input->SetValue(text);
    c->CheckPromoCode();
    return RewardedVideoController::Instance->coins - before;
  }
};

TEST_F(EconomyPromo, ACodePaysOnceAndStaysUsedAfterARestart) {
  MakeStore();
  PromoCodeController* c = MakeController();
  EXPECT_FALSE(c->promoWindow->ActiveSelf());

  EXPECT_EQ(Enter(c, "GIFT"), 500);
  EXPECT_FALSE(c->promoWindow->ActiveSelf());
  EXPECT_FALSE(c->invalidCode->ActiveSelf());
  EXPECT_EQ(Prefs::GetInt("PromoCode_GIFT"), 1);
  EXPECT_EQ(c->input->Value(), "");

  // The list's second GIFT entry does not pay the same word again.
  EXPECT_EQ(Enter(c, "GIFT"), 0);
  // A refusal leaves the window open with the notice showing, while a success closes it and
  // empties the field.
  EXPECT_TRUE(c->promoWindow->ActiveSelf());
  EXPECT_TRUE(c->invalidCode->ActiveSelf());

  Restart();
  MakeStore();
  c = MakeController();
  EXPECT_EQ(Enter(c, "GIFT"), 0);
  EXPECT_TRUE(c->invalidCode->ActiveSelf());
  EXPECT_EQ(RewardedVideoController::Instance->coins, 500);
}

TEST_F(EconomyPromo, WordsMatchExactlyAndExpiryCountsThroughTheDay) {
  struct Case {
    std::string text;
    DateTime now;
    int paid;
  };
  const DateTime lastMinute(2018, 10, 1, 23, 59, 59, DateTimeKind::Local);
  const DateTime nextDay(2018, 10, 2, 0, 0, 0, DateTimeKind::Local);
  // The rows share one controller and one set of Prefs. OCT is tried a day late first, and that
  // refusal must not mark it used, or the next row could not pay 300. GIFT has no expiry and pays
  // on the later day too.
  const Case cases[] = {
      {"gift", lastMinute, 0},  {" GIFT", lastMinute, 0}, {"GIFT ", lastMinute, 0}, {"", lastMinute, 0},
      {"OCT", nextDay, 0},      {"OCT", lastMinute, 300}, {"GIFT", nextDay, 500},
  };
  MakeStore();
  PromoCodeController* c = MakeController();
  for (const Case& k : cases) {
    SCOPED_TRACE("'" + k.text + "' at " + k.now.ToIsoString());
    platform::Clock::Set(k.now);
    EXPECT_EQ(Enter(c, k.text), k.paid);
    EXPECT_EQ(c->invalidCode->ActiveSelf(), k.paid == 0);
  }
}

TEST_F(EconomyPromo, BadInputIsRefusedWithALogLineAndPaysNothing) {
  MakeStore();
  PromoCodeController* c = MakeController();
  struct Case {
    const char* what;
    std::string text;
    economy::PromoDate expiry;
    const char* logged;
  };
  const Case cases[] = {
      {"ten thousand characters", std::string(10000, 'G'), {1, 10, 2018}, "longer than any code"},
      {"30 February", "OCT", {30, 2, 2018}, "does not parse"},
      {"a fraction of a day", "OCT", {1.5f, 10, 2018}, "does not parse"},
  };
  // January lies before the October expiry, so a refusal here cannot be put down to a code that
  // has run out.
  platform::Clock::Set(DateTime(2018, 1, 1, 12, 0, 0, DateTimeKind::Local));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c->promoCodes[1].expireDate = k.expiry;
    platform::LogCapture log;
    EXPECT_EQ(Enter(c, k.text), 0);
    EXPECT_TRUE(c->invalidCode->ActiveSelf());
    EXPECT_TRUE(log.Contains(k.logged));
  }
  EXPECT_FALSE(Prefs::HasKey("PromoCode_OCT"));

  // The field never takes control characters; a window without one reads its label, and the
  // controller refuses them there.
  {
    // The field is held in a Ref while the controller has none and is put back afterwards, because
    // Enter calls c->input->SetValue.
    platform::Ref<platform::UIInput> field = c->input;
    c->input = nullptr;
    c->userInputLabel->SetText("GI\tFT");
    platform::LogCapture log;
    int before = RewardedVideoController::Instance->coins;
    c->CheckPromoCode();
    EXPECT_EQ(RewardedVideoController::Instance->coins, before);
    EXPECT_TRUE(log.Contains("control characters"));
    c->input = field;
  }

  // Rewards that would overflow the balance pay nothing and leave the code unused.
  RewardedVideoController::Instance->AddCurrency(2147483500, TypeOfCurrency::Coins, -1);
  // The balance is now 2147483500, which leaves room for 147 coins. GIFT's 400 does not fit but
  // its 100 would, so the whole reward has to be checked before any item is paid.
  platform::LogCapture log;
  EXPECT_EQ(Enter(c, "GIFT"), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "overflow"));
  EXPECT_FALSE(Prefs::HasKey("PromoCode_GIFT"));
}

TEST_F(EconomyPromo, TheShippedListHoldsDigestsOfRealCodesAndNoWords) {
  std::vector<PromoCode> list = PromoCode::LoadList();
  ASSERT_FALSE(list.empty());
  for (const PromoCode& code : list) {
    EXPECT_TRUE(code.promoWord.empty());
    EXPECT_EQ(code.digest.size(), 64u);
    EXPECT_FALSE(code.rewardItems.empty());
  }
  // A code of the list is accepted by its word (the content tool's list names it).
  bool found = false;
  for (const PromoCode& code : list) found = found || code.Matches("SEQUINS2027");
  EXPECT_TRUE(found);
}

using EconomyExchange = EconomyFixture;

TEST_F(EconomyExchange, OffersTradeBothWaysAndRefuseWhatCannotBePaid) {
  RewardedVideoController* store = MakeStore();
  GameObject* go = GameObject::Create("CurrencyExchanger");
  auto* ce = go->AddComponent<CurrencyExchanger>();
  auto offer = [&](CurrencyExchange_CurrencyType from, CurrencyExchange_CurrencyType to, int vf, int vt) {
    auto* row = GameObject::Create("Offer")->AddComponent<CurrencyExchanger_Pref>();
    row->currencyFrom = from;
    row->currencyTo = to;
    row->value_from = vf;
    row->value_to = vt;
    row->label_from = Label("From");
    row->label_to = Label("To");
    return row;
  };
  auto* toCrystals = offer(CurrencyExchange_CurrencyType::Money, CurrencyExchange_CurrencyType::Crystals, 1000, 1);
  auto* toCoins = offer(CurrencyExchange_CurrencyType::Crystals, CurrencyExchange_CurrencyType::Money, 10, 900);
  Step();
  EXPECT_EQ(toCrystals->label_from->Text(), "1000");
  EXPECT_EQ(toCoins->label_to->Text(), "900");

  store->AddCurrency(1000, TypeOfCurrency::Coins, -1);
  toCrystals->BtnExchange();
  EXPECT_EQ(store->coins, 0);
  // The store starts with 70 crystals, so one bought makes 71; the trade back below costs 10 and
  // leaves 61.
  EXPECT_EQ(store->cristals, 71);
  toCrystals->BtnExchange();  // no coins left: nothing happens
  EXPECT_EQ(store->coins, 0);
  EXPECT_EQ(store->cristals, 71);

  toCoins->BtnExchange();
  EXPECT_EQ(store->cristals, 61);
  EXPECT_EQ(store->coins, 900);
  EXPECT_EQ(Prefs::GetInt("shopcurrency"), 900);
  EXPECT_EQ(Prefs::GetInt("shopcrystals"), 61);

  // A credit the balance has no room for takes nothing either.
  store->AddCurrency(2147483000, TypeOfCurrency::Coins, -1);
  platform::LogCapture log;
  ce->Exchange(CurrencyExchange_CurrencyType::Crystals, CurrencyExchange_CurrencyType::Money, 10, 900);
  EXPECT_TRUE(log.Contains("Can`t Add"));
  EXPECT_EQ(store->cristals, 61);
  // A negative cost must be refused as well; crediting the one crystal would show as 62.
  ce->Exchange(CurrencyExchange_CurrencyType::Money, CurrencyExchange_CurrencyType::Crystals, -5, 1);
  EXPECT_EQ(store->cristals, 61);
}

}  // namespace
}  // namespace economytest
