/*
 * Declares the logging calls, the level setting and a capture that keeps messages in memory. The
 * LogDebug to LogError helpers all go through Log, which is a friend of LogCapture so that it can
 * append to the private records.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A new level also needs a case in ToSpd and a name in ParseLogLevel.
enum class LogLevel { Trace, Debug, Info, Warn, Error, Off };

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) { Log(LogLevel::Debug, m); }
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarn(std::string_view m) { Log(LogLevel::Warn, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

void SetLogLevel(LogLevel level);
bool ParseLogLevel(std::string_view text, LogLevel& out);  // trace, debug, info, warn, error, off

struct LogRecord {
  LogLevel level;
  std::string message;
};

// Collects every log line while alive, for tests. Captures nest; each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  // The shared list holds this object's address, so a copy would never be registered.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& records() const { return records_; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count() const { return static_cast<int>(records_.size()); }
  void Clear() { records_.clear(); }

 private:
  friend void Log(LogLevel, std::string_view);
  std::vector<LogRecord> records_;
};

}  // namespace engine
