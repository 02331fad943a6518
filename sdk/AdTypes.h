#pragma once
#include <string>
#include <string_view>

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec };
std::string_view AdFormatName(AdFormat format);  // "INTER", "REWARDED", "BANNER", "MREC"

// What a paid or shown impression was.
struct AdInfo {
  std::string networkName;
  std::string adUnitId;
  AdFormat format = AdFormat::Interstitial;
  std::string formatLabel;  // AdFormatName(format), as the impression reports it
  double revenueUsd = 0.0;
};

enum class AdErrorCode {
  NoFill = 204,
  NotInitialized = -5,
  AdNotReady = -24,
  DisplayFailed = -23,
  InvalidUnit = -22,
};
std::string_view AdErrorCodeName(AdErrorCode code);  // "NO_FILL", ...

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

}  // namespace sdk
