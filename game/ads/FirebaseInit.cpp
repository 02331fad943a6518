/*
 * Passes game events to the analytics SDK through one component that survives scene loads.
 * OnCreate settles which copy stays and reports the application start, and OnStart then turns
 * collection on. The SDK is looked up for each call, and without a host the event is silently
 * dropped.
 */
#include "game/ads/FirebaseInit.h"

#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "game/ads/KeyEvent.h"
#include "sdk/SdkHost.h"

namespace inkblade {

void FirebaseInit::OnCreate() {
  if (!instance) {
    instance = this;
  } else if (instance.Get() != this) {
    // Returning here keeps a duplicate from being marked as persistent and from reporting a second
    // application start.
    app().Destroy(&gameObject());
    return;
  }
  app().DontDestroyOnLoad(gameObject());
  if (sdk::AnalyticsSdk* service = Service()) service->LogEvent(sdk::AnalyticsSdk::kEventAppOpen);
}

void FirebaseInit::OnStart() {
  if (sdk::AnalyticsSdk* service = Service()) service->SetCollectionEnabled(true);
}

sdk::AnalyticsSdk* FirebaseInit::Service() {
  sdk::SdkHost* host = app().GetSubsystem<sdk::SdkHost>();
  return host ? &host->analytics() : nullptr;
}

bool FirebaseInit::NetworkReachable() {
  auto* platform = app().GetSubsystem<engine::Platform>();
  // A run without a platform subsystem counts as offline, so LogEventParams drops its events.
  if (!platform) return false;
  const engine::NetworkReachability r = platform->internetReachability();
  return r == engine::NetworkReachability::ReachableViaLocalAreaNetwork ||
         r == engine::NetworkReachability::ReachableViaCarrierDataNetwork;
}

void FirebaseInit::LogEventParams(const std::string& eventName, const std::string& paramName,
                                  const std::string& value) {
  if (!NetworkReachable()) return;
  if (sdk::AnalyticsSdk* service = Service()) service->LogEvent(eventName, {{paramName, value}});
}

// Same network rule as the text overload, but the value is handed over as a number instead of
// formatted text.
void FirebaseInit::LogEventParams(const std::string& eventName, const std::string& paramName, double value) {
  if (!NetworkReachable()) return;
  if (sdk::AnalyticsSdk* service = Service()) service->LogEvent(eventName, {{paramName, value}});
}

void FirebaseInit::PostEventCustom(const std::string& eventName) {
  if (sdk::AnalyticsSdk* service = Service()) service->LogEvent(eventName);
}

// LogClick("Play") sends the event "click" with the parameter "button" set to "Play", provided the
// network is reachable.
void LogClick(const std::string& button) {
  if (FirebaseInit* analytics = FirebaseInit::instance.Get())
    analytics->LogEventParams(KeyEvent::click, KeyParam::button, button);
}

}  // namespace inkblade
