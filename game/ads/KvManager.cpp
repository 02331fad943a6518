#include "game/ads/KvManager.h"

#include "engine/core/App.h"
#include "game/ads/KMediation_AdaptSwitcher.h"
#include "game/ads/KMediation_Adapter.h"
#include "game/core/KeySave.h"

namespace inkblade {

void KvManager::OnCreate() {
  if (!instance) instance = this;
  Init();
}

void KvManager::Init() {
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
  if (!AdsRemoved() && KMediation_AdaptSwitcher::IsInterstitialReady()) {
    KMediation_AdaptSwitcher::ShowInterstitial(std::move(complete), std::move(failed), "Home", 0);
    SetBoolIsAdsComplete(true);
  } else {
    if (failed) failed();
    // A request refused while an earlier advert is still inside its window (often the very
    // one on screen) leaves that window alone.
    if (!IsRoutineRunning(kClearRoutine)) SetBoolIsAdsComplete(false);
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
  // Each show has its own 3 s: a clear left over from an earlier show must not cut a later one
  // short, or the later advert's close would read as the player coming back.
  StopRoutine(kClearRoutine);
  if (shown) StartRoutine(kClearRoutine, ClearShowCompleteLater());
}

engine::Routine KvManager::ClearShowCompleteLater() {
  co_await engine::WaitRealSeconds{kShowCompleteSeconds};
  isAdsShowComplete = false;
}

}  // namespace inkblade
