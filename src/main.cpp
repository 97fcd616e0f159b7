// The game's entry point: the command line, then one Application run.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/app/application.h"
#include "scenes/scenes.h"

int main(int argc, char** argv) {
  platform::AppOptions options;
  CLI::App cli{"Paillette: a board of two-sided flip sequins"};
  cli.set_version_flag("--version", std::string("paillette ") + PAILLETTE_VERSION);
  std::string window;
  std::uint64_t seed = 0;
  cli.add_option("--scene", options.scene, "first scene to load")->capture_default_str();
  cli.add_flag("--headless", options.headless, "no window or sound; a stepped clock of fixed frames");
  cli.add_option("--data-dir", options.dataDir, "folder for saved progress (default: XDG data home)");
  cli.add_option("--lang", options.lang, "device language code, e.g. en or ru");
  cli.add_option("--clock", options.clock, "device local date and time, ISO-8601");
  cli.add_option("--script", options.script, "automation script to play");  // a missing file ends with status 3
  cli.add_option("--window", window, "window size WxH (default 540x960)");
  auto* seedOption = cli.add_option("--seed", seed, "seed of the game's random numbers");
  cli.add_option("--frames", options.maxFrames, "stop after this many frames (runs without a script)");
  CLI11_PARSE(cli, argc, argv);

  if (!window.empty()) {
    int w = 0, h = 0;
    if (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
      std::fprintf(stderr, "--window: expected WxH, e.g. 540x960\n");
      return 2;
    }
    options.windowWidth = w;
    options.windowHeight = h;
  }
  if (seedOption->count()) options.seed = seed;

  platform::Application::SetSceneRegistrar(scenes::RegisterAll);
  platform::Application app(options);
  return app.Run();
}
