// The banner half of the mediation SDK: one self-loading, self-refreshing view per unit.
#include "sdk/Mediation.h"

namespace sdk {

// An empty id creates no slot and is answered through loadFailed. Otherwise the unit's slot is
// replaced whole, so creating the same unit again resets its extras, colour, width and visibility.
// Nothing loads here: RefreshBanners makes the first load once loadLatencySeconds have passed.
void MediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
  if (unit.empty()) {
    Post([this] {
      if (auto& cb = callbacks_[Index(AdFormat::Banner)].loadFailed)
        cb("", {AdErrorCode::InvalidUnit, "The ad unit id is empty"});
    });
    return;
  }
  BannerSlot slot;
  slot.state.position = position;
  slot.nextLoadAt = now_ + config_.loadLatencySeconds;
  banners_[unit] = slot;
}

void MediationSdk::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
  if (auto it = banners_.find(unit); it != banners_.end()) it->second.state.extras[key] = value;
}

void MediationSdk::SetBannerBackgroundColor(const std::string& unit, Color color) {
  if (auto it = banners_.find(unit); it != banners_.end()) it->second.state.background = color;
}

void MediationSdk::SetBannerWidth(const std::string& unit, float width) {
  if (auto it = banners_.find(unit); it != banners_.end()) it->second.state.width = width;
}

// A banner already loaded is paid at once; one still loading is paid by RefreshBanners when its
// load succeeds while visible. Showing it again does not pay twice for the same creative.
void MediationSdk::ShowBanner(const std::string& unit) {
  auto it = banners_.find(unit);
  if (it == banners_.end()) return;
  it->second.state.visible = true;
  if (it->second.state.loaded) PayBanner(unit, it->second);
}

void MediationSdk::HideBanner(const std::string& unit) {
  if (auto it = banners_.find(unit); it != banners_.end()) it->second.state.visible = false;
}

void MediationSdk::DestroyBanner(const std::string& unit) { banners_.erase(unit); }

// Null for an unknown unit. The pointer leads into banners_, so it must not be kept past
// DestroyBanner for that unit.
const BannerState* MediationSdk::Banner(const std::string& unit) const {
  auto it = banners_.find(unit);
  return it == banners_.end() ? nullptr : &it->second.state;
}

void MediationSdk::ClickBanner(const std::string& unit) {
  auto it = banners_.find(unit);
  if (it == banners_.end() || !it->second.state.visible || !it->second.state.loaded) return;
  // Info is taken now, at the click, while the callback is looked up when the posted function
  // runs.
  Post([this, unit, info = Info(AdFormat::Banner, unit)] {
    if (auto& cb = callbacks_[Index(AdFormat::Banner)].clicked) cb(unit, info);
  });
}

// Each creative is paid once, when it is first seen.
void MediationSdk::PayBanner(const std::string& unit, BannerSlot& slot) {
  if (slot.paidForCreative) return;
  slot.paidForCreative = true;
  Post([this, unit, info = Info(AdFormat::Banner, unit)] {
    if (auto& cb = callbacks_[Index(AdFormat::Banner)].revenuePaid) cb(unit, info);
  });
}

void MediationSdk::RefreshBanners() {
  if (!initialized_) return;
  const int f = Index(AdFormat::Banner);
  for (auto& entry : banners_) {
    const std::string& unit = entry.first;  // clang 14 cannot capture a structured binding
    BannerSlot& slot = entry.second;
    if (slot.nextLoadAt > now_) continue;
    // Counted from now, not from the missed time, so a long gap gives one load. With a refresh of
    // 30, a load due at 1 and handled at 1.5 is next due at 31.5. A failed load waits as long.
    slot.nextLoadAt = now_ + config_.bannerRefreshSeconds;
    if (random_.Value() < config_.fillRate) {
      slot.state.loaded = true;
      // A new creative can be paid again; a hidden banner stays unpaid until ShowBanner.
      slot.paidForCreative = false;
      Post([this, f, unit, info = Info(AdFormat::Banner, unit)] {
        if (auto& cb = callbacks_[f].loaded) cb(unit, info);
      });
      if (slot.state.visible) PayBanner(unit, slot);
    } else {
      // The last creative, if any, stays up.
      Post([this, f, unit] {
        if (auto& cb = callbacks_[f].loadFailed) cb(unit, {AdErrorCode::NoFill, "No fill"});
      });
    }
  }
}

}  // namespace sdk
