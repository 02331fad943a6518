#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "game/ads/KMediation_Adapter.h"

namespace sdk {
class MediationSdk;
struct AdInfo;
struct AdError;
}  // namespace sdk

namespace inkblade {

// The adapter over the advert mediation SDK: keeps an interstitial and a rewarded video
// loaded, retries failed loads with a doubling wait (2 s up to 64 s), keeps the top-centre
// banner and reports every paid impression to analytics.
class KMediation_AdapterMAX : public KMediation_Adapter {
 public:
  static constexpr float kBannerWidth = 550;

  std::string MaxSdkKey = "ENTER_MAX_SDK_KEY_HERE";
  std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
  std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
  std::string RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
  std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
  std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool rewarded = false;

  KMediation_AdapterMAX* Setup(std::string maxSdkKey, std::string interstitialAdUnitId, std::string rewardedAdUnitId,
                               std::string rewardedInterstitialAdUnitId, std::string bannerAdUnitId,
                               std::string mRecAdUnitId);

  // Seconds before the next load after `attempt` failures in a row: 2, 4, ... 64.
  static int RetryDelay(int attempt);

  void Init() override;
  bool isShowInterBackupForVideoNotAvailable() const override { return isShowInterBackup_; }
  void isShowInterBackupForVideoNotAvailable(bool value) override { isShowInterBackup_ = value; }
  void LoadBanner() override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void CreatBanner() override;
  bool interstitialReady() const override;
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& where, int maxLevel) override;
  bool rewardedVideoReady() const override;
  void LoadRewardedVideo() override;
  void ShowRewardedVideo(const std::string& where, int maxLevel) override;
  void OnRewardedVideoCheck() override;

 private:
  sdk::MediationSdk* Sdk() const;
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void OnAdRevenuePaid(const sdk::AdInfo& info);
  // One more failure in a row: the next load waits RetryDelay(attempt).
  void RetryLoad(int& attempt, bool interstitial);
  // Invokes LoadInterstitial or LoadRewardedVideo by name after `seconds` of game time.
  engine::Routine LoadLater(float seconds, bool interstitial);

  bool isShowInterBackup_ = false;
};

}  // namespace inkblade
