/*
 * Holds the advert settings and the current adapter as static state, and stands between the game's
 * advert calls and that adapter. SetupMAX must run first: it loads the configuration, builds the
 * adapter on a persistent object and starts it. Each show stores its outcome callbacks on the
 * adapter, where they stay until the next show of the same kind replaces them.
 */
#include "game/ads/KMediation_AdaptSwitcher.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/ads/AdUnits.h"
#include "game/ads/KMediation_AdapterMAX.h"
#include "game/ads/MediationConfig.h"

namespace inkblade {

void KMediation_AdaptSwitcher::SetupMAX() {
  engine::App& app = engine::App::Current();
  KMediation_Config config;
  // A returned value is the error text, and an empty result means success. On failure the adapter
  // reference is cleared, so one left by an earlier setup is no longer used.
  if (auto error = LoadMediationConfig(app, config)) {
    engine::LogError("[MAX setup] No advert mediation configuration (" + *error + "): the game runs without adverts");
    adapter.Reset();
    return;
  }
  enableLogData4Game = config.enableLogData4Game;
  MaxSdkKey = config.max.MaxSdkKey;
  RewardedInterstitialAdUnitId = config.max.RewardedInterstitialAdUnitId;
  MRecAdUnitId = config.max.MRecAdUnitId;
  // These three ids come from the build, while the key and the other two ids come from the loaded
  // configuration.
  InterstitialAdUnitId = adunits::kInterstitial;
  RewardedAdUnitId = adunits::kRewarded;
  BannerAdUnitId = adunits::kBanner;
  // The SDK key stays out of the log.
  engine::LogInfo("[MAX setup] InterstitialAdUnitId " + InterstitialAdUnitId + " RewardedAdUnitId " + RewardedAdUnitId +
                  " RewardedInterstitialAdUnitId " + RewardedInterstitialAdUnitId + " BannerAdUnitId " +
                  BannerAdUnitId + " MRecAdUnitId " + MRecAdUnitId);
  engine::GameObject* obj = app.CreateObject("[KMediation] MAX");
  app.DontDestroyOnLoad(*obj);
  // Setup has to come before Init, because Init hands the stored key to the SDK and the later
  // loads use the stored ids.
  KMediation_AdapterMAX* max = obj->AddComponent<KMediation_AdapterMAX>()->Setup(
      MaxSdkKey, InterstitialAdUnitId, RewardedAdUnitId, RewardedInterstitialAdUnitId, BannerAdUnitId, MRecAdUnitId);
  // Assigned before Init, so a switcher call made while the SDK starts already finds the adapter.
  adapter = max;
  max->Init();
}

void KMediation_AdaptSwitcher::ShowBanner() {
  if (adapter) adapter->ShowBanner();
}

void KMediation_AdaptSwitcher::HideBanner() {
  if (adapter) adapter->HideBanner();
}

void KMediation_AdaptSwitcher::DestroyBanner() {
  if (adapter) adapter->DestroyBanner();
}

void KMediation_AdaptSwitcher::CreatBanner() {
  if (adapter) adapter->CreatBanner();
}

bool KMediation_AdaptSwitcher::IsInterstitialReady() { return adapter && adapter->interstitialReady(); }

void KMediation_AdaptSwitcher::ShowInterstitial(Callback onComplete, Callback onFail, const std::string& where,
                                                int maxLevel) {
  if (!adapter) {
    if (onFail) onFail();
    return;
  }
  adapter->onRewardInterstitialSussess = nullptr;
  adapter->onRewardInterstitialFaild = nullptr;
  // Both callbacks must be in place before the show starts, since the adapter reads them when the
  // advert ends. Either may be empty.
  adapter->onRewardInterstitialSussess = std::move(onComplete);
  adapter->onRewardInterstitialFaild = std::move(onFail);
  adapter->ShowInterstitial(where, maxLevel);
}

void KMediation_AdaptSwitcher::LoadInterstitial() {
  if (adapter) adapter->LoadInterstitial();
}

bool KMediation_AdaptSwitcher::IsRewardedVideoReady() { return adapter && adapter->rewardedVideoReady(); }

void KMediation_AdaptSwitcher::ShowRewardedVideo(Callback onComplete, Callback onFail, const std::string& where,
                                                 int maxLevel) {
  // Without an adapter the video is as unavailable as an unloaded one: the caller hears so.
  if (!adapter) {
    if (onFail) onFail();
    return;
  }
  adapter->onRewardedVideoSuccess = nullptr;
  adapter->onRewardedVideoFail = nullptr;
  adapter->onRewardedVideoSuccess = std::move(onComplete);
  adapter->onRewardedVideoFail = std::move(onFail);
  adapter->ShowRewardedVideo(where, maxLevel);
}

void KMediation_AdaptSwitcher::LoadRewardedVideo() {
  // A video that is already loaded is kept, and no second load is requested. LoadInterstitial has
  // no such check and leaves it to its caller.
  if (adapter && !adapter->rewardedVideoReady()) adapter->LoadRewardedVideo();
}

}  // namespace inkblade
