#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Preferences;
}

namespace inkblade {

// The application-wide manager: picks the rendering quality, writes the first-open defaults,
// loads the coin balance, and shows an app-open advert when the game returns to the front.
class GameManager : public engine::Component {
 public:
  static inline engine::Ref<GameManager> instance;

  bool DeviceQuality = false;

  // The advert layer is built on the core, so it hands the manager its app-open calls; without
  // it they do nothing.
  struct Adverts {
    std::function<void()> LoadAd;             // the app-open manager's LoadAd
    std::function<void()> ShowAdIfAvailable;  // the app-open manager's ShowAdIfAvailable
    std::function<bool()> isAdsShowComplete;  // the facade's flag; false without a facade
  };
  static inline Adverts adverts;

  void ClearRam();
  void CheckAndOptimizeQuality();
  void SetupFirstOpenGame();
  // The defaults a first launch writes; nothing once they are there. Flushes.
  static void WriteFirstOpenDefaults(engine::Preferences& prefs);

  void OnCreate() override;
  void OnStart() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace inkblade
