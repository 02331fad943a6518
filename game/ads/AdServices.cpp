#include "game/ads/AdServices.h"

#include "engine/core/App.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/FirebaseInit.h"
#include "game/ads/KvManager.h"
#include "game/core/GameManager.h"

namespace inkblade {

void AddAdServices(engine::App& app) {
  GameManager::adverts = {
      [] { AppOpenAdManager::Instance().LoadAd(); },
      [] { AppOpenAdManager::Instance().ShowAdIfAvailable(); },
      [] {
        const KvManager* ads = KvManager::instance.Get();
        return ads && ads->isAdsShowComplete;
      },
  };
  if (!KvManager::instance) {
    // Every scene needs the facade, and a second one would set up a second adapter.
    engine::GameObject* obj = app.CreateObject("KvManager");
    app.DontDestroyOnLoad(*obj);
    obj->AddComponent<KvManager>();
  }
  app.CreateObject("FirebaseInit")->AddComponent<FirebaseInit>();
}

}  // namespace inkblade
