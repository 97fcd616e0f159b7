#pragma once
// One configured promo code and its rewards. The word is not shipped: an entry holds a salt
// and the SHA-256 digest of salt + word, and a typed text matches when it digests the same.
// The list lives in assets/Data/promo_codes.json:
//
//   {"version": 1,
//    "codes": [{"salt": "9f2c...", "digest": "4b1e...",
//               "expireDate": [1, 10, 2018],                  (day, month, year; optional)
//               "rewards": [{"type": "Money", "value": 1000}]}]}
#include <string>
#include <string_view>
#include <vector>


namespace economy {

enum class PromoRewardItemType { Money = 0, Custom = 1 };

// Day, month and year of an expiry date, as the configuration gives them.
struct PromoDate {
  float x = 1.0f, y = 10.0f, z = 2018.0f;
};

struct PromoRewardItem {
  PromoRewardItemType type = PromoRewardItemType::Money;
  int value = 0;

  // Money: credits value coins through the store; Custom: nothing.
  void GetReward() const;
};

struct PromoCode {
  bool used = false;        // redeemed (this run, or found under its key)
  std::string promoWord;    // the word when it is known (configured in a scene), else empty
  std::string salt, digest;  // the shipped form of the word
  bool useExpireDate = false;
  PromoDate expireDate;  // day, month, year
  std::vector<PromoRewardItem> rewardItems;

  // Whether text is this code's word (exactly: case and spaces count).
  bool Matches(std::string_view text) const;
  // An entry for word in the shipped form.
  static PromoCode FromWord(std::string_view word, std::string salt);

  // The configured list; a bad entry is skipped with a line naming it.
  static std::vector<PromoCode> LoadList(std::string_view path = "Data/promo_codes");
};

}  // namespace economy
