/*
 * Pumps the advert SDKs in unscaled time and, when a full-screen advert appears or goes, pauses or
 * resumes the app.
 */
#include "sdk/SdkHost.h"

#include "engine/core/App.h"

namespace sdk {

namespace {
// Counts from 1, so no host has serial 0.
std::uint64_t NextSerial() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

SdkHost::SdkHost(const SimulationConfig& config, std::filesystem::path dataFolder, std::function<double()> clock)
    : config_(config),
      mediation_(config),
      appOpen_(config),
      analytics_(std::move(dataFolder), std::move(clock)),
      serial_(NextSerial()) {}

void SdkHost::OnInput(engine::App& app) {
  const double real = app.time().unscaledDeltaTime;
  mediation_.Update(real);
  appOpen_.Update(real);
  // Callbacks delivered above may have shown or closed an advert.
  if (Covering() != covered_) Cover(app, Covering());
}

// Uncovering undoes the two steps in reverse, so the app is no longer suspended when its pause is
// lifted.
void SdkHost::Cover(engine::App& app, bool covered) {
  covered_ = covered;
  if (covered) {
    app.SetApplicationPaused(true);
    app.SetSuspended(true);
  } else {
    app.SetSuspended(false);
    app.SetApplicationPaused(false);
  }
}

}  // namespace sdk
