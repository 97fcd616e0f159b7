/*
 * Takes the text the player typed, finds the code it matches, pays the rewards and records the
 * redemption. CheckPromoCode raises the invalid-code hint first and clears it only after a
 * successful payment, so its early returns leave the hint up without further work. Redemption is
 * remembered twice: in the code's used flag and in Prefs under the prefix plus the word. Changing
 * prefPrefix would therefore make redeemed codes payable again.
 */
#include "economy/promo_code_controller.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/number_text.h"
#include "economy/rewarded_video_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/clock.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_label.h"

namespace economy {

using platform::DateTime;
using platform::Log;
using platform::Prefs;

namespace {

bool HasControlCharacters(const std::string& text) {
  // Read as unsigned char because a signed char would make UTF-8 bytes from 0x80 up negative, and
  // they would then count as control characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// A whole number from its default float text; nullopt for a fraction or a value out of range.
std::optional<int> WholeNumber(float value) {
  // These checks guard the cast, as converting a float that does not fit an int is undefined. 10
  // gives 10, while 10.5 gives nullopt.
  if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) > 1e6f) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

void PromoCodeController::Awake() {
  if (!input && userInputLabel) {
    input = userInputLabel->gameObject->GetComponent<platform::UIInput>();
    if (!input) input = userInputLabel->gameObject->GetComponentInParent<platform::UIInput>();
  }
  for (PromoCode& code : promoCodes)
    if (!code.promoWord.empty()) code.used = Prefs::HasKey(prefPrefix + code.promoWord);
}

void PromoCodeController::Start() { ClosePromoWindow(); }

void PromoCodeController::OpenPromoWindow() {
  if (promoWindow) promoWindow->SetActive(true);
}

void PromoCodeController::ClosePromoWindow() {
  if (promoWindow) promoWindow->SetActive(false);
  if (input) input->SetValue("");
  if (invalidCode) invalidCode->SetActive(false);
}

std::optional<DateTime> PromoCodeController::ExpiryDate(PromoDate v) {
  std::optional<int> day = WholeNumber(v.x), month = WholeNumber(v.y), year = WholeNumber(v.z);
  if (!day || !month || !year) return std::nullopt;
  return DateTime::FromParts(*year, *month, *day, 0, 0, 0, 0, platform::DateTimeKind::Local);
}

bool PromoCodeController::PayRewards(const PromoCode& code) {
  RewardedVideoController* store = RewardedVideoController::Instance.Get();
  if (!store) {
    Log::Error("Promo code: no currency store to pay the rewards; the code stays unused");
    return false;
  }
  // Totalled in 64 bits before anything is paid, since the rewards are credited one by one. With
  // 2147483000 coins a reward of 1000 makes 2147484000, above the int limit of 2147483647, so
  // nothing is paid.
  std::int64_t coins = store->coins;
  for (const PromoRewardItem& item : code.rewardItems) {
    if (item.value <= 0) {
      Log::Error("Promo code: a reward of " + std::to_string(item.value) + " is no reward; nothing is paid");
      return false;
    }
    if (item.type == PromoRewardItemType::Money) coins += item.value;
  }
  if (coins > std::numeric_limits<int>::max()) {
    Log::Error("Promo code: the rewards would overflow the coin balance; nothing is paid");
    return false;
  }
  for (const PromoRewardItem& item : code.rewardItems) item.GetReward();
  return true;
}

void PromoCodeController::CheckPromoCode() {
  std::string text = input ? input->Value() : (userInputLabel ? userInputLabel->Text() : std::string());
  if (invalidCode) invalidCode->SetActive(true);
  // The size is in bytes, so letters that take several bytes in UTF-8 reach the limit sooner.
  if (text.size() > kMaxCodeLength) {
    Log::Warning("Promo code: a text of " + std::to_string(text.size()) + " bytes is longer than any code; refused");
    return;
  }
  if (HasControlCharacters(text)) {
    Log::Warning("Promo code: the text holds control characters; refused");
    return;
  }
  if (text.empty()) return;
  const std::string key = prefPrefix + text;
  // The shipped list holds no words, so a redeemed code is known by its key when typed; that
  // also keeps two entries of one word from paying twice.
  const bool redeemed = Prefs::HasKey(key);
  for (PromoCode& code : promoCodes) {
    if (code.used || !code.Matches(text)) continue;
    if (redeemed) {
      code.used = true;
      continue;
    }
    if (code.useExpireDate) {
      std::optional<DateTime> expiry = ExpiryDate(code.expireDate);
      if (!expiry) {
        Log::Error("Promo code: expiry date " + FloatText(code.expireDate.y) + "." + FloatText(code.expireDate.x) +
                   "." + FloatText(code.expireDate.z) + " (month.day.year) does not parse; the code is refused");
        return;
      }
      currentDate = platform::Clock::Now();
      difference = currentDate - *expiry;
      // The expiry day itself still counts: for 1 October the difference at 23:59 is just under
      // 1.0 and the code pays, while at midnight on 2 October it is 1.0. The return ends the
      // search, so a later entry of the same word is not tried.
      if (difference.TotalDays() >= 1.0) return;
    }
    // The key is written only after payment, so a refused payment leaves the code open for another
    // try.
    if (!PayRewards(code)) return;
    code.used = true;
    Prefs::SetInt(key, 1);
    Prefs::Flush();
    ClosePromoWindow();
    if (invalidCode) invalidCode->SetActive(false);
    return;
  }
}

}  // namespace economy
