#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "sdk/AdTypes.h"
#include "sdk/SimulationConfig.h"

namespace sdk {

// The callbacks of one ad format; any may be empty. Which ones a format uses:
// interstitial: loaded, loadFailed, displayed, displayFailed, clicked, hidden, revenuePaid;
// rewarded: the same and rewardReceived; banner: loaded, loadFailed, clicked, revenuePaid;
// medium rectangle: revenuePaid.
struct AdCallbacks {
  std::function<void(const std::string& unit, const AdInfo&)> loaded;
  std::function<void(const std::string& unit, const AdError&)> loadFailed;
  std::function<void(const std::string& unit, const AdInfo&)> displayed;
  std::function<void(const std::string& unit, const AdError&, const AdInfo&)> displayFailed;
  std::function<void(const std::string& unit, const AdInfo&)> clicked;
  std::function<void(const std::string& unit, const AdInfo&)> hidden;
  std::function<void(const std::string& unit, const AdInfo&)> rewardReceived;
  std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
};

// The full-screen advert on screen, for whoever draws it and plays the user.
struct Presentation {
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  AdInfo info;
  double elapsedSeconds = 0;
  bool rewardGranted = false;
};

// A banner as created and configured; `loaded` once a creative has arrived.
struct BannerState {
  BannerPosition position = BannerPosition::TopCenter;
  std::map<std::string, std::string> extras;
  Color background;
  float width = 0;
  bool visible = false;
  bool loaded = false;
};

// The simulated advert mediation SDK. Nothing happens inside a call: every callback is queued
// and delivered by Update on the caller's thread, so a callback may call the SDK again safely.
// Loads complete after the configured latency in real seconds; the fill and display-failure
// draws come from the configured seed, in call order.
class MediationSdk {
 public:
  explicit MediationSdk(const SimulationConfig& config);

  void SetSdkKey(std::string key);
  // Completes on the next Update; without a key it never completes (as a real SDK would refuse).
  void Initialize(std::function<void()> onInitialized);
  bool IsInitialized() const { return initialized_; }

  // Assign each callback of a format before loading it.
  AdCallbacks& Callbacks(AdFormat format) { return callbacks_[Index(format)]; }

  // Interstitial and rewarded units. A load while one is loading or ready is ignored.
  void LoadInterstitial(const std::string& unit) { Load(AdFormat::Interstitial, unit); }
  bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdFormat::Interstitial, unit); }
  void ShowInterstitial(const std::string& unit) { Show(AdFormat::Interstitial, unit); }
  void LoadRewarded(const std::string& unit) { Load(AdFormat::Rewarded, unit); }
  bool IsRewardedReady(const std::string& unit) const { return IsReady(AdFormat::Rewarded, unit); }
  void ShowRewarded(const std::string& unit) { Show(AdFormat::Rewarded, unit); }

  // The banner unit: created hidden, it loads by itself and refreshes every refresh period.
  void CreateBanner(const std::string& unit, BannerPosition position);
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value);
  void SetBannerBackgroundColor(const std::string& unit, Color color);
  void SetBannerWidth(const std::string& unit, float width);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  void DestroyBanner(const std::string& unit);
  const BannerState* Banner(const std::string& unit) const;

  // The simulated user. Close ends the presentation (hidden); Click reports a click on it. The
  // pointer from Showing is valid until Close.
  const Presentation* Showing() const { return showing_ ? &*showing_ : nullptr; }
  void Close();
  void Click();
  void ClickBanner(const std::string& unit);

  // Advances the clock by `realSeconds` and delivers every callback that has come due.
  void Update(double realSeconds);
  double Now() const { return now_; }

 private:
  struct Slot {
    enum class State { Idle, Loading, Ready } state = State::Idle;
    bool fills = false;
    double dueAt = 0;
  };
  struct BannerSlot {
    BannerState state;
    double nextLoadAt = 0;
    bool paidForCreative = false;
  };

  static int Index(AdFormat format) { return static_cast<int>(format); }
  void Load(AdFormat format, const std::string& unit);
  bool IsReady(AdFormat format, const std::string& unit) const;
  void Show(AdFormat format, const std::string& unit);
  AdInfo Info(AdFormat format, const std::string& unit) const;
  void Post(std::function<void()> call) { queue_.push_back(std::move(call)); }
  void FinishLoads();
  void RefreshBanners();
  void PayBanner(const std::string& unit, BannerSlot& slot);
  void AdvancePresentation(double realSeconds);

  SimulationConfig config_;
  engine::Random random_;
  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::function<void()> onInitialized_;
  AdCallbacks callbacks_[4];
  std::map<std::pair<int, std::string>, Slot> slots_;
  std::map<std::string, BannerSlot> banners_;
  std::optional<Presentation> showing_;
  std::deque<std::function<void()>> queue_;
  double now_ = 0;
};

}  // namespace sdk
