#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "game/ads/AdOverlay.h"
#include "game/autoplay/Autoplayer.h"
#include "sdk/SdkHost.h"

namespace inkblade {

namespace {

// The offers a rewarded video pays for, and how often the bot says yes to each.
struct VideoOffer {
  const char* button;
  double chance;
};
constexpr VideoOffer kVideoOffers[] = {{"btnRevival", 0.6}, {"BtnX2RW", 0.5}, {"btnUpgrade", 0.35}};

}  // namespace

// Real seconds only: the game is suspended while an advert is up.
bool Autoplayer::HandleAdverts(engine::App& app) {
  sdk::SdkHost* host = app.GetSubsystem<sdk::SdkHost>();
  if (!host || !host->Covering()) {
    adCloseAt_ = -1;
    return false;
  }
  const double now = app.time().unscaledTime;
  const char* button = AdOverlays::kAppOpenButton;
  if (const sdk::Presentation* shown = host->mediation().Showing()) {
    // A rewarded video is watched to its reward; an interstitial closed once it lets you.
    const bool rewarded = shown->format == sdk::AdFormat::Rewarded;
    if (rewarded ? !shown->rewardGranted : !FindActive(app, AdOverlays::kCloseButton)) return true;
    button = AdOverlays::kCloseButton;
  }
  if (adCloseAt_ < 0) adCloseAt_ = now + 0.4 + 0.8 * app.random().Value();  // a human's pause
  if (now >= adCloseAt_ && Tap(app, button, Finger::Panel)) adCloseAt_ = -1;
  return true;
}

// Each offer gets one draw per showing; a yes taps it, and when no video can be had the panel
// moves on by its other buttons.
bool Autoplayer::TakeVideoOffers(engine::App& app) {
  const double now = app.time().unscaledTime;
  if (now < nextPanel_) return false;
  for (const VideoOffer& offer : kVideoOffers) {
    if (!FindActive(app, offer.button)) {
      offersWeighed_.erase(offer.button);
      continue;
    }
    if (!offersWeighed_.insert(offer.button).second) continue;
    // When coins pay for the upgrade it is not a video offer.
    if (std::string(offer.button) == "btnUpgrade" && FindActive(app, "gUpgradePrice")) continue;
    if (app.random().Value() >= offer.chance) continue;
    if (Tap(app, offer.button, Finger::Panel)) {
      nextPanel_ = now + 1.0;
      return true;
    }
  }
  return false;
}

}  // namespace inkblade
