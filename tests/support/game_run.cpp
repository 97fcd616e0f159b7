#include "support/game_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"

namespace testsupport {

namespace {
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

GameRun Run(const std::string& scriptText, const std::string& dataDir, const std::vector<std::string>& args,
            const std::string& workDir) {
  std::filesystem::create_directories(dataDir);
  std::string scriptPath = dataDir + "/../script-" + std::to_string(std::hash<std::string>{}(scriptText)) + ".txt";
  {
    std::ofstream out(scriptPath);
    out << scriptText;
  }
  std::string cmd;
  if (!workDir.empty()) {
    cmd += "cd ";
    cmd += Quote(workDir);
    cmd += " && ";
  }
  cmd += "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless ";
  // Each run keeps its log file beside its data folder, and prints every log line too, so a
  // test can read what was logged from the output.
  cmd += "XDG_STATE_HOME=" + Quote(dataDir + "/../state") + " ";
  // Under the leak checker a whole game's exit can meet the checker's own fault reading the
  // dynamic thread-local blocks of the GL driver's threads (it crashes instead of reporting):
  // the game's children skip those blocks; what they hold is the driver's, not ours.
  if (const char* lsan = std::getenv("LSAN_OPTIONS")) cmd += "LSAN_OPTIONS=" + Quote(std::string(lsan) + ":use_tls=0") + " ";
  cmd += Quote(PAILLETTE_BINARY) + " --headless --verbose --data-dir " + Quote(dataDir) + " --script " +
         Quote(scriptPath);
  for (auto& a : args) {
    cmd += ' ';
    cmd += Quote(a);
  }
  return RunShell(cmd);
}

}  // namespace

GameRun RunGame(const std::string& scriptText, const std::string& dataDir,
                const std::vector<std::string>& args, const std::string& workDir) {
  const std::filesystem::path prefs = std::filesystem::path(dataDir) / platform::Prefs::FileName;
  if (!std::filesystem::exists(prefs)) {
    auto store = platform::PrefsStore::Open(prefs);
    store->SetInt("AdsConsentAsked", 1);
    store->Flush();
  }
  return Run(scriptText, dataDir, args, workDir);
}

GameRun RunGameAsNewPlayer(const std::string& scriptText, const std::string& dataDir,
                           const std::vector<std::string>& args) {
  return Run(scriptText, dataDir, args, "");
}

GameRun RunShell(const std::string& command) {
  GameRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
  int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

std::string XvfbRun() {
  // xvfb-run -a probes for a free display and then starts the server; two test processes that
  // probe at the same moment pick the same number and one of them fails. Starting each
  // process's probe at its own number keeps parallel windowed tests apart.
  int start = 100 + static_cast<int>(getpid() % 3000) * 3;
  // The test runner points SDL at the offscreen driver for every test; a windowed run must
  // not inherit that, or it draws into no window at all.
  std::string prefix = "env -u SDL_VIDEODRIVER -u EGL_PLATFORM xvfb-run -a -n ";
  prefix += std::to_string(start);
  prefix += " -s '-screen 0 1280x1024x24' ";
  return prefix;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string AssetsDir() { return PAILLETTE_ASSETS_DIR; }

}  // namespace testsupport
