// Any text as the advert simulation's settings: usable settings, or an error naming what is wrong.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "sdk/SimulationConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  sdk::SimulationConfig config;
  config.fillRate = 0.5;
  const sdk::SimulationConfig before = config;
  std::optional<std::string> error = sdk::ParseSimulationConfig(text, config);
  if (error) {
    FUZZ_CHECK(!error->empty());
    FUZZ_CHECK(config.fillRate == before.fillRate && config.seed == before.seed);
    return 0;
  }
  FUZZ_CHECK(!sdk::ValidateSimulationConfig(config));
  FUZZ_CHECK(config.fillRate >= 0 && config.fillRate <= 1);
  FUZZ_CHECK(config.displayFailureRate >= 0 && config.displayFailureRate <= 1);
  FUZZ_CHECK(std::isfinite(config.loadLatencySeconds) && config.loadLatencySeconds >= 0);
  FUZZ_CHECK(config.bannerRefreshSeconds > 0 && !config.networkName.empty());
  // Whatever was read, merging nothing over it keeps it.
  sdk::SimulationConfig merged;
  FUZZ_CHECK(!sdk::MergeSimulationOverrides(config, {}, merged));
  FUZZ_CHECK(merged.fillRate == config.fillRate && merged.seed == config.seed);
  return 0;
}
