#pragma once
// Engine log: three levels, written to a log file and (from a chosen level up) to the console,
// with sinks so tests and the automation script can see what was logged.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Sinks are called for every record, in the order they were added.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // The log file is appended to; an empty path closes it. False when it cannot be opened.
  static bool SetFile(const std::string& path);
  // The game's own log file, $XDG_STATE_HOME/paillette/paillette.log (by default
  // ~/.local/state/paillette/paillette.log): what a player sends along with a bug report.
  static std::filesystem::path DefaultFile();
  // Opens the file for appending after creating its folder. A file past maxBytes is first
  // moved aside to "<name>.1" (replacing an older one), so the log never grows without bound
  // yet keeps the run before the last one.
  static bool OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes = 1u << 20);
  static void SetConsole(bool enabled);
  // Records below this level go only to the file and the sinks (the game's console shows
  // errors; tools and tests see everything, the default).
  static void SetConsoleLevel(LogLevel lowest);
  // Keeps every record of the run in memory (the automation script's expect-log reads it).
  static void SetKeepHistory(bool enabled);
  static bool HistoryContains(std::string_view text);
};

// Records every log line written while it lives; for tests that assert "this must log X".
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy: a background thread (the store's checkpointer) may log while a test reads.
  std::vector<LogRecord> Records() const;
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear();

 private:
  int sinkId = 0;
  mutable std::mutex mutex;
  std::vector<LogRecord> records;
};

}  // namespace platform
