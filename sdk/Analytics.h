#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

// One named event parameter: text or a number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

// The simulated analytics SDK: each event becomes one JSON line
// {"time": seconds since the epoch, "name": ..., "parameters": {name: value, ...}} appended to
// analytics.jsonl in the data folder, parameters in the order given. Collection is on from the
// start, as on a real device; while it is off, events are dropped and nothing is written.
class AnalyticsSdk {
 public:
  static constexpr std::string_view kEventAppOpen = "app_open";
  static constexpr std::string_view kFileName = "analytics.jsonl";

  // `clock` gives the event time; the system clock when empty.
  explicit AnalyticsSdk(std::filesystem::path dataFolder, std::function<double()> clock = {});

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
  void SetCollectionEnabled(bool enabled) { collecting_ = enabled; }
  bool collectionEnabled() const { return collecting_; }

  const std::filesystem::path& file() const { return file_; }

 private:
  void Append(const std::string& line);

  std::filesystem::path file_;
  std::function<double()> clock_;
  bool collecting_ = true;
  bool warnedWriteFailure_ = false;
};

}  // namespace sdk
