// The quiz category names as the preference store keeps them ("Auto"), for Game's
// QuizModeName and ParseQuizMode.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "shell/game.h"

namespace shell {

namespace {

struct QuizModeEntry {
  Game::QuizMode value;
  std::string_view name;
};

// These names are stored data: SaveMode writes them and QuizLevelCount matches them against object
// names, so changing a spelling breaks both links. A new category needs a row here, or it is
// written as "Auto" and cannot be parsed.
constexpr QuizModeEntry kQuizModes[] = {
    {Game::QuizMode::Auto, "Auto"},
    {Game::QuizMode::FootballClub, "FootballClub"},
    {Game::QuizMode::Footwear, "Footwear"},
    {Game::QuizMode::App, "App"},
    {Game::QuizMode::FastFood, "FastFood"},
    {Game::QuizMode::Drinks, "Drinks"},
    {Game::QuizMode::Clothes, "Clothes"},
    {Game::QuizMode::Computers, "Computers"},
    {Game::QuizMode::Appilances, "Appilances"},
    {Game::QuizMode::Products, "Products"},
    {Game::QuizMode::BasketballClubs, "BasketballClubs"},
    {Game::QuizMode::Currency, "Currency"},
    {Game::QuizMode::Sights, "Sights"},
    {Game::QuizMode::Animals, "Animals"},
    {Game::QuizMode::PhoneBrands, "PhoneBrands"},
    {Game::QuizMode::Plants, "Plants"},
    {Game::QuizMode::Transport, "Transport"},
    {Game::QuizMode::CountryFlags, "CountryFlags"},
    {Game::QuizMode::Fruits, "Fruits"},
    {Game::QuizMode::HockeyClubs, "HockeyClubs"},
};

// The sizes are compared first because std::equal with one end iterator would otherwise read past
// a shorter b. The casts keep negative char values away from std::tolower, which is undefined for
// them.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view Game::QuizModeName(QuizMode value) {
  for (const auto& e : kQuizModes)
    if (e.value == value) return e.name;
  return "Auto";
}

std::optional<Game::QuizMode> Game::ParseQuizMode(std::string_view text) {
  for (const auto& e : kQuizModes)
    if (SameIgnoringCase(e.name, text)) return e.value;
  // A decimal number names the category with that value (only the categories that exist).
  std::string_view digits = text;
  // std::from_chars takes a minus sign but no plus, so "+5" is cut to "5" first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int number = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Accepts a number only when the whole text was used: "12abc" stops early, an empty text finds
  // no digits and a value too big for int sets ec.
  if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
    for (const auto& e : kQuizModes)
      if (static_cast<int>(e.value) == number) return e.value;
  }
  return std::nullopt;
}

}  // namespace shell
