#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/level/GamePlayManager.h"

// Small steps every HUD and panel component takes.
namespace inkblade::uicalls {

// The fight's interstitial request; nothing outside a fight.
inline void RequestInterstitial() {
  if (GamePlayManager::instance) GamePlayManager::instance->ShowInterstitialGamePlay();
}

template <class T>
void SetActive(const engine::Ref<T>& r, bool on) {
  if (r) r->gameObject().SetActive(on);
}
inline void SetActive(const engine::Ref<engine::GameObject>& r, bool on) {
  if (r) r->SetActive(on);
}

inline void Wire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

}  // namespace inkblade::uicalls
