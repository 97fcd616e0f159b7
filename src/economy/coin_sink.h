#pragma once
// Where stroking pays its coins: the board calls it, the currency store implements it and
// registers itself in ICoinSink::current at creation.
#include "platform/core/service.h"

namespace economy {

class ICoinSink {
 public:
  // Currency numbers as the store counts them.
  static constexpr int kCoins = 0;
  static constexpr int kCristals = 1;

  virtual ~ICoinSink() = default;
  // itemIndex -1 = no per-item multiplier.
  virtual void AddCurrency(int amount, int currency, int itemIndex) = 0;

  static inline platform::ServiceLink<ICoinSink> current;
};

}  // namespace economy
