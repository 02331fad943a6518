/*
 * Keeps at most one app-open advert in `ad` and moves it from load to show to the next load.
 * LoadAd fills the slot from the SDK's callback, ShowAdIfAvailable hooks the advert's events and
 * presents it, and a dismissal or a failed presentation empties the slot and loads again. The
 * callbacks reach the manager through Instance, not a captured pointer, because a change of SDK
 * host replaces the manager.
 */
#include "game/ads/AppOpenAdManager.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/ads/AdUnits.h"
#include "sdk/SdkHost.h"

namespace inkblade {

namespace {
std::unique_ptr<AppOpenAdManager>& Slot() {
  static std::unique_ptr<AppOpenAdManager> manager;
  return manager;
}

sdk::SdkHost* Host() { return engine::App::Current().GetSubsystem<sdk::SdkHost>(); }
}  // namespace

const std::string AppOpenAdManager::AD_UNIT_ID = adunits::kAppOpen;

AppOpenAdManager& AppOpenAdManager::Instance() {
  auto& slot = Slot();
  const sdk::SdkHost* host = Host();
  const std::uint64_t serial = host ? host->serial() : 0;
  // A different serial means a different SDK host, so the old manager goes, along with its advert
  // and showing flag. References from an earlier call dangle after that. Without a host the serial
  // counts as 0.
  if (!slot || slot->hostSerial_ != serial) {
    slot = std::make_unique<AppOpenAdManager>();
    slot->hostSerial_ = serial;
  }
  return *slot;
}

sdk::AppOpenSdk* AppOpenAdManager::Sdk() const {
  sdk::SdkHost* host = Host();
  // A manager that has outlived its host gets null here, so LoadAd does nothing instead of loading
  // through a different SDK.
  return host && host->serial() == hostSerial_ ? &host->appOpen() : nullptr;
}

void AppOpenAdManager::LoadAd() {
  sdk::AppOpenSdk* sdk = Sdk();
  if (!sdk) return;
  // The manager answering is the one of this host: a stale callback finds a new one and stops.
  sdk->Load(AD_UNIT_ID, sdk::ScreenOrientation::Landscape, sdk::AdRequest::Default(),
            [serial = hostSerial_](std::shared_ptr<sdk::AppOpenAd> loaded, std::optional<sdk::AppOpenError> error) {
              AppOpenAdManager& self = Instance();
              if (self.hostSerial_ != serial) return;
              // An error leaves `ad` as it was and starts no retry.
              if (error) {
                engine::LogInfo("Failed to load the ad. (reason: " + error->message + ")");
                return;
              }
              self.ad = std::move(loaded);
            });
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!ad || isShowingAd) return;
  ad->onDismissed = [] { Instance().OnDismissed(); };
  ad->onFailedToPresent = [](const sdk::AppOpenError& error) { Instance().OnFailedToPresent(error.message); };
  ad->onPresented = [] {
    engine::LogInfo("Displayed app open ad");
    Instance().isShowingAd = true;
  };
  ad->onImpressionRecorded = [] { engine::LogInfo("Recorded ad impression"); };
  ad->onPaid = [](const sdk::AdValue& value) {
    engine::LogInfo("Received paid event. (currency: " + value.currencyCode +
                    ", value: " + std::to_string(value.valueMicros));
  };
  ad->Show();
}

void AppOpenAdManager::OnDismissed() {
  engine::LogInfo("Closed app open ad");
  // The slot is emptied before loading, so IsAdAvailable stays false until a new advert arrives.
  ad = nullptr;
  isShowingAd = false;
  LoadAd();
}

void AppOpenAdManager::OnFailedToPresent(const std::string& reason) {
  engine::LogInfo("Failed to present the ad (reason: " + reason + ")");
  ad = nullptr;
  LoadAd();
}

}  // namespace inkblade
