/*
 * Converts the economy's enumerations to text and registers the same spellings for reading them
 * from data. The two directions are separate lists, so a new or renamed value must be changed in
 * both, or a written name will not read back.
 */
#include "economy/currency_types.h"

#include "platform/resources/data_value.h"

namespace economy {

std::string_view Name(TypeOfCurrency value) {
  switch (value) {
    case TypeOfCurrency::Coins: return "Coins";
    case TypeOfCurrency::Cristals: return "Cristals";
  }
  // Reached by an integer cast to the enumeration that matches no enumerator. The switch has no
  // default, which lets compilers warn when an enumerator is left out.
  return "Unknown";
}

std::string_view Name(TypeOfLock value) {
  switch (value) {
    case TypeOfLock::Simple: return "Simple";
    case TypeOfLock::Shop: return "Shop";
  }
  return "Unknown";
}

std::string_view Name(TypeOfReward value) {
  switch (value) {
    case TypeOfReward::Free: return "Free";
    case TypeOfReward::Video: return "Video";
    case TypeOfReward::Bonus: return "Bonus";
    case TypeOfReward::Bonus_Coin: return "Bonus_Coin";
    case TypeOfReward::Bonus_Crystal: return "Bonus_Crystal";
  }
  return "Unknown";
}

// Must run before data using these names is read. "Bonus_Coin", for example, stands for
// TypeOfReward::Bonus_Coin, stored as 3.
void RegisterEconomyEnumNames() {
  platform::RegisterEnumNames<TypeOfCurrency>({{"Coins", TypeOfCurrency::Coins}, {"Cristals", TypeOfCurrency::Cristals}});
  platform::RegisterEnumNames<TypeOfLock>({{"Simple", TypeOfLock::Simple}, {"Shop", TypeOfLock::Shop}});
  platform::RegisterEnumNames<TypeOfReward>({{"Free", TypeOfReward::Free},
                                             {"Video", TypeOfReward::Video},
                                             {"Bonus", TypeOfReward::Bonus},
                                             {"Bonus_Coin", TypeOfReward::Bonus_Coin},
                                             {"Bonus_Crystal", TypeOfReward::Bonus_Crystal}});
}

}  // namespace economy
