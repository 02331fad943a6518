/*
 * Sends each message to the live captures and then to one spdlog logger that writes coloured lines
 * to stderr. Captures register themselves by address in a shared list on construction and leave it
 * on destruction.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

// A function-local static is built on first use, so logging during static initialisation still
// finds a valid list.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto l = std::make_shared<spdlog::logger>("inkblade", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    l->set_level(spdlog::level::info);
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Trace:
      return spdlog::level::trace;
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warn:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      return spdlog::level::off;
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return spdlog::level::info;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  // Recorded before the logger applies its level, so a Debug line is captured even at the default
  // info level.
  for (LogCapture* c : Captures()) c->records_.push_back({level, std::string(message)});
  // The message goes in as an argument, so braces in it are not read as format fields.
  Logger().log(ToSpd(level), "{}", message);
}

void SetLogLevel(LogLevel level) { Logger().set_level(ToSpd(level)); }

bool ParseLogLevel(std::string_view text, LogLevel& out) {
  static constexpr std::pair<std::string_view, LogLevel> names[] = {
      {"trace", LogLevel::Trace}, {"debug", LogLevel::Debug}, {"info", LogLevel::Info},
      {"warn", LogLevel::Warn},   {"error", LogLevel::Error}, {"off", LogLevel::Off}};
  // The match is exact and case-sensitive: "WARN" returns false and leaves out untouched.
  for (auto& [name, level] : names)
    if (name == text) {
      out = level;
      return true;
    }
  return false;
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&](const LogRecord& r) { return r.level == level && r.message.find(text) != std::string::npos; });
}

}  // namespace engine
