/*
 * Binds the advert unit ids to macros that the build must define, so callers need no macros.
 */
#include "game/ads/AdUnits.h"

namespace inkblade::adunits {

const char* const kInterstitial = INKBLADE_INTERSTITIAL_AD_UNIT;
const char* const kRewarded = INKBLADE_REWARDED_AD_UNIT;
const char* const kBanner = INKBLADE_BANNER_AD_UNIT;
const char* const kAppOpen = INKBLADE_APP_OPEN_AD_UNIT;

}  // namespace inkblade::adunits
