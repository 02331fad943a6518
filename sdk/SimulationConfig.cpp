/*
 * Turns the simulation's JSON settings into a checked SimulationConfig and lays overrides on top
 * of one. Loading a file hands its text to the parser, which looks for syntax errors and repeated
 * keys, reads the values into a copy, checks the ranges and only then replaces the caller's
 * settings. Merging ends in the same range check. Errors travel up as optional strings: the first
 * one stops the work, and an empty optional means success.
 */
#include "sdk/SimulationConfig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/JsonChecks.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

std::optional<std::string> Rate(std::string_view key, double value) {
  // Stated as a negated range so that NaN fails: both comparisons are false for it, whereas value
  // < 0 || value > 1 would let it through.
  if (!(value >= 0.0 && value <= 1.0)) return std::string(key) + ": must be between 0 and 1";
  return std::nullopt;
}

// Non-negative and finite; a latency or price of infinity would stall or poison the game.
std::optional<std::string> Amount(std::string_view key, double value) {
  if (!(value >= 0.0 && std::isfinite(value))) return std::string(key) + ": must be a finite number >= 0";
  return std::nullopt;
}

// An absent key is no error and leaves out as it was, which is how earlier settings survive.
// Integers count as numbers, so 5 reads as 5.0. Ranges are left to ValidateSimulationConfig.
std::optional<std::string> ReadNumber(const Json& object, const char* key, std::string_view path, double& out) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  if (!it->is_number()) return std::string(path) + ": must be a number";
  out = it->get<double>();
  return std::nullopt;
}

std::optional<std::string> ReadRevenue(const Json& root, SimulationConfig::Revenue& out) {
  auto it = root.find("revenue_usd");
  if (it == root.end()) return std::nullopt;
  if (!it->is_object()) return std::string("revenue_usd: must be an object");
  struct Field {
    const char* key;
    double* value;
  };
  const Field fields[] = {{"interstitial", &out.interstitial},
                          {"rewarded", &out.rewarded},
                          {"banner", &out.banner},
                          {"app_open", &out.appOpen}};
  // Unknown keys are refused before a price is stored, so a misspelt one cannot pass silently as
  // its default.
  for (const auto& [key, value] : it->items()) {
    bool known = false;
    for (const Field& f : fields) known = known || key == f.key;
    if (!known) return "revenue_usd." + key + ": unknown key";
  }
  for (const Field& f : fields) {
    if (auto e = ReadNumber(*it, f.key, std::string("revenue_usd.") + f.key, *f.value)) return e;
  }
  return std::nullopt;
}

std::optional<std::string> ReadSeed(const Json& root, std::uint64_t& out) {
  auto it = root.find("seed");
  if (it == root.end()) return std::nullopt;
  // The parser stores whole literals without a sign as unsigned, so -1, 1.0 and numbers beyond 64
  // bits are refused.
  if (!it->is_number_unsigned()) return std::string("seed: must be a whole number >= 0");
  out = it->get<std::uint64_t>();
  return std::nullopt;
}

std::optional<std::string> ReadRoot(const Json& root, SimulationConfig& c) {
  // Lists the keys of the readers below; a key read there but absent here would be refused as
  // unknown.
  static constexpr const char* kKeys[] = {"fill_rate",
                                          "load_latency_seconds",
                                          "display_failure_rate",
                                          "rewarded_seconds",
                                          "banner_refresh_seconds",
                                          "network_name",
                                          "revenue_usd",
                                          "seed"};
  for (const auto& [key, value] : root.items()) {
    bool known = false;
    for (const char* k : kKeys) known = known || key == k;
    if (!known) return key + ": unknown key";
  }
  const std::pair<const char*, double*> numbers[] = {{"fill_rate", &c.fillRate},
                                                     {"load_latency_seconds", &c.loadLatencySeconds},
                                                     {"display_failure_rate", &c.displayFailureRate},
                                                     {"rewarded_seconds", &c.rewardedSeconds},
                                                     {"banner_refresh_seconds", &c.bannerRefreshSeconds}};
  for (const auto& [key, value] : numbers) {
    if (auto e = ReadNumber(root, key, key, *value)) return e;
  }
  if (auto it = root.find("network_name"); it != root.end()) {
    if (!it->is_string() || it->get<std::string>().empty())
      return std::string("network_name: must be a non-empty string");
    c.networkName = it->get<std::string>();
  }
  if (auto e = ReadRevenue(root, c.revenueUsd)) return e;
  return ReadSeed(root, c.seed);
}

// Capped so a paid value in millionths still fits a 64-bit integer with room to spare.
std::optional<std::string> Price(std::string_view key, double value) {
  // At the cap, 1000 becomes 1,000,000,000 millionths. NaN fails here too.
  if (!(value >= 0.0 && value <= 1000.0)) return std::string(key) + ": must be between 0 and 1000";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ValidateSimulationConfig(const SimulationConfig& c) {
  if (auto e = Rate("fill_rate", c.fillRate)) return e;
  if (auto e = Amount("load_latency_seconds", c.loadLatencySeconds)) return e;
  if (auto e = Rate("display_failure_rate", c.displayFailureRate)) return e;
  if (auto e = Amount("rewarded_seconds", c.rewardedSeconds)) return e;
  // A refresh of zero would reload the banner on every pump.
  if (!(c.bannerRefreshSeconds > 0.0 && std::isfinite(c.bannerRefreshSeconds)))
    return std::string("banner_refresh_seconds: must be a finite number > 0");
  if (auto e = Price("revenue_usd.interstitial", c.revenueUsd.interstitial)) return e;
  if (auto e = Price("revenue_usd.rewarded", c.revenueUsd.rewarded)) return e;
  if (auto e = Price("revenue_usd.banner", c.revenueUsd.banner)) return e;
  return Price("revenue_usd.app_open", c.revenueUsd.appOpen);
}

std::optional<std::string> ParseSimulationConfig(std::string_view text, SimulationConfig& out) {
  // Json::parse would throw on malformed text, so syntax is checked first and errors are returned
  // with their position.
  if (auto syntax = engine::LocateJsonSyntaxError(text)) {
    return "line " + std::to_string(syntax->at.line) + ", column " + std::to_string(syntax->at.column) + ": " +
           syntax->reason;
  }
  // A parsed object holds one value per key, so repeats can only be found in the text.
  if (auto twice = engine::FindDuplicateJsonKey(text)) return twice;
  const Json root = Json::parse(text);
  if (!root.is_object()) return std::string("the simulation settings must be a JSON object");
  // Starts from the caller's values, not fresh defaults: a key missing from the text keeps what
  // out already held.
  SimulationConfig read = out;
  if (auto e = ReadRoot(root, read)) return e;
  if (auto e = ValidateSimulationConfig(read)) return e;
  out = std::move(read);
  return std::nullopt;
}

std::optional<std::string> LoadSimulationConfigFile(const std::string& path, SimulationConfig& out) {
  std::optional<std::string> text = engine::ReadTextFile(path);
  if (!text) return path + ": cannot be read";
  // Errors read like sim.json: fill_rate: must be between 0 and 1.
  if (auto e = ParseSimulationConfig(*text, out)) return path + ": " + *e;
  return std::nullopt;
}

std::optional<std::string> MergeSimulationOverrides(const SimulationConfig& base, const SimulationOverrides& o,
                                                    SimulationConfig& out) {
  // Working on a copy lets base and out be the same object. The whole result is checked, so a bad
  // value in base is reported too.
  SimulationConfig merged = base;
  if (o.fillRate) merged.fillRate = *o.fillRate;
  if (o.loadLatencySeconds) merged.loadLatencySeconds = *o.loadLatencySeconds;
  if (o.displayFailureRate) merged.displayFailureRate = *o.displayFailureRate;
  if (o.seed) merged.seed = *o.seed;
  if (auto e = ValidateSimulationConfig(merged)) return e;
  out = std::move(merged);
  return std::nullopt;
}

}  // namespace sdk
