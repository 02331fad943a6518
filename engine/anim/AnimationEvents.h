#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// A moment in a clip that calls a named operation ("SendDamage", "EndAnimation").
struct AnimationEvent {
  AnimationEvent() = default;
  AnimationEvent(std::string name_, float time_, float f = 0, int i = 0, std::string s = {})
      : name(std::move(name_)), time(time_), floatParameter(f), intParameter(i), stringParameter(std::move(s)) {}

  std::string name;
  float time = 0;  // seconds into the clip
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
};

// The named operations that clips may call on the components of one object. Components
// register theirs (usually when created); the animator and the skeleton dispatch to them.
class AnimationEventReceiver : public Component {
 public:
  using Callback = std::function<void(const AnimationEvent&)>;
  void Register(Component& owner, std::string name, Callback callback);
  void Register(Component& owner, std::string name, std::function<void()> callback);
  // Calls every live registration of the event's name; returns how many ran.
  int Dispatch(const AnimationEvent& e);
  bool Has(std::string_view name) const;

 private:
  struct Entry {
    std::string name;
    Ref<Component> owner;
    Callback callback;
  };
  std::vector<Entry> entries_;
};

// Registers `name` for `self`'s object, adding the receiver component when it is missing.
void RegisterAnimationEvent(Component& self, std::string name, std::function<void()> callback);
void RegisterAnimationEvent(Component& self, std::string name, AnimationEventReceiver::Callback callback);
// Sends an event to the object's receiver; returns how many operations ran.
int SendAnimationEvent(GameObject& obj, const AnimationEvent& e);

// Collects event times passed while a clip's clock went from `from` to `to` (seconds, not
// wrapped). Each event fires once per pass through its time, however long the step: a looping
// clip that wraps several times in one step fires once per wrap (up to kMaxLoopsPerStep).
// `inclusiveStart` lets an event at exactly the entry time fire when the clip has just begun.
inline constexpr int kMaxLoopsPerStep = 4;
inline constexpr double kTimeSlack = 1e-5;
void CollectEvents(const std::vector<AnimationEvent>& events, float length, bool loop, double from, double to,
                   bool inclusiveStart, std::vector<const AnimationEvent*>& out);

}  // namespace engine
