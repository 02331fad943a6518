/*
 * Drives the mediation SDK through its callbacks. Setup stores the ids, Init starts the SDK, and
 * only its answer, OnSdkInitialized, fills the callback tables and requests the first adverts.
 * From there each format runs in a loop: a load that succeeds resets its failure count, a load
 * that fails is retried after a growing wait, and a closed advert reports to the caller and makes
 * way for the next load. The callbacks hold a Ref to the component and test it, because the SDK
 * may answer after the component has gone.
 */
#include "game/ads/KMediation_AdapterMAX.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "sdk/SdkHost.h"

namespace inkblade {

namespace {
using Self = engine::Ref<KMediation_AdapterMAX>;

// Runs a copy: the caller's callback may ask for the next advert, which replaces the stored
// one while it is still running.
void Invoke(const KMediation_Adapter::Callback& stored) {
  if (KMediation_Adapter::Callback call = stored) call();
}
}  // namespace

KMediation_AdapterMAX* KMediation_AdapterMAX::Setup(std::string maxSdkKey, std::string interstitialAdUnitId,
                                                    std::string rewardedAdUnitId,
                                                    std::string rewardedInterstitialAdUnitId,
                                                    std::string bannerAdUnitId, std::string mRecAdUnitId) {
  MaxSdkKey = std::move(maxSdkKey);
  InterstitialAdUnitId = std::move(interstitialAdUnitId);
  RewardedAdUnitId = std::move(rewardedAdUnitId);
  RewardedInterstitialAdUnitId = std::move(rewardedInterstitialAdUnitId);
  BannerAdUnitId = std::move(bannerAdUnitId);
  MRecAdUnitId = std::move(mRecAdUnitId);
  return this;
}

// The shift doubles the wait: attempt 1 gives 1 << 1 = 2 seconds, attempt 3 gives 8, and attempt 6
// and later give 64. The clamp also keeps a long run of failures from shifting past the width of
// an int.
int KMediation_AdapterMAX::RetryDelay(int attempt) { return 1 << std::clamp(attempt, 1, 6); }

// Null when the run has no SDK host. The ready checks then answer false, and the load and banner
// calls do nothing.
sdk::MediationSdk* KMediation_AdapterMAX::Sdk() const {
  sdk::SdkHost* host = app().GetSubsystem<sdk::SdkHost>();
  return host ? &host->mediation() : nullptr;
}

void KMediation_AdapterMAX::Init() {
  if (sdk::MediationSdk* max = Sdk()) {
    max->SetSdkKey(MaxSdkKey);
    // Nothing is loaded until this callback arrives, so both ready checks depend on it for their
    // first advert.
    max->Initialize([self = Self(this)] {
      if (self) self->OnSdkInitialized();
    });
  } else {
    engine::LogWarn("[MaxAdapter] No advert SDK in this run: adverts are off");
  }
  // Marks the end of this call, not a ready SDK: the line is also logged when there is no SDK, and
  // OnSdkInitialized reports the real start.
  engine::LogInfo("[MaxAdapter] InitComplete");
}

void KMediation_AdapterMAX::OnSdkInitialized() {
  engine::LogInfo("MAX SDK Initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  Self self(this);
  auto revenue = [self](const std::string&, const sdk::AdInfo& info) {
    if (self) self->OnAdRevenuePaid(info);
  };
  sdk::MediationSdk& max = *Sdk();
  max.Callbacks(sdk::AdFormat::Interstitial).revenuePaid = revenue;
  max.Callbacks(sdk::AdFormat::Rewarded).revenuePaid = revenue;
  // Does the same as the shared handler, with a log line that tells banner payments apart.
  auto bannerRevenue = [self](const std::string&, const sdk::AdInfo& info) {
    engine::LogInfo("Banner ad revenue paid");
    if (self) self->OnAdRevenuePaid(info);
  };
  max.Callbacks(sdk::AdFormat::Banner).revenuePaid = bannerRevenue;
  max.Callbacks(sdk::AdFormat::MRec).revenuePaid = revenue;
}

// Sends one "ad_impression" event per paid impression. The currency is fixed because the amount is
// taken from revenueUsd.
void KMediation_AdapterMAX::OnAdRevenuePaid(const sdk::AdInfo& info) {
  sdk::SdkHost* host = app().GetSubsystem<sdk::SdkHost>();
  if (!host) return;
  host->analytics().LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                               {"ad_source", info.networkName},
                                               {"ad_unit_name", info.adUnitId},
                                               {"ad_format", info.formatLabel},
                                               {"value", info.revenueUsd},
                                               {"currency", std::string("USD")}});
}

// The count is passed by reference, so each format keeps its own run of failures and the increment
// outlasts this call. The first failure raises it from 0 to 1 and waits 2 seconds, the second
// waits 4. A successful load sets it back to 0.
void KMediation_AdapterMAX::RetryLoad(int& attempt, bool interstitial) {
  attempt += 1;
  const auto delay = static_cast<float>(RetryDelay(attempt));
  StartRoutine(interstitial ? "LoadInterstitial" : "LoadRewardedVideo", LoadLater(delay, interstitial));
}

engine::Routine KMediation_AdapterMAX::LoadLater(float seconds, bool interstitial) {
  // The flag and the delay are taken by value, so they stay valid while the routine is suspended.
  co_await engine::WaitSeconds{seconds};
  if (interstitial)
    LoadInterstitial();
  else
    LoadRewardedVideo();
}

// ---- interstitials ----

void KMediation_AdapterMAX::InitializeInterstitialAds() {
  Self self(this);
  sdk::AdCallbacks& cb = Sdk()->Callbacks(sdk::AdFormat::Interstitial);
  cb.loaded = [self](const std::string&, const sdk::AdInfo&) {
    engine::LogInfo("Interstitial loaded");
    if (self) self->interstitialRetryAttempt = 0;
  };
  cb.loadFailed = [self](const std::string&, const sdk::AdError& error) {
    engine::LogInfo("Interstitial failed to load with error code: " + error.message);
    if (self) self->RetryLoad(self->interstitialRetryAttempt, true);
  };
  cb.displayFailed = [self](const std::string&, const sdk::AdError& error, const sdk::AdInfo&) {
    engine::LogInfo("Interstitial failed to display with error code: " + error.message);
    if (!self) return;
    // Game time runs again even if the scale was at zero when the advert failed. The retry wait in
    // LoadLater counts game time too, so a stopped clock would hold it up.
    self->app().time().timeScale = 1;
    self->LoadInterstitial();
  };
  cb.hidden = [self](const std::string&, const sdk::AdInfo&) {
    if (!self) return;
    // For an interstitial, being closed is what counts as success, so the caller continues from
    // here.
    Invoke(self->onRewardInterstitialSussess);
    engine::LogInfo("Interstitial dismissed");
    // Tested again because the caller's callback may have destroyed this component, for instance
    // by changing scene.
    if (self) self->LoadInterstitial();
  };
  cb.displayed = nullptr;
  cb.clicked = nullptr;
  LoadInterstitial();
}

bool KMediation_AdapterMAX::interstitialReady() const {
  const sdk::MediationSdk* max = Sdk();
  return max && max->IsInterstitialReady(InterstitialAdUnitId);
}

void KMediation_AdapterMAX::LoadInterstitial() {
  engine::LogInfo("[MAXX] Load Interstitial video");
  if (sdk::MediationSdk* max = Sdk()) max->LoadInterstitial(InterstitialAdUnitId);
}

// The placement arguments are not used with this SDK. Callers check interstitialReady first, since
// a call with nothing loaded returns without running either callback.
void KMediation_AdapterMAX::ShowInterstitial(const std::string&, int) {
  if (!interstitialReady()) return;
  engine::LogInfo("Show Interstitial");
  Sdk()->ShowInterstitial(InterstitialAdUnitId);
}

// ---- rewarded videos ----

void KMediation_AdapterMAX::InitializeRewardedAds() {
  Self self(this);
  sdk::AdCallbacks& cb = Sdk()->Callbacks(sdk::AdFormat::Rewarded);
  cb.loaded = [self](const std::string&, const sdk::AdInfo&) {
    engine::LogInfo("Rewarded ad loaded");
    if (self) self->rewardedRetryAttempt = 0;
  };
  cb.loadFailed = [self](const std::string&, const sdk::AdError& error) {
    engine::LogInfo("Rewarded ad failed to load with error code: " + error.message);
    if (self) self->RetryLoad(self->rewardedRetryAttempt, false);
  };
  cb.displayFailed = [self](const std::string&, const sdk::AdError& error, const sdk::AdInfo&) {
    engine::LogInfo("Rewarded ad failed to display with error code: " + error.message);
    if (self && !self->rewardedVideoReady()) self->LoadRewardedVideo();
  };
  cb.hidden = [self](const std::string&, const sdk::AdInfo&) {
    engine::LogInfo("Rewarded ad dismissed");
    if (!self) return;
    // Closing the video before a reward has arrived counts as failure. When the reward came first,
    // rewardReceived has already reported success, so nothing more is reported here.
    if (!self->rewarded) Invoke(self->onRewardedVideoFail);
    if (self && !self->rewardedVideoReady()) self->LoadRewardedVideo();
  };
  cb.rewardReceived = [self](const std::string&, const sdk::AdInfo&) {
    if (!self) return;
    // Must be set before OnRewardedVideoCheck, which returns early while the flag is false. The
    // hidden handler reads it as well.
    self->rewarded = true;
    engine::LogInfo("Rewarded ad received reward");
    self->OnRewardedVideoCheck();
  };
  cb.displayed = nullptr;
  cb.clicked = nullptr;
  LoadRewardedVideo();
}

bool KMediation_AdapterMAX::rewardedVideoReady() const {
  const sdk::MediationSdk* max = Sdk();
  return max && max->IsRewardedReady(RewardedAdUnitId);
}

void KMediation_AdapterMAX::LoadRewardedVideo() {
  engine::LogInfo("[MAXX] Load Reward video");
  if (sdk::MediationSdk* max = Sdk()) max->LoadRewarded(RewardedAdUnitId);
}

void KMediation_AdapterMAX::ShowRewardedVideo(const std::string&, int) {
  if (rewardedVideoReady()) {
    // Cleared for each show; otherwise a reward from the previous video would hide that this one
    // was closed early.
    rewarded = false;
    Sdk()->ShowRewarded(RewardedAdUnitId);
  } else {
    // With nothing to play, the caller hears of the failure at once, within this call.
    Invoke(onRewardedVideoFail);
  }
}

void KMediation_AdapterMAX::OnRewardedVideoCheck() {
  if (!rewarded) return;
  engine::LogInfo("Invoke onRewardedSuccess");
  Invoke(onRewardedVideoSuccess);
}

// ---- banner ----

void KMediation_AdapterMAX::InitializeBannerAds() {
  sdk::MediationSdk& max = *Sdk();
  sdk::AdCallbacks& cb = max.Callbacks(sdk::AdFormat::Banner);
  // The banner handlers only write to the log and touch no component, so they need no Ref. A
  // failed banner load starts no retry here.
  cb.loaded = [](const std::string&, const sdk::AdInfo&) { engine::LogInfo("Banner ad loaded"); };
  cb.loadFailed = [](const std::string&, const sdk::AdError& error) {
    engine::LogInfo("Banner ad failed to load with error code: " + std::string(sdk::AdErrorCodeName(error.code)));
  };
  cb.clicked = [](const std::string&, const sdk::AdInfo&) { engine::LogInfo("Banner ad clicked"); };
  CreatBanner();
}

void KMediation_AdapterMAX::LoadBanner() { engine::LogInfo("No need, it auto load"); }

void KMediation_AdapterMAX::ShowBanner() {
  if (sdk::MediationSdk* max = Sdk()) max->ShowBanner(BannerAdUnitId);
}

void KMediation_AdapterMAX::HideBanner() {
  if (sdk::MediationSdk* max = Sdk()) max->HideBanner(BannerAdUnitId);
}

void KMediation_AdapterMAX::DestroyBanner() {
  if (sdk::MediationSdk* max = Sdk()) max->DestroyBanner(BannerAdUnitId);
}

void KMediation_AdapterMAX::CreatBanner() {
  sdk::MediationSdk* max = Sdk();
  if (!max) return;
  // The banner is created first because the settings below address it by its unit id. With the
  // adaptive size turned off, the width is the fixed kBannerWidth.
  max->CreateBanner(BannerAdUnitId, sdk::BannerPosition::TopCenter);
  max->SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
  max->SetBannerBackgroundColor(BannerAdUnitId, bannerBackgroundColor);
  max->SetBannerWidth(BannerAdUnitId, kBannerWidth);
}

}  // namespace inkblade
