#pragma once
#include <functional>

namespace engine {
class Component;
}

namespace inkblade {

struct Extension {
  // Runs `callback` once after `waitTime` seconds (real seconds when `unscaleTime`, else game
  // seconds), as a routine owned by `mono`: deactivating or destroying it cancels the call.
  static void StartDelayAction(engine::Component& mono, float waitTime, bool unscaleTime,
                               std::function<void()> callback);
};

}  // namespace inkblade
