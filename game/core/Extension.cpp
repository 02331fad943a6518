/*
 * Runs a callback after a wait, using a coroutine that a component starts and owns.
 */
#include "game/core/Extension.h"

#include "engine/core/Component.h"

namespace inkblade {
namespace {
// Parameters are taken by value because the coroutine outlives the call that starts it; references
// could dangle once it waits.
engine::Routine DelayRoutine(float waitTime, bool unscaleTime, std::function<void()> callback) {
  if (unscaleTime)
    co_await engine::WaitRealSeconds{waitTime};
  else
    co_await engine::WaitSeconds{waitTime};
  callback();
}
}  // namespace

void Extension::StartDelayAction(engine::Component& mono, float waitTime, bool unscaleTime,
                                 std::function<void()> callback) {
  mono.StartRoutine(DelayRoutine(waitTime, unscaleTime, std::move(callback)));
}

}  // namespace inkblade
