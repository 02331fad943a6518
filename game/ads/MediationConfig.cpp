/*
 * Turns a JSON resource into a KMediation_Config, returning a message on failure and an empty
 * optional on success. LoadMediationConfig reads the asset and passes its text to
 * ParseMediationConfig, which fills a local record through Read, ReadIronSource and ReadMax. The
 * first error ends the work and gains the file name on its way up; the caller's record is assigned
 * only once every check has passed.
 */
#include "game/ads/MediationConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Files.h"

namespace inkblade {

namespace {

using Json = nlohmann::json;

// Reads `key` of `object` into `out` when present; an error names the key path.
template <class T>
std::optional<std::string> Read(const Json& object, const char* key, const std::string& path, T& out) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  // The field's type picks the check, made before get() because that throws on a mismatch. A JSON
  // null counts as present, so it is an error, not a default.
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return path + key + ": expected true or false";
  } else {
    if (!it->is_string()) return path + key + ": expected a string";
  }
  out = it->template get<T>();
  return std::nullopt;
}

std::optional<std::string> ReadMax(const Json& root, KMediation_Config::Max& max) {
  auto it = root.find("max");
  if (it == root.end()) return std::nullopt;
  if (!it->is_object()) return std::string("max: expected an object");
  const std::string p = "max.";
  // Each pair carries a pointer, so the copied `field` still writes into `max`. A number under
  // BannerAdUnitId gives "max.BannerAdUnitId: expected a string".
  for (auto [key, field] : {std::pair{"MaxSdkKey", &max.MaxSdkKey},
                            {"InterstitialAdUnitId", &max.InterstitialAdUnitId},
                            {"RewardedAdUnitId", &max.RewardedAdUnitId},
                            {"RewardedInterstitialAdUnitId", &max.RewardedInterstitialAdUnitId},
                            {"BannerAdUnitId", &max.BannerAdUnitId},
                            {"MRecAdUnitId", &max.MRecAdUnitId}})
    if (auto e = Read(*it, key, p, *field)) return e;
  return std::nullopt;
}

std::optional<std::string> ReadIronSource(const Json& root, KMediation_Config::IronSource& iron) {
  auto it = root.find("ironsource");
  if (it == root.end()) return std::nullopt;
  if (!it->is_object()) return std::string("ironsource: expected an object");
  if (auto e = Read(*it, "ironsource_key_android", "ironsource.", iron.ironsource_key_android)) return e;
  return Read(*it, "ironsource_key_ios", "ironsource.", iron.ironsource_key_ios);
}

}  // namespace

std::optional<std::string> ParseMediationConfig(std::string_view text, KMediation_Config& out) {
  // The false turns exceptions off: malformed text comes back as a discarded value instead.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return std::string("not valid JSON");
  if (!root.is_object()) return std::string("expected a JSON object");
  // Starts from the defaults, so an absent key never keeps what `out` held before.
  KMediation_Config config;
  if (auto e = Read(root, "kmediationVersion", "", config.kmediationVersion)) return e;
  if (auto e = Read(root, "enableLogData4Game", "", config.enableLogData4Game)) return e;
  if (auto e = ReadIronSource(root, config.ironsource)) return e;
  if (auto e = ReadMax(root, config.max)) return e;
  out = std::move(config);
  return std::nullopt;
}

std::optional<std::string> LoadMediationConfig(const engine::App& app, KMediation_Config& out) {
  const std::string file = app.AssetPath(std::string("resources/") + kMediationConfigResource + ".json");
  std::optional<std::string> text = engine::ReadTextFile(file);
  if (!text) return file + ": cannot be read";
  KMediation_Config read;
  if (auto e = ParseMediationConfig(*text, read)) return file + ": " + *e;
  // An absent key and an empty one look alike here, since the field defaults to empty.
  if (read.max.MaxSdkKey.empty()) return file + ": max.MaxSdkKey: missing or empty";
  out = std::move(read);
  return std::nullopt;
}

}  // namespace inkblade
