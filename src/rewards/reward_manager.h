#pragma once
// Pays a prize of the wheel into the currency store.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace rewards {

class RewardManager : public platform::Component {
 public:
  enum class RewardType { money = 1, crystals = 2, milk = 3, customs = 4 };

  static inline platform::Ref<RewardManager> Instance;

  // False when nothing was paid (a kind that pays nothing, or no store).
  bool AddCurrency(RewardType type, int val);

 protected:
  void Awake() override { Instance = this; }
};

}  // namespace rewards
