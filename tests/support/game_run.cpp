#include "support/game_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace {
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}
}  // namespace

GameRun RunGame(const std::string& scriptText, const std::string& dataDir,
                const std::vector<std::string>& args, const std::string& workDir) {
  std::filesystem::create_directories(dataDir);
  std::string scriptPath = dataDir + "/../script-" + std::to_string(std::hash<std::string>{}(scriptText)) + ".txt";
  {
    std::ofstream out(scriptPath);
    out << scriptText;
  }
  std::string cmd;
  if (!workDir.empty()) cmd += "cd " + Quote(workDir) + " && ";
  cmd += "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy EGL_PLATFORM=surfaceless ";
  cmd += Quote(PAILLETTE_BINARY) + " --headless --data-dir " + Quote(dataDir) + " --script " + Quote(scriptPath);
  for (auto& a : args) cmd += " " + Quote(a);
  cmd += " 2>&1";
  GameRun run;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.output.append(buf.data(), n);
  int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testsupport
