#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class App;
class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

using RoutineId = std::uint64_t;

// Bits of Component::physicsHooks(): the contact callbacks a component's class overrides.
namespace physics_hooks {
inline constexpr unsigned kTriggerBegin = 1, kTriggerKeep = 2, kTriggerEnd = 4;
inline constexpr unsigned kCollisionBegin = 8, kCollisionEnd = 16;
inline constexpr unsigned kAll = 31;
}  // namespace physics_hooks

// Behaviour attached to a GameObject. The App calls the hooks in the frame order:
// OnCreate (once, when first active, before any first frame), OnEnable/OnDisable with the
// object, OnStart (before the first frame update), OnPhysicsStep, OnUpdate, OnLateUpdate,
// OnDestroy (at the end of the frame in which destruction was asked for).
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  App& app() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool created() const { return created_; }
  bool started() const { return started_; }
  // The contact callbacks its class overrides, so physics calls nobody else (see PhysicsHooksOf).
  unsigned physicsHooks() const { return physicsHooks_; }

  // Timed routines owned by this component. Deactivating or destroying the object ends them.
  RoutineId StartRoutine(Routine routine) { return StartRoutine(std::string{}, std::move(routine)); }
  RoutineId StartRoutine(std::string name, Routine routine);
  void StopRoutine(const std::string& name);  // every routine started under this name
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(const std::string& name) const;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerBegin(Collider2D& other) {}
  virtual void OnTriggerKeep(Collider2D& other) {}
  virtual void OnTriggerEnd(Collider2D& other) {}
  virtual void OnCollisionBegin(const Collision2D& collision) {}
  virtual void OnCollisionEnd(const Collision2D& collision) {}
  virtual void OnApplicationPause(bool paused) {}

 private:
  friend class GameObject;
  friend class App;
  friend class ComponentIndex;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable delivered without a matching OnDisable
  bool destroyRequested_ = false;
  size_t registryIndex_ = 0;                     // slot in the App's component list
  std::uint64_t registrySeq_ = 0;                // registration number, never reused
  std::uint8_t frameHooks_ = 0;                  // FrameHook bits: the per-frame hooks the App calls
  unsigned physicsHooks_ = physics_hooks::kAll;  // physics_hooks bits: the contact callbacks it has
};

// The per-frame hooks, as bits: the frame calls each only on components whose type overrides it.
enum FrameHook : std::uint8_t { kPhysicsStepHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

// Worked out from T's declarations: a hook still of Component's type is not overridden. One
// that cannot be named from here (declared private or protected) counts as overridden.
#define INKBLADE_OVERRIDES(T, Hook)                                      \
  [] {                                                                   \
    if constexpr (requires { &T::Hook; })                                \
      return !std::is_same_v<decltype(&T::Hook), void (Component::*)()>; \
    else                                                                 \
      return true;                                                       \
  }()
template <class T>
constexpr std::uint8_t FrameHooksOf() {
  return (INKBLADE_OVERRIDES(T, OnPhysicsStep) ? kPhysicsStepHook : 0) |
         (INKBLADE_OVERRIDES(T, OnUpdate) ? kUpdateHook : 0) |
         (INKBLADE_OVERRIDES(T, OnLateUpdate) ? kLateUpdateHook : 0);
}
#undef INKBLADE_OVERRIDES

// The contact callbacks T overrides, told from the type of &T::Hook: it names Component's own
// empty hook unless T or a base between overrides it. A hook that cannot be named that way
// (private or overloaded in T) counts as overridden.
template <class T>
constexpr unsigned PhysicsHooksOf() {
  using namespace physics_hooks;
  using Trigger = void (Component::*)(Collider2D&);
  using Collision = void (Component::*)(const Collision2D&);
  unsigned hooks = kAll;
  if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerBegin), Trigger>; }) hooks &= ~kTriggerBegin;
  if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerKeep), Trigger>; }) hooks &= ~kTriggerKeep;
  if constexpr (requires { requires std::is_same_v<decltype(&T::OnTriggerEnd), Trigger>; }) hooks &= ~kTriggerEnd;
  if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionBegin), Collision>; })
    hooks &= ~kCollisionBegin;
  if constexpr (requires { requires std::is_same_v<decltype(&T::OnCollisionEnd), Collision>; }) hooks &= ~kCollisionEnd;
  return hooks;
}

}  // namespace engine
