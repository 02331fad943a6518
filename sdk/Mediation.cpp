/*
 * Simulates full-screen adverts on a clock that only Update moves. A slot per format and unit goes
 * from Idle to Loading in Load, then to Ready or back to Idle in FinishLoads, and Show spends a
 * Ready slot to fill showing_. While showing_ is set no other advert can be shown; Close clears
 * it. Each step posts its callback to queue_, which Update empties last, after the state has
 * changed.
 */
#include "sdk/Mediation.h"

#include <cmath>
#include <utility>

namespace sdk {

MediationSdk::MediationSdk(const SimulationConfig& config) : config_(config), random_(config.seed) {}

void MediationSdk::SetSdkKey(std::string key) { sdkKey_ = std::move(key); }

// Only records the request; Update completes it once a key is set, even if the key arrives later.
// A second call before then replaces the first callback.
void MediationSdk::Initialize(std::function<void()> onInitialized) {
  initializing_ = true;
  onInitialized_ = std::move(onInitialized);
}

void MediationSdk::Load(AdFormat format, const std::string& unit) {
  const int f = Index(format);
  if (unit.empty()) {
    Post([this, f, unit] {
      // The callback is looked up at delivery, so one assigned after Load but before the next
      // Update is still used.
      if (auto& cb = callbacks_[f].loadFailed) cb(unit, {AdErrorCode::InvalidUnit, "The ad unit id is empty"});
    });
    return;
  }
  if (!initialized_) {
    Post([this, f, unit] {
      if (auto& cb = callbacks_[f].loadFailed) cb(unit, {AdErrorCode::NotInitialized, "The SDK is not initialized"});
    });
    return;
  }
  Slot& slot = slots_[{f, unit}];
  // Returns before the draw below, so a repeated load neither restarts the latency nor uses up a
  // random number.
  if (slot.state != Slot::State::Idle) return;
  slot.state = Slot::State::Loading;
  slot.fills = random_.Value() < config_.fillRate;
  slot.dueAt = now_ + config_.loadLatencySeconds;
}

bool MediationSdk::IsReady(AdFormat format, const std::string& unit) const {
  // Uses find, as indexing the map would add a slot for a unit that was never loaded.
  auto it = slots_.find({Index(format), unit});
  return it != slots_.end() && it->second.state == Slot::State::Ready;
}

void MediationSdk::Show(AdFormat format, const std::string& unit) {
  const int f = Index(format);
  const AdInfo info = Info(format, unit);
  auto fail = [this, f, unit, info](AdErrorCode code, std::string message) {
    Post([this, f, unit, info, code, message] {
      if (auto& cb = callbacks_[f].displayFailed) cb(unit, {code, message}, info);
    });
  };
  // Checked before the slot is touched, so a ready advert stays ready when another one is on
  // screen.
  if (showing_) return fail(AdErrorCode::DisplayFailed, "Another ad is already showing");
  if (!IsReady(format, unit)) return fail(AdErrorCode::AdNotReady, "No ad is ready for this unit");
  // Done before the failure draw, so a failed display also empties the slot and the unit must be
  // loaded again.
  slots_[{f, unit}].state = Slot::State::Idle;  // a shown advert is used up
  if (random_.Value() < config_.displayFailureRate) return fail(AdErrorCode::DisplayFailed, "The ad failed to display");
  showing_ = Presentation{format, unit, info, 0.0, false};
  Post([this, f, unit, info] {
    if (auto& cb = callbacks_[f].displayed) cb(unit, info);
  });
  Post([this, f, unit, info] {
    if (auto& cb = callbacks_[f].revenuePaid) cb(unit, info);
  });
}

AdInfo MediationSdk::Info(AdFormat format, const std::string& unit) const {
  // The banner rate also serves MRec, which has no branch of its own.
  double revenue = config_.revenueUsd.banner;
  if (format == AdFormat::Interstitial) revenue = config_.revenueUsd.interstitial;
  if (format == AdFormat::Rewarded) revenue = config_.revenueUsd.rewarded;
  return AdInfo{config_.networkName, unit, format, std::string(AdFormatName(format)), revenue};
}

void MediationSdk::Close() {
  if (!showing_) return;
  Presentation shown = std::move(*showing_);
  // Cleared at once, so a new Show can succeed before the hidden callback has run.
  showing_.reset();
  const int f = Index(shown.format);
  // Closing exactly at the end of the video still earns it, even before the next pump.
  if (shown.format == AdFormat::Rewarded && !shown.rewardGranted && shown.elapsedSeconds >= config_.rewardedSeconds) {
    // Posted ahead of hidden, so the game learns of the reward first. With rewardedSeconds at 0, a
    // Close before any Update gets here, as 0 >= 0.
    Post([this, f, shown] {
      if (auto& cb = callbacks_[f].rewardReceived) cb(shown.unit, shown.info);
    });
  }
  Post([this, f, shown] {
    if (auto& cb = callbacks_[f].hidden) cb(shown.unit, shown.info);
  });
}

void MediationSdk::Click() {
  if (!showing_) return;
  // Copies the unit and info, so the click can still be delivered if Close comes before the next
  // Update.
  Post([this, f = Index(showing_->format), unit = showing_->unit, info = showing_->info] {
    if (auto& cb = callbacks_[f].clicked) cb(unit, info);
  });
}

void MediationSdk::AdvancePresentation(double realSeconds) {
  if (!showing_) return;
  showing_->elapsedSeconds += realSeconds;
  if (showing_->format != AdFormat::Rewarded || showing_->rewardGranted) return;
  if (showing_->elapsedSeconds < config_.rewardedSeconds) return;
  // Makes the reward a one-time event. With rewardedSeconds at 5 and steps of 2 s, the third step
  // reaches 6 and grants it; later steps return early.
  showing_->rewardGranted = true;
  Post([this, unit = showing_->unit, info = showing_->info] {
    if (auto& cb = callbacks_[Index(AdFormat::Rewarded)].rewardReceived) cb(unit, info);
  });
}

void MediationSdk::FinishLoads() {
  for (auto& [key, slot] : slots_) {
    // A load finishes on the first Update at or past its due time: due at 10.5, it waits at 10.4
    // and ends at 10.6.
    if (slot.state != Slot::State::Loading || slot.dueAt > now_) continue;
    const int f = key.first;
    const std::string unit = key.second;
    if (slot.fills) {
      slot.state = Slot::State::Ready;
      Post([this, f, unit, info = Info(static_cast<AdFormat>(f), unit)] {
        if (auto& cb = callbacks_[f].loaded) cb(unit, info);
      });
    } else {
      // Idle again before loadFailed is delivered, so that callback can call Load for the same
      // unit straight away.
      slot.state = Slot::State::Idle;
      Post([this, f, unit] {
        if (auto& cb = callbacks_[f].loadFailed) cb(unit, {AdErrorCode::NoFill, "No fill"});
      });
    }
  }
}

void MediationSdk::Update(double realSeconds) {
  if (!(realSeconds > 0) || !std::isfinite(realSeconds)) realSeconds = 0;
  // The clock moves first, so loads that fall due within this step finish and report in the same
  // Update.
  now_ += realSeconds;
  if (initializing_ && !sdkKey_.empty()) {
    initializing_ = false;
    initialized_ = true;
    if (onInitialized_) Post(std::move(onInitialized_));
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    onInitialized_ = nullptr;
  }
  AdvancePresentation(realSeconds);
  FinishLoads();
  RefreshBanners();
  // Only what was due before delivery starts: callbacks that call the SDK wait for the next pump.
  std::deque<std::function<void()>> due;
  due.swap(queue_);
  for (auto& call : due) call();
}

}  // namespace sdk
