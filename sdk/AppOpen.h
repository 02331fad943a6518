#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "sdk/SimulationConfig.h"

namespace sdk {

// Unit identifiers look like "<kAppOpenUnitPrefix>-<16-digit publisher>/<10-digit unit>".
inline constexpr const char* kAppOpenUnitPrefix = "inkads-app-pub";
bool IsAppOpenUnitId(const std::string& unit);

struct AppOpenError {
  int code = 0;
  std::string message;
};

// A paid impression's value, in millionths of the currency unit.
struct AdValue {
  std::string currencyCode;
  std::int64_t valueMicros = 0;
};

enum class ScreenOrientation { Portrait, Landscape };

// Targeting for a load; the simulation needs none of it.
struct AdRequest {
  static AdRequest Default() { return {}; }
};

class AppOpenSdk;

// One loaded app-open advert. Shown at most once; its handlers are delivered by the SDK's Update.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
 public:
  std::function<void()> onDismissed;
  std::function<void(const AppOpenError&)> onFailedToPresent;
  std::function<void()> onPresented;
  std::function<void()> onImpressionRecorded;
  std::function<void(const AdValue&)> onPaid;

  void Show();
  const std::string& unit() const { return unit_; }

 private:
  friend class AppOpenSdk;
  AppOpenAd(AppOpenSdk& sdk, std::string unit) : sdk_(&sdk), unit_(std::move(unit)) {}
  AppOpenSdk* sdk_;  // the SDK outlives its adverts
  std::string unit_;
  bool shown_ = false;
};

// The simulated app-open advert SDK. As with the mediation SDK, results and handlers arrive only
// from Update, after the configured latency, with seeded fill and display-failure draws.
class AppOpenSdk {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenError> error)>;

  explicit AppOpenSdk(const SimulationConfig& config);

  // Exactly one of `ad` and `error` is set in the callback.
  void Load(const std::string& unit, ScreenOrientation orientation, const AdRequest& request, LoadCallback done);

  // The advert on screen, for the simulated user; Dismiss closes it.
  const AppOpenAd* Showing() const { return showing_.get(); }
  void Dismiss();

  void Update(double realSeconds);

 private:
  friend class AppOpenAd;
  struct PendingLoad {
    std::string unit;
    bool fills = false;
    double dueAt = 0;
    LoadCallback done;
  };
  void Present(const std::shared_ptr<AppOpenAd>& ad);
  void Post(std::function<void()> call) { queue_.push_back(std::move(call)); }

  SimulationConfig config_;
  engine::Random random_;
  std::deque<PendingLoad> loads_;
  std::shared_ptr<AppOpenAd> showing_;
  std::deque<std::function<void()>> queue_;
  double now_ = 0;
};

}  // namespace sdk
