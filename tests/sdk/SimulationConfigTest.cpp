/*
 * Checks how the advert simulation gets its settings: from JSON text or a file, and from overrides
 * merged on top. These functions return an optional error text, where nullopt means success, and
 * fill an output argument. The rule behind most tests is that the output changes only on success:
 * a refused input leaves the caller's settings as they were. Errors are matched by a part of their
 * text that names the key, the place or the file.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/SimulationConfig.h"

namespace {

// These numbers are those of the shipped file, so a change to that file has to be made here too.
TEST(SimulationConfig, ReadsTheShippedFile) {
  sdk::SimulationConfig config;
  ASSERT_EQ(sdk::LoadSimulationConfigFile(INKBLADE_SOURCE_ASSETS "/sdk/simulation.json", config), std::nullopt);
  EXPECT_DOUBLE_EQ(config.fillRate, 0.9);
  EXPECT_DOUBLE_EQ(config.loadLatencySeconds, 1.5);
  EXPECT_DOUBLE_EQ(config.revenueUsd.rewarded, 0.025);
  EXPECT_EQ(config.networkName, "HouseAds");
}

// An absent key keeps its default at both levels: giving only the banner revenue leaves its
// neighbours in revenue_usd alone. The fill rate is written as a whole number and must still be
// accepted.
TEST(SimulationConfig, AbsentKeysKeepDefaults) {
  sdk::SimulationConfig config;
  ASSERT_EQ(sdk::ParseSimulationConfig(R"({"fill_rate": 0, "seed": 42, "revenue_usd": {"banner": 0.5}})", config),
            std::nullopt);
  EXPECT_DOUBLE_EQ(config.fillRate, 0.0);
  EXPECT_EQ(config.seed, 42u);
  EXPECT_DOUBLE_EQ(config.revenueUsd.banner, 0.5);
  EXPECT_DOUBLE_EQ(config.revenueUsd.interstitial, sdk::SimulationConfig{}.revenueUsd.interstitial);
  EXPECT_DOUBLE_EQ(config.loadLatencySeconds, sdk::SimulationConfig{}.loadLatencySeconds);
}

// Each bad input names what is wrong, and the settings already held are left as they were.
TEST(SimulationConfig, BadInputNamesTheKeyAndChangesNothing) {
  // expected is a part of the message, so wording around it may change freely.
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"fill_rate": 1.5})", "fill_rate: must be between 0 and 1"},
      {R"({"fill_rate": "high"})", "fill_rate: must be a number"},
      {R"({"display_failure_rate": -0.1})", "display_failure_rate: must be between 0 and 1"},
      {R"({"load_latency_seconds": -1})", "load_latency_seconds: must be a finite number >= 0"},
      {R"({"banner_refresh_seconds": 0})", "banner_refresh_seconds: must be a finite number > 0"},
      {R"({"fil_rate": 0.5})", "fil_rate: unknown key"},
      {R"({"revenue_usd": {"video": 1}})", "revenue_usd.video: unknown key"},
      {R"({"revenue_usd": {"rewarded": -2}})", "revenue_usd.rewarded: must be between 0 and 1000"},
      {R"({"revenue_usd": {"app_open": 1e300}})", "revenue_usd.app_open: must be between 0 and 1000"},
      {R"({"revenue_usd": 3})", "revenue_usd: must be an object"},
      {R"({"seed": -3})", "seed: must be a whole number >= 0"},
      {R"({"seed": 1.5})", "seed: must be a whole number >= 0"},
      {R"({"network_name": ""})", "network_name: must be a non-empty string"},
      {R"([1, 2])", "the simulation settings must be a JSON object"},
      {R"({"seed": 1, "seed": 2})", "'seed' is given twice"},
      {"{\n  \"fill_rate\": 0.5,\n}", "line 3, column 1"},
  };
  for (const Case& c : cases) {
    sdk::SimulationConfig config;
    // 0.25 appears in none of the inputs, so a fill rate written before the error was found would
    // be noticed.
    config.fillRate = 0.25;
    std::optional<std::string> error = sdk::ParseSimulationConfig(c.text, config);
    ASSERT_TRUE(error) << c.text;
    EXPECT_NE(error->find(c.expected), std::string::npos) << c.text << " -> " << *error;
    EXPECT_DOUBLE_EQ(config.fillRate, 0.25) << c.text;
  }
}

TEST(SimulationConfig, MissingFileIsNamed) {
  sdk::SimulationConfig config;
  std::optional<std::string> error = sdk::LoadSimulationConfigFile("/nonexistent/simulation.json", config);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("/nonexistent/simulation.json"), std::string::npos);
}

TEST(SimulationConfig, OverridesWinOnlyWhereGiven) {
  sdk::SimulationConfig base;
  base.fillRate = 0.9;
  base.loadLatencySeconds = 2;
  base.seed = 7;
  sdk::SimulationOverrides overrides;
  // Zero is a real override here: what counts is whether a value was given, not whether it differs
  // from zero.
  overrides.fillRate = 0.0;
  overrides.seed = 99;
  sdk::SimulationConfig merged;
  ASSERT_EQ(sdk::MergeSimulationOverrides(base, overrides, merged), std::nullopt);
  EXPECT_DOUBLE_EQ(merged.fillRate, 0.0);
  EXPECT_EQ(merged.seed, 99u);
  // Not overridden, so it comes from base and not from the defaults that merged started with.
  EXPECT_DOUBLE_EQ(merged.loadLatencySeconds, 2.0);
}

TEST(SimulationConfig, OverrideOutOfRangeIsRefused) {
  sdk::SimulationConfig merged;
  merged.fillRate = 0.5;
  sdk::SimulationOverrides overrides;
  // Overrides are held to the same limit of 0 to 1 as the file, and the error uses the file's key
  // name.
  overrides.displayFailureRate = 2.0;
  std::optional<std::string> error = sdk::MergeSimulationOverrides(sdk::SimulationConfig{}, overrides, merged);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("display_failure_rate"), std::string::npos);
  EXPECT_DOUBLE_EQ(merged.fillRate, 0.5);
}

}  // namespace
