#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class App;
}

namespace inkblade {

// The mediation configuration record, as the authoring tool writes it.
struct KMediation_Config {
  std::string kmediationVersion = "v2.1";
  bool enableLogData4Game = false;
  struct IronSource {
    std::string ironsource_key_android, ironsource_key_ios;
  } ironsource;
  struct Max {
    std::string MaxSdkKey, InterstitialAdUnitId, RewardedAdUnitId, RewardedInterstitialAdUnitId, BannerAdUnitId,
        MRecAdUnitId;
  } max;
};

inline constexpr const char* kMediationConfigResource = "korvel_mediation_config";

// Parses the configuration text. Absent keys keep their defaults; a key of the wrong type is
// an error naming it. The error never quotes a value: the SDK key must not reach a log.
std::optional<std::string> ParseMediationConfig(std::string_view text, KMediation_Config& out);

// Reads the text resource of that name from the assets ("resources/<name>.json"). One without
// an SDK key is refused as well: the advert SDK cannot start without it.
std::optional<std::string> LoadMediationConfig(const engine::App& app, KMediation_Config& out);

}  // namespace inkblade
