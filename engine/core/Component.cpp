/*
 * Passes a component's requests on to its owner or the App, keeping only the enabled flag itself.
 * The owner pointer is followed unchecked by transform() and app(), so attach the component to an
 * object before using them or any routine call.
 */
#include "engine/core/Component.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
App& Component::app() const { return owner_->app(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new flag is kept even when no hook is sent now.
  if (!owner_->activeInHierarchy() || !created_ || destroyRequested_) return;
  if (on)
    app().SendEnable(*this);
  else
    app().SendDisable(*this);
}

RoutineId Component::StartRoutine(std::string name, Routine routine) {
  return app().StartRoutine(*this, std::move(name), std::move(routine));
}
void Component::StopRoutine(const std::string& name) { app().StopRoutines(*this, &name, 0); }
void Component::StopRoutine(RoutineId id) {
  // Passing 0 on would make the same call as StopAllRoutines.
  if (id) app().StopRoutines(*this, nullptr, id);
}
void Component::StopAllRoutines() { app().StopRoutines(*this, nullptr, 0); }
bool Component::IsRoutineRunning(const std::string& name) const { return app().IsRoutineRunning(*this, name); }

}  // namespace engine
