#pragma once

// The advert units this build serves, set with the build (the CMake cache settings in
// game/CMakeLists.txt).
namespace inkblade::adunits {

extern const char* const kInterstitial;
extern const char* const kRewarded;
extern const char* const kBanner;
extern const char* const kAppOpen;

}  // namespace inkblade::adunits
