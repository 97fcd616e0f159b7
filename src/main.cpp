// The game's entry point: the command line, then one Application run.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/store/data_folder.h"
#include "scenes/glass_level_tools.h"
#include "scenes/scenes.h"

namespace {

// The result is empty when no folder was chosen and no default was found. The help text then says
// so, and main ends with status 2.
std::string AssetsFolder(const std::string& chosen) {
  return chosen.empty() ? platform::Resources::DefaultRoot() : chosen;
}

// The three places a player or a tester may need to find, with what each one holds.
std::string Folders(const platform::AppOptions& options) {
  std::string assets = AssetsFolder(options.assetsDir);
  std::filesystem::path data = options.dataDir.empty() ? platform::DataFolder::DefaultRoot()
                                                       : std::filesystem::path(options.dataDir);
  return "Folders:\n"
         "  game content          " + (assets.empty() ? std::string("(none found)") : assets) + "\n" +
         "                        (--assets; by default ../share/paillette beside the program)\n" +
         "  preferences, designs  " + data.string() + "\n" +
         "                        (--data-dir; by default $XDG_DATA_HOME/paillette)\n" +
         "  log file              " + platform::Log::DefaultFile().string() + "\n" +
         "                        ($XDG_STATE_HOME/paillette, by default ~/.local/state/paillette)\n";
}

}  // namespace

// Options are parsed and checked first, then the process-wide settings are made: content root,
// console level and scene registrar. The Application is built last, so it starts with all of them
// in place.
int main(int argc, char** argv) {
  platform::AppOptions options;
  CLI::App cli{"Paillette: a board of two-sided flip sequins"};
  cli.set_version_flag("--version", std::string("paillette ") + PAILLETTE_VERSION);
  std::string window;
  std::uint64_t seed = 0;
  bool verbose = false;
  bool levelTools = false;
  cli.add_option("--scene", options.scene, "first scene to load")->capture_default_str();
  cli.add_flag("--headless", options.headless, "no window or sound; a stepped clock of fixed frames");
  cli.add_option("--data-dir", options.dataDir, "folder for saved progress (default: XDG data home)");
  // The folder is checked during parsing, so a path that does not exist ends the program before
  // anything is set up.
  cli.add_option("--assets", options.assetsDir, "folder of the game's content")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--lang", options.lang, "device language code, e.g. en or ru");
  cli.add_option("--clock", options.clock, "device local date and time, ISO-8601");
  cli.add_option("--script", options.script, "automation script to play");  // a missing file ends with status 3
  cli.add_option("--window", window, "window size WxH (default 540x960)");
  auto* seedOption = cli.add_option("--seed", seed, "seed of the game's random numbers");
  cli.add_option("--frames", options.maxFrames, "stop after this many frames (runs without a script)");
  cli.add_flag("--level-tools", levelTools,
               "glass game level tools: draw and save hints, force, fix and renumber levels (writes into the assets)");
  cli.add_flag("-v,--verbose", verbose, "print every log line on the console too, not only errors");
  // Given as a callback, so the folders are worked out only when the help text is built, from the
  // options as they stand then.
  cli.footer([&options] { return Folders(options); });
  // Returns from main on a parse error and also after --help or --version, so nothing below runs
  // in those cases.
  CLI11_PARSE(cli, argc, argv);

  if (!window.empty()) {
    int w = 0, h = 0;
    // Both numbers must be read and lie between 64 and 16384: 800x600 passes, while 800 alone
    // yields one number and is refused. Without --window the size in AppOptions stays.
    if (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
      std::fprintf(stderr, "--window: expected WxH, e.g. 540x960\n");
      return 2;
    }
    options.windowWidth = w;
    options.windowHeight = h;
  }
  // Asks whether the option was given instead of testing the value, because 0 is a seed like any
  // other. Without it options.seed keeps its default.
  if (seedOption->count()) options.seed = seed;
  // Called with false as well, so the tools are off unless the flag is given.
  scenes::EnableGlassLevelTools(levelTools);

  const std::string assets = AssetsFolder(options.assetsDir);
  if (assets.empty()) {
    std::fprintf(stderr,
                 "paillette: the game's content is missing: no share/paillette folder beside the "
                 "program's folder; name it with --assets DIR\n");
    return 2;
  }
  // The same lookup as in the help text, so the folder named there is the one used.
  platform::Resources::SetRoot(assets);

  // The console is for the player: the start line and errors. The diagnostic lines of a run
  // go to the log file, which this line names.
  platform::Log::SetConsoleLevel(verbose ? platform::LogLevel::Info : platform::LogLevel::Error);
  std::printf("paillette %s: log in %s\n", PAILLETTE_VERSION, platform::Log::DefaultFile().c_str());
  // Output to a pipe or file is buffered in blocks; without the flush this line could appear only
  // when the program ends.
  std::fflush(stdout);

  platform::Application::SetSceneRegistrar(scenes::RegisterAll);
  platform::Application app(options);
  // The result of the run becomes the exit status of the process.
  return app.Run();
}
