/*
 * Checks typed text against promo codes, builds the code list from JSON and credits a code's money
 * rewards. LoadList validates an entry as a whole, so a code enters the list complete or not at
 * all. FromWord and Matches must hash the same bytes, salt first and then the word; changing that
 * in one of them alone would stop codes from matching. GetReward credits coins through the store
 * and does nothing while there is none.
 */
#include "economy/promo_code.h"

#include "economy/rewarded_video_controller.h"
#include "platform/core/digest.h"
#include "platform/core/log.h"
#include "platform/resources/data_reader.h"
#include "platform/resources/json_data.h"
#include "platform/resources/resources.h"

namespace economy {

using platform::Log;

void PromoRewardItem::GetReward() const {
  if (type != PromoRewardItemType::Money) return;
  if (RewardedVideoController* store = RewardedVideoController::Instance.Get())
    store->AddCurrency(value, TypeOfCurrency::Coins, -1);
}

bool PromoCode::Matches(std::string_view text) const {
  // A plain word takes precedence and the digest is then ignored. With neither set nothing
  // matches, not even an empty text.
  if (!promoWord.empty()) return text == promoWord;
  if (digest.empty()) return false;
  std::string salted = salt;
  salted.append(text);
  return platform::Sha256Hex(salted) == digest;
}

PromoCode PromoCode::FromWord(std::string_view word, std::string salt) {
  PromoCode code;
  std::string salted = salt;
  salted.append(word);
  code.digest = platform::Sha256Hex(salted);
  code.salt = std::move(salt);
  return code;
}

std::vector<PromoCode> PromoCode::LoadList(std::string_view path) {
  std::vector<PromoCode> out;
  auto data = platform::Resources::Load<platform::JsonData>(path);
  if (!data) {
    Log::Error("Promo codes: list '" + std::string(path) + "' is missing or unreadable; no code is accepted");
    return out;
  }
  platform::DataReader root(*data);
  if (!root.CheckVersion(1)) return out;
  root.WarnUnknownKeys({"version", "codes"});
  platform::DataReader codes = root.Child("codes");
  for (std::size_t i = 0; i < codes.Size(); ++i) {
    platform::DataReader entry = codes.Element(i);
    entry.WarnUnknownKeys({"salt", "digest", "expireDate", "rewards"});
    PromoCode code;
    if (!entry.Read("salt", code.salt, true) || !entry.Read("digest", code.digest, true)) continue;
    // Matches compares digests as text, so their spelling has to be exact, down to the case of the
    // hex digits.
    if (code.digest.size() != 64 || code.digest.find_first_not_of("0123456789abcdef") != std::string::npos) {
      entry.Error("digest", "expected 64 lower-case hex digits");
      continue;
    }
    platform::DataReader date = entry.Child("expireDate");
    // Without a date useExpireDate stays false and the code has no end.
    if (!date.Value().is_null()) {
      if (date.Size() != 3) {
        entry.Error("expireDate", "expected [day, month, year]");
        continue;
      }
      float parts[3] = {0, 0, 0};
      bool ok = true;
      // ReadValue stands before the && so that the remaining parts are still read after one has
      // failed.
      for (std::size_t k = 0; k < 3; ++k) ok = date.Element(k).ReadValue(parts[k]) && ok;
      if (!ok) continue;
      code.useExpireDate = true;
      code.expireDate = {parts[0], parts[1], parts[2]};
    }
    platform::DataReader rewards = entry.Child("rewards");
    bool bad = false;
    for (std::size_t k = 0; k < rewards.Size(); ++k) {
      platform::DataReader reward = rewards.Element(k);
      PromoRewardItem item;
      std::string type;
      reward.Read("type", type, true);
      reward.Read("value", item.value, true);
      if (type == "Money") {
        item.type = PromoRewardItemType::Money;
      } else if (type == "Custom") {
        item.type = PromoRewardItemType::Custom;
      } else {
        reward.Error("type", "expected Money or Custom");
        // The loop goes on after a bad reward, so further faults in the same entry are reported
        // too.
        bad = true;
        continue;
      }
      if (item.value <= 0) {
        reward.Error("value", "a reward must be above zero");
        bad = true;
        continue;
      }
      code.rewardItems.push_back(item);
    }
    if (bad) continue;  // half a reward list would pay less than the code promises
    out.push_back(std::move(code));
  }
  return out;
}

}  // namespace economy
