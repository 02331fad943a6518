/*
 * Routes named clip events to callbacks and works out which events a step of a clip's clock has
 * passed. Registering stores a callback with a reference to its owner in the object's receiver,
 * and dispatching runs the entries whose name matches. CollectEvents is independent of receivers:
 * it appends pointers into the caller's event list, so that list must outlive the results.
 */
#include "engine/anim/AnimationEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void AnimationEventReceiver::Register(Component& owner, std::string name, Callback callback) {
  entries_.push_back({std::move(name), Ref<Component>(&owner), std::move(callback)});
}

void AnimationEventReceiver::Register(Component& owner, std::string name, std::function<void()> callback) {
  Register(owner, std::move(name), Callback([cb = std::move(callback)](const AnimationEvent&) { cb(); }));
}

// Matching entries run in registration order, duplicates included. The size is read again on each
// pass, so a callback registered under the same name during the dispatch also runs in it.
int AnimationEventReceiver::Dispatch(const AnimationEvent& e) {
  int ran = 0;
  // Index loop: a callback may register more operations.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name != e.name || !entries_[i].owner) continue;
    // A registration made inside the callback can also reallocate entries_, which would move the
    // stored function during its own call.
    Callback cb = entries_[i].callback;  // copy: the callback may destroy things
    cb(e);
    ++ran;
  }
  // Entries with dead owners are removed after the loop, since erasing inside it would shift the
  // indexes.
  std::erase_if(entries_, [](const Entry& en) { return !en.owner; });
  return ran;
}

bool AnimationEventReceiver::Has(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name && e.owner; });
}

static AnimationEventReceiver& ReceiverOf(GameObject& obj) {
  auto* r = obj.GetComponent<AnimationEventReceiver>();
  return r ? *r : *obj.AddComponent<AnimationEventReceiver>();
}

void RegisterAnimationEvent(Component& self, std::string name, std::function<void()> callback) {
  ReceiverOf(self.gameObject()).Register(self, std::move(name), std::move(callback));
}

void RegisterAnimationEvent(Component& self, std::string name, AnimationEventReceiver::Callback callback) {
  ReceiverOf(self.gameObject()).Register(self, std::move(name), std::move(callback));
}

// Unlike registering, sending does not create a receiver; an object without one reports 0.
int SendAnimationEvent(GameObject& obj, const AnimationEvent& e) {
  auto* r = obj.GetComponent<AnimationEventReceiver>();
  return r ? r->Dispatch(e) : 0;
}

void CollectEvents(const std::vector<AnimationEvent>& events, float length, bool loop, double from, double to,
                   bool inclusiveStart, std::vector<const AnimationEvent*>& out) {
  if (events.empty() || to < from) return;
  // The window is nudged forward by a hair so a clock summed from frame deltas that lands a
  // rounding error short of an event still fires it this frame, and never twice.
  auto passes = [&](double lo, double hi, double x) {
    return (inclusiveStart ? x >= lo : x > lo + kTimeSlack) && x <= hi + kTimeSlack;
  };
  if (!loop || length <= 0) {
    // Both ends stop at the clip's length. Once the clip has ended they are equal and the window
    // is empty, so an event at the very end does not repeat.
    double lo = std::min<double>(from, length), hi = std::min<double>(to, length);
    for (auto& e : events)
      if (passes(lo, hi, e.time)) out.push_back(&e);
    return;
  }
  // With length 2, from 1.5 and to 4.2, loops 0 to 2 are tested; an event at 0.5 is tried at 0.5,
  // 2.5 and 4.5, and only 2.5 passes.
  double first = std::floor(from / length), last = std::floor(to / length);
  // Keeps the latest loops when a step spans too many: with a limit of 4, loops 0 to 9 shrink to 6
  // to 9.
  first = std::max(first, last - (kMaxLoopsPerStep - 1));
  for (double n = first; n <= last; ++n) {
    double base = n * length;
    for (auto& e : events) {
      double x = base + e.time;
      if (passes(from, to, x)) out.push_back(&e);
    }
  }
}

}  // namespace engine
