#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace sdk {
class AppOpenAd;
class AppOpenSdk;
}  // namespace sdk

namespace inkblade {

// Keeps one app-open advert loaded and shows it when asked (the game coming back to the front,
// the menu with no interstitial to show). A failed load waits for the next LoadAd.
class AppOpenAdManager {
 public:
  static const std::string AD_UNIT_ID;

  // Made on first use; made again when the SDK it was made for has gone (a new run in tests).
  static AppOpenAdManager& Instance();

  bool IsAdAvailable() const { return ad != nullptr; }
  void LoadAd();
  void ShowAdIfAvailable();

  std::shared_ptr<sdk::AppOpenAd> ad;
  bool isShowingAd = false;

 private:
  sdk::AppOpenSdk* Sdk() const;
  void OnDismissed();
  void OnFailedToPresent(const std::string& reason);

  std::uint64_t hostSerial_ = 0;
};

}  // namespace inkblade
