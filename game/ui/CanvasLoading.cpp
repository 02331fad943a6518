/*
 * Leads from the first frame to the menu through a chain of routines timed in real seconds. _Run
 * fills the bar, _Wait holds until the four service singletons exist, and then WaitAds and
 * WaitForIgnore race to call OpenMenu. waitingForAds_ is true just for the length of that race.
 */
#include "game/ui/CanvasLoading.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "game/ads/FirebaseInit.h"
#include "game/ads/KvManager.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

namespace {
bool ServicesUp() {
  return MusicManager::instance && SoundManager::instance && FirebaseInit::instance && KvManager::instance;
}
bool InterstitialReady() {
  KvManager* ads = KvManager::instance.Get();
  return ads && ads->IsInterstitialReady();
}
}  // namespace

void CanvasLoading::OnStart() {
  AnimName();
  FakeLoading();
}

void CanvasLoading::AnimName() {
  if (!imageName) return;
  // Shrunk at once, so the name stays unseen through the tween's one-second delay.
  imageName->transform().SetLocalScale({0, 0, 0});
  engine::TweenScale(imageName->transform(), {1, 1, 1}, 0.5f)
      .SetEase(engine::Ease::OutElastic)
      .SetDelay(1)
      .SetUpdate(engine::TweenUpdate::Real);
}

void CanvasLoading::FakeLoading() {
  if (loadingBar) loadingBar->fillAmount = 0;
  StartRoutine(_Run());
}

engine::Routine CanvasLoading::_Run() {
  // One step a wait, as if each were a slice of real loading work.
  for (;;) {
    co_await engine::WaitRealSeconds{kStepSeconds};
    // About a hundred steps of 0.02 s make the fill last some two seconds or more. Without a bar
    // the loop ends after its first wait.
    if (!loadingBar || loadingBar->fillAmount >= 0.99f) break;
    loadingBar->fillAmount += kStep;
  }
  StartRoutine(_Wait());
}

engine::Routine CanvasLoading::_Wait() {
  engine::WaitUntil services{[] { return ServicesUp(); }};
  co_await services;
  if (loadingBar) loadingBar->fillAmount = 1;
  waitingForAds_ = true;
  // Started under a name so that WaitForIgnore can stop it.
  StartRoutine("WaitAds", WaitAds());
  StartRoutine("WaitForIgnore", WaitForIgnore());
}

engine::Routine CanvasLoading::WaitAds() {
  engine::WaitUntil ready{[] { return InterstitialReady(); }};
  co_await ready;
  OpenMenu();
}

engine::Routine CanvasLoading::WaitForIgnore() {
  co_await engine::WaitRealSeconds{kAdWait};
  if (InterstitialReady()) co_return;  // WaitAds opens the menu
  // Stopped before the menu opens, or an advert arriving late would load the scene a second time.
  StopRoutine("WaitAds");
  OpenMenu();
}

void CanvasLoading::OpenMenu() {
  waitingForAds_ = false;
  app().LoadScene("MainMenu");
}

}  // namespace inkblade
