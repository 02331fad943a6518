/*
 * Simulates app-open adverts from load to dismissal. Load queues a request, Update turns due
 * requests into adverts or errors, and an advert's Show goes through the SDK's Present. Outcomes
 * are posted to queue_ and run at the end of Update, so without regular Update calls no callback
 * arrives.
 */
#include "sdk/AppOpen.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace sdk {
namespace {

bool Digits(const std::string& s, size_t from, size_t count) {
  if (s.size() < from + count) return false;
  for (size_t i = from; i < from + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

}  // namespace

// With the 14-character prefix the whole id is 42 long: dash at 14, digits at 15 to 30, slash at
// 31, digits at 32 to 41. The length is tested first, which keeps the later indexing in range.
bool IsAppOpenUnitId(const std::string& unit) {
  const size_t p = std::strlen(kAppOpenUnitPrefix);
  return unit.size() == p + 1 + 16 + 1 + 10 && unit.compare(0, p, kAppOpenUnitPrefix) == 0 && unit[p] == '-' &&
         Digits(unit, p + 1, 16) && unit[p + 17] == '/' && Digits(unit, p + 18, 10);
}

void AppOpenAd::Show() {
  if (shown_) {
    sdk_->Post([ad = shared_from_this()] {
      if (ad->onFailedToPresent) ad->onFailedToPresent({3, "The ad has already been shown"});
    });
    return;
  }
  // Set before Present decides, so an advert that fails to present is used up too, and a second
  // Show reports code 3.
  shown_ = true;
  sdk_->Present(shared_from_this());
}

void AppOpenSdk::Present(const std::shared_ptr<AppOpenAd>& ad) {
  auto fail = [this, ad](std::string message) {
    Post([ad, message] {
      if (ad->onFailedToPresent) ad->onFailedToPresent({4, message});
    });
  };
  // Tested before the random draw, so a refused advert does not shift the seeded sequence.
  if (showing_) return fail("Another app open ad is showing");
  if (random_.Value() < config_.displayFailureRate) return fail("The ad failed to present");
  showing_ = ad;  // kept alive while on screen
  Post([ad] {
    if (ad->onPresented) ad->onPresented();
  });
  Post([ad] {
    if (ad->onImpressionRecorded) ad->onImpressionRecorded();
  });
  // Rounded rather than truncated, so a product just below a whole number keeps its value; 0.005
  // USD becomes 5000 micros.
  Post([ad, micros = std::llround(config_.revenueUsd.appOpen * 1e6)] {
    if (ad->onPaid) ad->onPaid({"USD", static_cast<std::int64_t>(micros)});
  });
}

// The XOR gives this SDK a different seed from MediationSdk, which uses config.seed as it is,
// while runs stay repeatable.
AppOpenSdk::AppOpenSdk(const SimulationConfig& config) : config_(config), random_(config.seed ^ 0xa9907e11ULL) {}

void AppOpenSdk::Load(const std::string& unit, ScreenOrientation, const AdRequest&, LoadCallback done) {
  if (!IsAppOpenUnitId(unit)) {
    Post([unit, done = std::move(done)] {
      if (done) done(nullptr, AppOpenError{1, "Invalid ad unit id: '" + unit + "'"});
    });
    return;
  }
  // The fill is drawn now, in call order. The latency is the same for each load and now_ never
  // goes back, so loads_ stays sorted by dueAt and Update need only check the front.
  loads_.push_back({unit, random_.Value() < config_.fillRate, now_ + config_.loadLatencySeconds, std::move(done)});
}

void AppOpenSdk::Dismiss() {
  if (!showing_) return;
  Post([ad = std::move(showing_)] {
    if (ad->onDismissed) ad->onDismissed();
  });
  showing_.reset();
}

void AppOpenSdk::Update(double realSeconds) {
  // The negated test also catches NaN. A bad step counts as zero time, yet waiting callbacks are
  // still delivered.
  if (!(realSeconds > 0) || !std::isfinite(realSeconds)) realSeconds = 0;
  now_ += realSeconds;
  while (!loads_.empty() && loads_.front().dueAt <= now_) {
    PendingLoad load = std::move(loads_.front());
    loads_.pop_front();
    std::shared_ptr<AppOpenAd> ad;
    if (load.fills) ad.reset(new AppOpenAd(*this, load.unit));
    Post([ad, done = std::move(load.done)] {
      if (!done) return;
      if (ad) {
        done(ad, std::nullopt);
      } else {
        done(nullptr, AppOpenError{2, "No fill"});
      }
    });
  }
  std::deque<std::function<void()>> due;
  // Callbacks may post more calls; those land in the emptied queue_ and wait for the next Update.
  due.swap(queue_);
  for (auto& call : due) call();
}

}  // namespace sdk
