#pragma once
// The quiz's categories as numbers and resources, and the preference keys of its progress.
// A category is the shell's Game::QuizMode: its name is what "QuizMode" holds, its numeric
// value goes into the per-level keys, and its resource index picks "QuizPrefabs/QuizCategory" + n.
#include <string>
#include <string_view>

#include "shell/game.h"

namespace quiz {

using QuizMode = shell::Game::QuizMode;

// Every category in resource order (QuizCategory0 .. QuizCategory19).
inline constexpr QuizMode kCategories[] = {
    QuizMode::Auto,        QuizMode::FootballClub,    QuizMode::Footwear,  QuizMode::App,
    QuizMode::FastFood,    QuizMode::Drinks,          QuizMode::Clothes,   QuizMode::Computers,
    QuizMode::Appilances,  QuizMode::Products,        QuizMode::BasketballClubs, QuizMode::Currency,
    QuizMode::Sights,      QuizMode::Animals,         QuizMode::PhoneBrands, QuizMode::Plants,
    QuizMode::Transport,   QuizMode::CountryFlags,    QuizMode::Fruits,    QuizMode::HockeyClubs,
};

inline constexpr const char* kLocationsPath = "QuizPrefabs/";
inline constexpr const char* kItemPrefix = "QuizCategory";

class QuizKeys {
 public:
  // The value itself up to 99, else value / 10.
  static int ResourceIndex(int value) { return value <= 99 ? value : value / 10; }
  static std::string CategoryPath(int value, std::string_view locationsPath = kLocationsPath,
                                  std::string_view itemPrefix = kItemPrefix);

  static int Value(QuizMode mode) { return static_cast<int>(mode); }
  static std::string Name(QuizMode mode) { return std::string(shell::Game::QuizModeName(mode)); }

  // n is the level number counted from 1, value the category's numeric value: level 3 of
  // Sights (120) is "Stars3120".
  static std::string Stars(int n, int value);
  static std::string State(int n, int value);

  // Per category, by its stored name M.
  static std::string Attempts(std::string_view m) { return "Attempts" + std::string(m); }
  static std::string Available(std::string_view m) { return "Available" + std::string(m); }
  static std::string Time(std::string_view m) { return std::string(m) + "Time"; }
  static std::string NumAd(std::string_view m) { return "NumAd" + std::string(m); }
  static std::string Level(std::string_view m) { return std::string(m) + "QuizLevel"; }
  static std::string CategoryComplete(std::string_view m) { return "CategoryComplete" + std::string(m); }
  static std::string Completed(std::string_view m) { return std::string(m); }

  static constexpr const char* kReward = "QuizModeReward";
  static constexpr int kDefaultReward = 3000;
  static constexpr int kAttempts = 5;
  static constexpr int kVideoRefills = 2;
};

}  // namespace quiz
