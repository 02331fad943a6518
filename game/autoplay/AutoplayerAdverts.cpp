#include <cmath>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdOverlay.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/KeyTag.h"
#include "game/level/GamePlayManager.h"
#include "game/player/Player.h"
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
    // A rewarded video is watched to its reward, unless it pays for a pick-up not worth having,
    // which a player skips; an interstitial is closed once it lets you.
    const bool rewarded = shown->format == sdk::AdFormat::Rewarded;
    const bool skip = rewarded && !shown->rewardGranted && OfferedADowngrade(app);
    if (!skip && (rewarded ? !shown->rewardGranted : !FindActive(app, AdOverlays::kCloseButton))) return true;
    if (skip && adCloseAt_ < 0) engine::LogDebug("Bot: a crossbow is no better than the sword: skipping its video");
    button = AdOverlays::kCloseButton;
  }
  if (adCloseAt_ < 0) adCloseAt_ = now + 0.4 + 0.8 * app.random().Value();  // a human's pause
  if (now >= adCloseAt_ && Tap(app, button, Finger::Panel)) adCloseAt_ = -1;
  return true;
}

// The crossbow's bolt strikes one enemy at a time for less than a sword's sweep strikes all
// within reach: with a sword in hand it is not worth a video.
bool Autoplayer::Downgrade(const Player& hero, const engine::GameObject& pickup) {
  return hero.weaponType == WeaponType::Sword && pickup.CompareTag(KeyTag::CrossBow);
}

// The hero, alive with a sword, stands on a crossbow: the video on screen is that pick-up's.
bool Autoplayer::OfferedADowngrade(engine::App& app) {
  const Player* hero = app.FindObjectOfType<Player>();
  if (!hero || hero->isDie) return false;
  const GamePlayManager* gm = GamePlayManager::instance.Get();
  if (!gm || !gm->g) return false;
  const engine::Vector2 me = hero->transform().position().xy();
  for (engine::Transform* child : gm->g->transform().children()) {
    const engine::GameObject& p = child->gameObject();
    if (!p.activeInHierarchy() || !Downgrade(*hero, p)) continue;
    const engine::Vector2 at = child->position().xy();
    if (std::fabs(at.x - me.x) < 1.5f && std::fabs(at.y - me.y) < 2.5f) return true;
  }
  return false;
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
