#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/AdTypes.h"

namespace inkblade {

// What every advert network adapter offers the switcher. `where` and `maxLevel` name the
// placement for networks that use them.
class KMediation_Adapter : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static inline sdk::Color bannerBackgroundColor;

  // Interstitials report through the first pair, rewarded videos through the second.
  Callback onRewardInterstitialSussess;
  Callback onRewardInterstitialFaild;
  Callback onRewardedVideoSuccess;
  Callback onRewardedVideoFail;

  virtual void Init() = 0;
  virtual bool isShowInterBackupForVideoNotAvailable() const = 0;
  virtual void isShowInterBackupForVideoNotAvailable(bool value) = 0;
  virtual void LoadBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void CreatBanner() = 0;
  virtual bool interstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& where, int maxLevel) = 0;
  virtual bool rewardedVideoReady() const = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void ShowRewardedVideo(const std::string& where, int maxLevel) = 0;
  virtual void OnRewardedVideoCheck() = 0;
};

}  // namespace inkblade
