/*
 * Redraws the simulated adverts each frame from the state SdkHost reports. One card serves both
 * full-screen kinds: a mediation advert comes first, then an app-open one, and with neither the
 * card is hidden. The banner is updated last. The overlay itself keeps only two animation clocks;
 * whether an advert is showing stays with the host, which the buttons call.
 */
#include "game/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdUnits.h"
#include "sdk/SdkHost.h"

namespace inkblade {

namespace {
const char* const kSlogans[] = {"INKBLADE  -  60 levels, 3 bosses", "New hero skins in the shop!"};
constexpr double kSloganSeconds = 4;

// Back (Escape on a keyboard) does what the close button does, once the close button shows.
bool BackPressed(engine::App& app) {
  const auto* input = app.GetSubsystem<engine::Input>();
  return input && input->GetKeyDown(engine::Key::Escape);
}

}  // namespace

void AdOverlays::OnInput(engine::App& app) {
  sdk::SdkHost* host = app.GetSubsystem<sdk::SdkHost>();
  if (!host) return;
  // Built on the first frame that finds a host; later frames reuse the same objects.
  if (!canvas_) Build(app);
  if (!canvas_) return;
  if (host->mediation().Showing()) {
    ShowMediation(app);
    // ShowMediation has just set the close button's visibility, so Back cannot skip an
    // interstitial that is still locked.
    if (BackPressed(app) && card_.close->gameObject().activeSelf()) card_.close->Click();
  } else if (host->appOpen().Showing()) {
    ShowAppOpen(app);
    if (BackPressed(app)) card_.proceed->Click();
  } else {
    card_.root->SetActive(false);
    // Restarts the app-open clock, so the next card plays its animation from the beginning.
    appOpenSeconds_ = 0;
  }
  UpdateBanner(app);
}

void AdOverlays::ShowMediation(engine::App& app) {
  sdk::SdkHost& host = *app.GetSubsystem<sdk::SdkHost>();
  const sdk::Presentation& shown = *host.mediation().Showing();
  const bool rewarded = shown.format == sdk::AdFormat::Rewarded;
  const double need = host.config().rewardedSeconds;
  card_.root->SetActive(true);
  card_.proceed->gameObject().SetActive(false);
  card_.cta->gameObject().SetActive(true);
  card_.badge->text = rewarded ? "Ad  -  reward" : "Ad";
  card_.title->text = "INKBLADE";
  card_.tagline->text = "Sixty levels. Three bosses. One blade.";
  if (rewarded) {
    card_.close->gameObject().SetActive(true);
    // Rounds up, so 1.8 seconds left reads as 2. The small subtraction keeps a rounding residue
    // just above a whole second from showing one too many.
    const int left = static_cast<int>(std::ceil(need - shown.elapsedSeconds - 1e-6));
    card_.status->text = shown.rewardGranted
                             ? "Reward earned - close when ready"
                             : "Reward in " + std::to_string(std::max(left, 0)) + " s  -  closing now forfeits it";
    // The lower limit on the divisor avoids dividing by zero when rewardedSeconds is 0.
    card_.progress->fillAmount = static_cast<float>(std::min(1.0, shown.elapsedSeconds / std::max(need, 1e-3)));
  } else {
    const bool closable = shown.elapsedSeconds >= kInterstitialCloseAfter;
    card_.close->gameObject().SetActive(closable);
    // After 0.4 seconds 2.1 remain and the text says 3; it never says 0 while the button is
    // hidden.
    const int left = static_cast<int>(std::ceil(kInterstitialCloseAfter - shown.elapsedSeconds - 1e-6));
    card_.status->text = closable ? "" : "You can close this in " + std::to_string(std::max(left, 1)) + " s";
    card_.progress->fillAmount = static_cast<float>(std::min(1.0, shown.elapsedSeconds / kInterstitialCloseAfter));
  }
  Animate(shown.elapsedSeconds);
}

void AdOverlays::ShowAppOpen(engine::App& app) {
  // Unscaled time keeps the card moving when the game's time scale is zero.
  appOpenSeconds_ += app.time().unscaledDeltaTime;
  card_.root->SetActive(true);
  card_.close->gameObject().SetActive(false);
  card_.cta->gameObject().SetActive(false);
  card_.proceed->gameObject().SetActive(true);
  card_.badge->text = "Ad";
  card_.title->text = "Welcome back!";
  card_.tagline->text = "Your blade is where you left it.";
  card_.status->text = "";
  card_.progress->fillAmount = 0;
  Animate(appOpenSeconds_);
}

// The house advert's motion: the sword sweeps, the slash draws itself, the call to action
// breathes.
void AdOverlays::Animate(double seconds) {
  const float t = static_cast<float>(seconds);
  // The sine is mapped to 0..1 first, so the angle swings between -35 and 35.
  card_.sword->transform().SetLocalRotation(-35 + 70 * (0.5f + 0.5f * std::sin(t * 2.4f)));
  // Half drawn at 0.4 seconds, complete from 0.8 on.
  const float drawn = std::min(1.0f, t / 0.8f);
  card_.slash->fillAmount = drawn;
  const float breathe = 1 + 0.06f * std::sin(t * 5.0f);
  card_.cta->transform().SetLocalScale({breathe, breathe, 1});
  card_.proceed->transform().SetLocalScale({breathe, breathe, 1});
}

void AdOverlays::UpdateBanner(engine::App& app) {
  sdk::SdkHost& host = *app.GetSubsystem<sdk::SdkHost>();
  const sdk::BannerState* state = host.mediation().Banner(adunits::kBanner);
  const bool on = state && state->visible && state->loaded && !host.Covering();
  banner_->SetActive(on);
  if (!on) return;
  if (auto* rect = banner_->GetComponent<engine::RectTransform>()) rect->sizeDelta.x = state->width;
  // Advances only while the banner is on, so a hidden banner resumes with the slogan it left.
  bannerSeconds_ += app.time().unscaledDeltaTime;
  // At 9 seconds, 9 / 4 truncates to 2 and 2 % 2 picks slogan 0. The 2 must match the number of
  // entries in kSlogans.
  const int slogan = static_cast<int>(bannerSeconds_ / kSloganSeconds) % 2;
  bannerText_->text = kSlogans[slogan];
}

}  // namespace inkblade
