#pragma once
// The economy's shared enumerations (stored and compared as plain integers) and the icon set
// that marks a price or a reward with its currency.
#include <memory>
#include <string_view>

namespace platform {
class Sprite;
}

namespace economy {

enum class TypeOfCurrency { Coins = 0, Cristals = 1 };
// Simple: unlocked by watching a rewarded video. Shop: bought with currency.
enum class TypeOfLock { Simple = 0, Shop = 1 };
enum class TypeOfReward { Free = 0, Video = 1, Bonus = 2, Bonus_Coin = 3, Bonus_Crystal = 4 };
enum class TimeFormat { MinutesSeconds = 0, HoursMinutesSeconds = 1 };

// coin and cristal mark the currency of a reward or a price; shopIcon is the coin picture of
// shop-type lock buttons.
struct CurrencyIcons {
  std::shared_ptr<platform::Sprite> coin;
  std::shared_ptr<platform::Sprite> cristal;
  std::shared_ptr<platform::Sprite> shopIcon;
};

std::string_view Name(TypeOfCurrency value);
std::string_view Name(TypeOfLock value);
std::string_view Name(TypeOfReward value);

// Lets data files and object templates write these enumerations by name ("Shop", "Cristals").
void RegisterEconomyEnumNames();

}  // namespace economy
