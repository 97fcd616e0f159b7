#pragma once
// Plays an automation script against the running game, one command a line, as a player (and a
// tester) would act. The runner is ticked at the start of every frame; a command either acts
// at once (prefs, expectations, dumps, markers) or spreads over frames (waits, pointer strokes,
// screenshots, scene loads), and the next command starts after it. Commands that need media
// (input, rendering, the interface) are registered by the application, so the language lives
// here and the devices elsewhere.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector2.h"

namespace platform {

class GameObject;
void SceneManagerLoadAsync(const std::string& name);

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;  // the command first; quoted words unquoted
};

// What a running command asks for before the next one may start.
struct ScriptWait {
  int frames = 0;                   // frames to let pass
  std::function<bool()> until;      // polled once per frame when set
  static ScriptWait None() { return {}; }
  static ScriptWait Frames(int n) { return {n, nullptr}; }
  static ScriptWait Until(std::function<bool()> f) { return {0, std::move(f)}; }
};

class ScriptRunner;

// A step of a command: runs at a frame start, returns what to wait for. Steps of one command
// are queued in order; an error ends the run.
using ScriptStep = std::function<ScriptWait(ScriptRunner&)>;

// Turns a command's words into its steps, or reports why it cannot (runner.Fail).
using ScriptCommand = std::function<bool(ScriptRunner&, const ScriptLine&, std::vector<ScriptStep>&)>;

class ScriptRunner {
 public:
  // Waits a script may ask for: an hour of frames at 60 a second, an hour of game time.
  // Larger counts are mistakes that would keep a test run going for days.
  static constexpr int kMaxFrames = 216000;
  static constexpr double kMaxSeconds = 3600.0;

  ScriptRunner();

  // Parses the whole file; a lexical error (unclosed quote) fails at once.
  bool LoadFile(const std::string& path);
  bool LoadText(const std::string& text);

  void RegisterCommand(const std::string& name, ScriptCommand command);
  // Resolves "text:Label" names (the interface registers it).
  std::function<GameObject*(const std::string& text)> findByText;
  // Loads a scene as a button would; the shell replaces it to show its loading screen.
  std::function<void(const std::string&)> sceneLoader = [](const std::string& name) {
    SceneManagerLoadAsync(name);
  };
  // The screen size in pixels, for "50%" coordinates.
  std::function<Vector2()> screenSize = [] { return Vector2(540, 960); };

  // Called at the start of every frame. Returns false once the run has ended.
  bool Tick();
  bool Finished() const { return finished; }
  int ExitStatus() const { return exitStatus; }

  // For commands: report an error on the current line (ends the run with status 3).
  bool Fail(const std::string& message);
  void Quit(int status);
  const ScriptLine* CurrentLine() const { return current; }

  // Argument helpers; each reports its own error.
  std::optional<float> Number(const ScriptLine& line, std::size_t index);
  std::optional<int> Integer(const ScriptLine& line, std::size_t index);
  // A coordinate word: pixels, or "N%" of the screen width (x) or height (y).
  std::optional<float> Coordinate(const ScriptLine& line, std::size_t index, bool isX);
  std::optional<Vector2> Point(const ScriptLine& line, std::size_t index);
  // A bare name, a root path "A/B/C" or "text:Label".
  GameObject* FindObject(const std::string& name);

  static std::vector<ScriptLine> Tokenize(const std::string& text, std::string* error, int* errorLine);

 private:
  void RegisterCoreCommands();
  bool Expand(const ScriptLine& line);

  std::vector<ScriptLine> lines;
  std::size_t nextLine = 0;
  std::vector<ScriptStep> steps;  // steps of the running command, in order
  std::size_t nextStep = 0;
  ScriptWait wait;
  const ScriptLine* current = nullptr;
  std::map<std::string, ScriptCommand> commands;
  bool finished = false;
  int exitStatus = 0;
};

}  // namespace platform
