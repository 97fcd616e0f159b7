#pragma once
// The promo-code window: the player types a code, and a code of the configured list pays its
// rewards once per installation (kept under "PromoCode_" + the word), optionally only up to
// and including its expiry day. A wrong, used or expired code leaves the invalid-code hint up.
#include <optional>
#include <string>
#include <vector>

#include "economy/promo_code.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/store/date_time.h"

namespace platform {
class GameObject;
class UIInput;
class UILabel;
}  // namespace platform

namespace economy {

class PromoCodeController : public platform::Component {
 public:
  // Longer texts are no code of ours: they are refused before any digest or key is made.
  static constexpr std::size_t kMaxCodeLength = 64;

  std::vector<PromoCode> promoCodes;
  platform::Ref<platform::GameObject> promoWindow;
  platform::Ref<platform::UILabel> userInputLabel;
  platform::Ref<platform::GameObject> invalidCode;
  std::string prefPrefix = "PromoCode_";
  platform::Ref<platform::UIInput> input;
  platform::DateTime currentDate;
  platform::TimeSpan difference;

  void OpenPromoWindow();
  void ClosePromoWindow();
  // The window's confirm button.
  void CheckPromoCode();

  // Midnight (local) of the day the vector names, read as month.day.year; nullopt when it
  // names no date.
  static std::optional<platform::DateTime> ExpiryDate(PromoDate dayMonthYear);

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Pays every reward of code, or nothing when one would overflow or there is no store.
  bool PayRewards(const PromoCode& code);
};

}  // namespace economy
