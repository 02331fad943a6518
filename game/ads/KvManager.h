#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace inkblade {

// The one way the game asks for adverts: the banner, interstitials and rewarded videos.
// "RemoveAds" turns interstitials and the banner off, never rewarded videos.
class KvManager : public engine::Component {
 public:
  using Callback = std::function<void()>;
  static constexpr float kShowCompleteSeconds = 3;

  static inline engine::Ref<KvManager> instance;

  bool isInterstitialReady = false;  // kept for callers that read it; nothing sets it
  // From the start of a full-screen show until 3 real seconds later: a resume in that window
  // is the advert closing, not the player coming back.
  bool isAdsShowComplete = false;

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial(Callback complete, Callback failed);
  void ShowRewardedVideo(Callback complete, Callback failed);
  bool IsInterstitialReady() const;
  bool IsInterstitial() const;
  bool IsRewardedVideo() const;
  void LoadInterstitial();
  void LoadRewardedVideo();
  void SetBoolIsAdsComplete(bool shown);

  void OnCreate() override;
  void OnStart() override;

 private:
  void Init();
  bool AdsRemoved() const;

  int shows_ = 0;  // full-screen shows started, so a wait can tell whether it is the latest
};

// A callback for an advert's outcome that reaches `owner` only while it is alive: the
// outcome can come after its scene has gone.
template <class T>
KvManager::Callback WhileAlive(T& owner, void (T::*method)()) {
  return [ref = engine::Ref<T>(&owner), method] {
    if (T* o = ref.Get()) (o->*method)();
  };
}

}  // namespace inkblade
