/*
 * Applies the game's own advert rules before passing calls to the switcher: the "RemoveAds"
 * setting, and a flag that marks a recent full-screen show. Creation sets up mediation, and the
 * start asks for an interstitial if none is ready. The app-open logic reads the flag to recognise
 * a resume caused by an advert.
 */
#include "game/ads/KvManager.h"

#include "engine/core/App.h"
#include "game/ads/KMediation_AdaptSwitcher.h"
#include "game/ads/KMediation_Adapter.h"
#include "game/core/Extension.h"
#include "game/core/KeySave.h"

namespace inkblade {

void KvManager::OnCreate() {
  if (!instance) instance = this;
  Init();
}

void KvManager::Init() {
  // Set before SetupMAX, because the adapter reads this shared colour when it creates the banner.
  KMediation_Adapter::bannerBackgroundColor = {0, 0, 0, 0};
  KMediation_AdaptSwitcher::SetupMAX();
}

void KvManager::OnStart() {
  if (!KMediation_AdaptSwitcher::IsInterstitialReady()) KMediation_AdaptSwitcher::LoadInterstitial();
}

bool KvManager::AdsRemoved() const { return app().prefs().GetInt(KeySave::RemoveAds) != 0; }

void KvManager::ShowBanner() {
  if (!AdsRemoved()) KMediation_AdaptSwitcher::ShowBanner();
}

void KvManager::HideBanner() { KMediation_AdaptSwitcher::HideBanner(); }

void KvManager::ShowInterstitial(Callback complete, Callback failed) {
  // With adverts removed or none ready, the caller gets `failed` at once and the flag is cleared,
  // so the game can go on without waiting.
  if (!AdsRemoved() && KMediation_AdaptSwitcher::IsInterstitialReady()) {
    KMediation_AdaptSwitcher::ShowInterstitial(std::move(complete), std::move(failed), "Home", 0);
    SetBoolIsAdsComplete(true);
  } else {
    if (failed) failed();
    SetBoolIsAdsComplete(false);
  }
}

void KvManager::ShowRewardedVideo(Callback complete, Callback failed) {
  KMediation_AdaptSwitcher::ShowRewardedVideo(std::move(complete), std::move(failed), "Home", 0);
  SetBoolIsAdsComplete(true);
}

bool KvManager::IsInterstitialReady() const { return KMediation_AdaptSwitcher::IsInterstitialReady(); }
bool KvManager::IsInterstitial() const { return KMediation_AdaptSwitcher::IsInterstitialReady(); }
bool KvManager::IsRewardedVideo() const { return KMediation_AdaptSwitcher::IsRewardedVideoReady(); }
void KvManager::LoadInterstitial() { KMediation_AdaptSwitcher::LoadInterstitial(); }
void KvManager::LoadRewardedVideo() { KMediation_AdaptSwitcher::LoadRewardedVideo(); }

void KvManager::SetBoolIsAdsComplete(bool shown) {
  isAdsShowComplete = shown;
  if (!shown) return;
  // Only the latest show's wait clears the flag: an earlier one ends too soon after a second show.
  const int show = ++shows_;
  Extension::StartDelayAction(*this, kShowCompleteSeconds, true, [this, show] {
    if (show == shows_) isAdsShowComplete = false;
  });
}

}  // namespace inkblade
