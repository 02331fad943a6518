#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// How the simulated advert networks behave. Every rate is a probability in [0, 1]; every time
// is in real seconds.
struct SimulationConfig {
  double fillRate = 1.0;            // chance that a load finds an advert
  double loadLatencySeconds = 1.0;  // from a load request to its loaded / load failed callback
  double displayFailureRate = 0.0;  // chance that a show fails instead of displaying
  double rewardedSeconds = 5.0;     // watching this long earns a rewarded video's reward
  double bannerRefreshSeconds = 30.0;
  std::string networkName = "HouseAds";
  struct Revenue {
    double interstitial = 0.01;
    double rewarded = 0.02;
    double banner = 0.001;
    double appOpen = 0.005;
  } revenueUsd;
  std::uint64_t seed = 1;
};

// Values given on the command line win over the file's; unset ones leave it alone.
struct SimulationOverrides {
  std::optional<double> fillRate;
  std::optional<double> loadLatencySeconds;
  std::optional<double> displayFailureRate;
  std::optional<std::uint64_t> seed;
};

// The first value out of range, as "key: reason"; none when all are usable.
std::optional<std::string> ValidateSimulationConfig(const SimulationConfig& config);

// Reads the JSON object of the simulation file. Absent keys keep their defaults; unknown keys,
// wrong types and values out of range are errors naming the key. `out` is changed only on
// success.
std::optional<std::string> ParseSimulationConfig(std::string_view text, SimulationConfig& out);
std::optional<std::string> LoadSimulationConfigFile(const std::string& path, SimulationConfig& out);

// `base` with the overrides applied; fails, leaving `out` alone, when the result is out of range.
std::optional<std::string> MergeSimulationOverrides(const SimulationConfig& base, const SimulationOverrides& overrides,
                                                    SimulationConfig& out);

}  // namespace sdk
