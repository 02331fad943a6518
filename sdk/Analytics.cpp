#include "sdk/Analytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sdk {

AnalyticsSdk::AnalyticsSdk(std::filesystem::path dataFolder, std::function<double()> clock)
    : file_(std::move(dataFolder) / kFileName), clock_(std::move(clock)) {
  if (!clock_) {
    clock_ = [] {
      using namespace std::chrono;
      return duration<double>(system_clock::now().time_since_epoch()).count();
    };
  }
}

void AnalyticsSdk::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AnalyticsSdk::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  if (!collecting_) return;
  nlohmann::ordered_json line;
  line["time"] = clock_();
  line["name"] = std::string(name);
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) {
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  }
  line["parameters"] = std::move(params);
  // Invalid UTF-8 in a name must not throw out of the game's event call.
  Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// Opened per event, so a file that could not be written once is tried again for the next one.
void AnalyticsSdk::Append(const std::string& line) {
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
  if (out && out.flush()) return;
  if (!warnedWriteFailure_) {
    warnedWriteFailure_ = true;
    engine::LogWarn("Analytics: cannot write " + file_.string() + "; events are being lost");
  }
}

}  // namespace sdk
