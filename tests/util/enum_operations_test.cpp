#include "util/enum_operations.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace util {
namespace {

// The stored quiz categories use these names and numbers; the enum is nested in its owner,
// which names it through a hidden friend found by argument-dependent lookup.
struct Shell {
  enum class Category { Auto = 0, FootballClub = 1, Drinks = 5, Currency = 110, HockeyClubs = 190 };
  static constexpr std::array<EnumName<Category>, 5> kCategoryNames{{
      {"Auto", Category::Auto},
      {"FootballClub", Category::FootballClub},
      {"Drinks", Category::Drinks},
      {"Currency", Category::Currency},
      {"HockeyClubs", Category::HockeyClubs},
  }};
  friend std::span<const EnumName<Category>> EnumNames(Category) { return kCategoryNames; }
};
using Category = Shell::Category;
constexpr const auto& kCategoryNames = Shell::kCategoryNames;

// Names only the data reader's registry knows.
enum class Gait { Walk = 0, Run = 5 };

TEST(UtilEnumOperations, ParsesNamesIgnoringCaseAndDecimalValues) {
  struct Case {
    const char* text;
    std::optional<Category> expected;
  };
  const Case cases[] = {
      {"auto", Category::Auto},
      {"Auto", Category::Auto},
      {"FOOTBALLCLUB", Category::FootballClub},
      {" Drinks\n", Category::Drinks},
      {"110", Category::Currency},
      {"+5", Category::Drinks},
      {"0", Category::Auto},
      {"", std::nullopt},
      {"Autos", std::nullopt},
      {"Foot ballClub", std::nullopt},
      {"999", std::nullopt},  // a number that is no category
      {"-1", std::nullopt},
      {"1.0", std::nullopt},
      {"0x6e", std::nullopt},
      {"++5", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EnumOperations::ParseEnum<Category>(c.text), c.expected);
  }
}

TEST(UtilEnumOperations, FallsBackToTheRegisteredNames) {
  EXPECT_EQ(EnumOperations::ParseEnum<Gait>("run"), std::nullopt);  // nothing registered yet
  platform::RegisterEnumNames<Gait>({{"Walk", Gait::Walk}, {"Run", Gait::Run}});
  EXPECT_EQ(EnumOperations::ParseEnum<Gait>("run"), Gait::Run);
  EXPECT_EQ(EnumOperations::ParseEnum<Gait>("5"), Gait::Run);
  EXPECT_EQ(EnumOperations::ParseEnum<Gait>("Fly"), std::nullopt);
}

TEST(UtilEnumOperations, NameOfGivesTheTableName) {
  EXPECT_EQ(EnumOperations::NameOf(Category::Currency, std::span<const EnumName<Category>>(kCategoryNames)), "Currency");
  EXPECT_EQ(EnumOperations::NameOf(static_cast<Category>(3), std::span<const EnumName<Category>>(kCategoryNames)), "");
}

}  // namespace
}  // namespace util
