#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/EventID.h"
#include "game/core/SingletonMono.h"

namespace inkblade {

using EventCallback = std::function<void(engine::Component* sender, const std::any& param)>;
using ListenerId = std::uint64_t;

// The scene's event bus. Callbacks run at once, in registration order.
class EventDispatcher : public SingletonMono<EventDispatcher> {
 public:
  static const char* TypeName() { return "EventDispatcher"; }

  // The owner, when given, is held weakly: once it is destroyed its callback is dropped unrun.
  ListenerId RegisterListener(EventID eventID, EventCallback callback, engine::Ref<engine::Component> owner = nullptr);
  void PostEvent(EventID eventID, engine::Component* sender, const std::any& param);
  bool RemoveListener(EventID eventID, ListenerId listener);
  void _RemoveListener(EventID eventID);
  void ClearAllListener() { _listenersDict.clear(); }
  int ListenerCount() const { return static_cast<int>(_listenersDict.size()); }

 private:
  struct Listener {
    ListenerId id;
    EventCallback callback;
    engine::Ref<engine::Component> owner;
    bool owned;
  };
  using List = std::vector<std::shared_ptr<Listener>>;
  bool Erase(EventID eventID, ListenerId id, int& i, int& n);

  std::map<EventID, List> _listenersDict;
  ListenerId nextId_ = 1;
};

// The two short calls every component uses to reach the bus.
namespace EventDispatcherExtension {

// Accepts a callback taking (sender, payload), (payload) or nothing.
template <class F>
EventCallback Adapt(F&& f) {
  if constexpr (std::is_invocable_v<F, engine::Component*, const std::any&>)
    return EventCallback(std::forward<F>(f));
  else if constexpr (std::is_invocable_v<F, const std::any&>)
    return [f = std::forward<F>(f)](engine::Component*, const std::any& p) mutable { f(p); };
  else
    return [f = std::forward<F>(f)](engine::Component*, const std::any&) mutable { f(); };
}

template <class F>
ListenerId RegisterListener(engine::Component& self, EventID eventID, F&& callback) {
  return EventDispatcher::Instance()->RegisterListener(eventID, Adapt(std::forward<F>(callback)), &self);
}
void PostEvent(engine::Component& self, EventID eventID, const std::any& param);
void PostEvent(engine::Component& self, EventID eventID);
void RemoveEvent(engine::Component& self, EventID eventID, ListenerId listener);
void _RemoveEvent(engine::Component& self, EventID eventID);

}  // namespace EventDispatcherExtension

}  // namespace inkblade
