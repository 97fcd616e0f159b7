/*
 * Passes each record to the console, the log file, the in-memory history and the sinks, as far as
 * they are switched on. One mutex guards the shared state; Write copies the sink list under it and
 * calls the sinks after releasing it. That mutex is not recursive, so code holding it must not
 * log. LogCapture is a sink with its own lock, registered for as long as it lives.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextSinkId = 1;
  FILE* file = nullptr;
  bool console = true;
  LogLevel consoleLevel = LogLevel::Info;
  bool keepHistory = false;
  std::vector<std::string> history;
};

// Built on first use, so logging from another file's static initialiser already finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogRecord record{level, std::string(text)};
  std::vector<Sink> sinks;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console && level >= s.consoleLevel) {
      // The precision argument bounds the print, because a string_view need not end in a null
      // byte.
      std::fprintf(level == LogLevel::Info ? stdout : stderr, "%s%.*s\n", Prefix(level),
                   static_cast<int>(text.size()), text.data());
      if (level == LogLevel::Info) std::fflush(stdout);
    }
    if (s.file) {
      std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
      // Flushed per line, so the lines before a crash have already left the process.
      std::fflush(s.file);
    }
    if (s.keepHistory) s.history.push_back(record.text);
    sinks.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
  }
  // Called outside the lock so a sink may log or remove itself.
  for (auto& sink : sinks) sink(record);
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextSinkId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.sinks, [id](auto& entry) { return entry.first == id; });
}

bool Log::SetFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // Mode a appends, e closes the descriptor on exec. If the open fails, file output is off, since
  // the earlier file is already closed.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "ae");
  return path.empty() || s.file;
}

std::filesystem::path Log::DefaultFile() {
  namespace fs = std::filesystem;
  // A relative XDG_STATE_HOME is invalid and ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/')
    return fs::path(xdg) / "paillette" / "paillette.log";
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    if (const passwd* entry = ::getpwuid(::getuid())) home = entry->pw_dir;
  }
  std::error_code ec;
  // The current directory is the last resort, when neither HOME nor the password entry gives a
  // folder.
  fs::path base = home && home[0] ? fs::path(home) / ".local" / "state" : fs::current_path(ec);
  return base / "paillette" / "paillette.log";
}

bool Log::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) {
    Error("Log: cannot create " + path.parent_path().string() + ": " + ec.message());
    return false;
  }
  const auto size = fs::file_size(path, ec);
  // A missing file sets ec and skips the move. At the default limit of 1u << 20 = 1048576 bytes, a
  // file of exactly that size stays and one byte more is moved. If the rename fails, the log goes
  // on in the same file.
  if (!ec && size > maxBytes) {
    fs::path older = path;
    older += ".1";
    fs::rename(path, older, ec);
  }
  // SetFile has released the mutex by the time it returns, so Error may take it again.
  if (!SetFile(path.string())) {
    Error("Log: cannot write " + path.string());
    return false;
  }
  return true;
}

void Log::SetConsoleLevel(LogLevel lowest) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleLevel = lowest;
}

void Log::SetConsole(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.console = enabled;
}

void Log::SetKeepHistory(bool enabled) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.keepHistory = enabled;
  if (!enabled) s.history.clear();
}

bool Log::HistoryContains(std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& line : s.history)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

LogCapture::LogCapture() {
  // Runs on whichever thread logs, hence the lock. The lambda holds this, so the object must stay
  // in place and the destructor must remove the sink.
  sinkId = Log::AddSink([this](const LogRecord& r) {
    std::lock_guard lock(mutex);
    records.push_back(r);
  });
}

std::vector<LogRecord> LogCapture::Records() const {
  std::lock_guard lock(mutex);
  return records;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex);
  records.clear();
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex);
  for (auto& r : records)
    if (r.level == level && r.text.find(text) != std::string::npos) return true;
  return false;
}

// Counts records, not occurrences: a line holding the text twice adds one, and an empty text
// matches every record.
int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex);
  int n = 0;
  for (auto& r : records)
    if (r.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace platform
