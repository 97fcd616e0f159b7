#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct AppOptions {
  std::string scene = "Main";
  bool headless = false;
  std::string dataDir;   // empty: the default data folder
  std::string assetsDir; // empty: the one beside the program (Resources::DefaultRoot)
  std::string lang;      // empty: the environment's locale
  std::string clock;     // ISO-8601 local time; empty: the system clock
  std::string script;    // automation script to play
  int windowWidth = 540;
  int windowHeight = 960;
  std::optional<std::uint64_t> seed;
  float frameTime = 1.0f / 60.0f;  // the stepped clock's frame in headless runs
  int maxFrames = 0;               // headless runs without a script stop after this many (0: never)
};

}  // namespace platform
