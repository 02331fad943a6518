#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace inkblade {

class KMediation_Adapter;

// Reads the mediation configuration, makes the network adapter and forwards every advert call
// to it. Without a usable configuration there is no adapter: nothing is ready, shows fail at
// once and the game plays on without adverts.
class KMediation_AdaptSwitcher {
 public:
  using Callback = std::function<void()>;

  static inline bool enableLogData4Game = false;
  static inline std::string MaxSdkKey;
  static inline std::string InterstitialAdUnitId;
  static inline std::string RewardedAdUnitId;
  static inline std::string RewardedInterstitialAdUnitId;
  static inline std::string BannerAdUnitId;
  static inline std::string MRecAdUnitId;
  static inline engine::Ref<KMediation_Adapter> adapter;

  static void Setup() { SetupMAX(); }
  static void SetupMAX();

  static void ShowBanner();
  static void HideBanner();
  static void DestroyBanner();
  static void CreatBanner();
  static bool IsInterstitialReady();
  static void ShowInterstitial(Callback onComplete, Callback onFail, const std::string& where, int maxLevel);
  static void LoadInterstitial();
  static bool IsRewardedVideoReady();
  static void ShowRewardedVideo(Callback onComplete, Callback onFail, const std::string& where, int maxLevel);
  static void LoadRewardedVideo();
};

}  // namespace inkblade
