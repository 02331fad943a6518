#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/core/Subsystem.h"
#include "sdk/Analytics.h"
#include "sdk/AppOpen.h"
#include "sdk/Mediation.h"
#include "sdk/SimulationConfig.h"

namespace sdk {

// Where the vendor SDKs live for the run, as they would inside the app's process on a phone:
// pumped once a frame in real time. While one of their full-screen adverts is on screen it
// covers the game the way an advert's own screen does on a phone: the app is paused and
// suspended, and resumed when the advert has gone.
class SdkHost : public engine::Subsystem {
 public:
  SdkHost(const SimulationConfig& config, std::filesystem::path dataFolder, std::function<double()> clock = {});

  MediationSdk& mediation() { return mediation_; }
  AppOpenSdk& appOpen() { return appOpen_; }
  AnalyticsSdk& analytics() { return analytics_; }
  const SimulationConfig& config() const { return config_; }

  // Different for every host made in the process, so state kept for one host is never used
  // with another.
  std::uint64_t serial() const { return serial_; }

  // A full-screen advert (interstitial, rewarded or app-open) is on screen.
  bool Covering() const { return mediation_.Showing() || appOpen_.Showing(); }

  void OnInput(engine::App& app) override;

 private:
  void Cover(engine::App& app, bool covered);

  SimulationConfig config_;
  MediationSdk mediation_;
  AppOpenSdk appOpen_;
  AnalyticsSdk analytics_;
  std::uint64_t serial_;
  bool covered_ = false;
};

}  // namespace sdk
