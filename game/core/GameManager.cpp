/*
 * Sets up the application and reacts when it comes back to the front. Creation settles which
 * instance survives and picks the quality; start then applies screen and frame-rate settings,
 * writes defaults, reads the coins and loads an advert. The platform layer may be absent, and the
 * steps that need it are then skipped.
 */
#include "game/core/GameManager.h"

#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "game/core/CoinManager.h"
#include "game/core/KeySave.h"
#include "game/core/PlayerPrefsX.h"

namespace inkblade {

void GameManager::OnCreate() {
  if (!instance) {
    instance = this;
  } else if (instance.Get() != this) {
    // A second manager removes its whole object and returns before it touches quality or
    // persistence.
    app().Destroy(&gameObject());
    return;
  }
  app().DontDestroyOnLoad(gameObject());
  CheckAndOptimizeQuality();
}

void GameManager::CheckAndOptimizeQuality() {
  auto* platform = app().GetSubsystem<engine::Platform>();
  if (!platform) return;
  const engine::DeviceInfo& d = platform->deviceInfo();
  // All three limits are strict: 2000 MHz, 512 MB of graphics memory and exactly 3072 MB of system
  // memory still give low quality.
  DeviceQuality = d.processorFrequencyMHz > 1600 && d.graphicsMemoryMB > 256 && d.systemMemoryMB > 3072;
  platform->SetQualityLevel(DeviceQuality ? engine::Platform::kHighQuality : engine::Platform::kLowQuality);
}

void GameManager::OnStart() {
  if (auto* platform = app().GetSubsystem<engine::Platform>()) {
    platform->SetScreenNeverSleeps(true);
    platform->SetTargetFrameRate(-1);
  }
  SetupFirstOpenGame();
  CoinManager::GetCoin();
  // Calling an empty std::function throws, so each hook is tested first.
  if (adverts.LoadAd) adverts.LoadAd();
}

void GameManager::SetupFirstOpenGame() { WriteFirstOpenDefaults(app().prefs()); }

void GameManager::WriteFirstOpenDefaults(engine::Preferences& prefs) {
  // Setting FirstPlay to 1 below closes this branch for later launches, so saved progress is not
  // reset.
  if (prefs.GetInt(KeySave::FirstPlay) == 0) {
    prefs.SetFloat(KeySave::SoundVolume, 1.0f);
    prefs.SetFloat(KeySave::MusicVolume, 1.0f);
    prefs.SetInt(KeySave::FirstPlay, 1);
    prefs.SetInt(KeySave::CurrentLevel, 1);
    prefs.SetInt(KeySave::CurrentLevelUnlocked, 1);
    prefs.SetInt(KeySave::CurrentSkin, 0);
    PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, {0});
  }
  prefs.Flush();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) return;
  // A resume within moments of a full-screen advert is that advert closing.
  if (adverts.isAdsShowComplete && adverts.isAdsShowComplete()) return;
  if (adverts.ShowAdIfAvailable) adverts.ShowAdIfAvailable();
}

void GameManager::ClearRam() {
  if (auto* platform = app().GetSubsystem<engine::Platform>()) platform->ReleaseFreeMemory();
}

}  // namespace inkblade
