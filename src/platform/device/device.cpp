/*
 * Decides whether the game runs without a display and hands links to the desktop's opener. OpenURL
 * passes a link through CheckURL, logs it, stops there with success in a headless run, and
 * otherwise looks the opener up on the PATH and starts it through a double fork. The headless
 * answer is worked out anew on each call, from the override first and then the environment.
 */
#include "platform/device/device.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/log.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::size_t kMaxUrlLength = 4096;
constexpr const char* kOpener = "xdg-open";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The link as it may appear in a log line: control characters would forge lines.
std::string Printable(const std::string& url) {
  std::string out = url.substr(0, 200);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return url.size() > 200 ? out + "..." : out;
}

// A variable set to the empty string counts as unset.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Returns the first executable match in PATH order, or "" when no directory has one.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // The bound is inclusive so that a trailing colon still yields its last, empty entry: "a:" has
  // size 2, and the pass with start 2 reads an empty directory name.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    // An empty PATH entry means the current directory.
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// Starts program with one argument and does not wait for it: the middle child exits at once so
// the opener is adopted by init and never lingers as a zombie of ours.
bool Spawn(const std::string& program, const std::string& argument) {
  // Both strings are copied into writable buffers before the fork, since the child must not
  // allocate: another thread may have held the heap's lock at that moment.
  std::vector<char> prog(program.begin(), program.end());
  prog.push_back('\0');
  std::vector<char> arg(argument.begin(), argument.end());
  arg.push_back('\0');
  char* argv[] = {prog.data(), arg.data(), nullptr};

  pid_t child = fork();
  if (child < 0) {
    Log::Warning(std::string("OpenURL: cannot start ") + kOpener + ": " + std::strerror(errno));
    return false;
  }
  if (child == 0) {
    // Only async-signal-safe calls from here on (the game has other threads).
    pid_t opener = fork();
    if (opener == 0) {
      execve(prog.data(), argv, environ);
      // _exit skips the exit handlers and stream flushes inherited from the game, which belong to
      // the parent.
      _exit(127);
    }
    _exit(opener < 0 ? 1 : 0);
  }
  // The middle child's status tells only whether the second fork worked; what the opener does
  // later is not waited for.
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Warning(std::string("OpenURL: cannot start ") + kOpener);
    return false;
  }
  return true;
}

}  // namespace

bool Device::IsHeadless() {
  if (headlessOverride) return *headlessOverride;
  if (const char* v = std::getenv("PAILLETTE_HEADLESS"); v && *v && std::string(v) != "0") return true;
  if (const char* v = std::getenv("SDL_VIDEODRIVER")) {
    std::string driver = Lower(v);
    if (driver == "offscreen" || driver == "dummy") return true;
  }
  return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
}

std::string Device::CheckURL(const std::string& url) {
  if (url.empty()) return "empty link";
  if (url.size() > kMaxUrlLength) return "link too long";
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "spaces or control characters in the link";
  std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "no scheme";
  std::string scheme = Lower(url.substr(0, colon));
  if (!std::isalpha(static_cast<unsigned char>(scheme[0])) ||
      !std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
      }))
    return "malformed scheme";
  std::string rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.rfind("//", 0) != 0 || rest.size() <= 2 || rest[2] == '/') return "no host";
    return "";
  }
  if (scheme == "market" || scheme == "itms-apps") return rest.empty() ? "empty store link" : "";
  return "scheme '" + scheme + "' not allowed";
}

bool Device::OpenURL(const std::string& url) {
  std::string reason = CheckURL(url);
  if (!reason.empty()) {
    Log::Warning("OpenURL refused (" + reason + "): " + Printable(url));
    return false;
  }
  Log::Info("OpenURL: " + url);
  // True here means the link was accepted, although nothing was opened.
  if (IsHeadless()) return true;
  std::string opener = FindProgram(kOpener);
  if (opener.empty()) {
    Log::Warning(std::string("OpenURL: ") + kOpener + " not found, the link stays closed");
    return false;
  }
  return Spawn(opener, url);
}

}  // namespace platform
