#pragma once
// Engine log: three levels, written to the console and to a log file, with sinks so tests and
// the automation script can see what was logged.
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

  // The log file is appended to; an empty path closes it.
  static void SetFile(const std::string& path);
  static void SetConsole(bool enabled);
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
