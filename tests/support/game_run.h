#pragma once
// Runs the real game binary headless with a script, as a tester would, and collects what it
// printed and its exit status.
#include <string>
#include <vector>

namespace testsupport {

struct GameRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// args are extra command-line words (e.g. {"--lang", "ru"}); the data folder is dataDir, the
// log file dataDir/../state/paillette/paillette.log, and every log line is in the output.
// A data folder without a preference store starts as a player who has answered the adverts
// question already, so scripts meet the title rather than that question.
GameRun RunGame(const std::string& scriptText, const std::string& dataDir,
                const std::vector<std::string>& args = {}, const std::string& workDir = "");
// The same for a player starting the game for the very first time: nothing is stored.
GameRun RunGameAsNewPlayer(const std::string& scriptText, const std::string& dataDir,
                           const std::vector<std::string>& args = {});

std::string ReadFile(const std::string& path);

// The repository's assets folder (the shipped data the game reads).
std::string AssetsDir();

// Runs a shell command; its stdout and stderr are collected together.
GameRun RunShell(const std::string& command);

// Whether xvfb-run and xdotool are there for the tests that open a real window.
bool HaveXvfb();
// The start of a command line that runs the rest under its own Xvfb server ("xvfb-run ... ").
std::string XvfbRun();

}  // namespace testsupport
