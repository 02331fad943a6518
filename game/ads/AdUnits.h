#pragma once

// The advert units this build serves, set with the build (see the CMake cache settings in
// game/CMakeLists.txt).
namespace inkblade::adunits {

#ifndef INKBLADE_INTERSTITIAL_AD_UNIT
#error "INKBLADE_INTERSTITIAL_AD_UNIT is set by the build"
#endif

inline constexpr const char* kInterstitial = INKBLADE_INTERSTITIAL_AD_UNIT;
inline constexpr const char* kRewarded = INKBLADE_REWARDED_AD_UNIT;
inline constexpr const char* kBanner = INKBLADE_BANNER_AD_UNIT;
inline constexpr const char* kAppOpen = INKBLADE_APP_OPEN_AD_UNIT;

}  // namespace inkblade::adunits
