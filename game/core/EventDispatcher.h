#pragma once
#include <any>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/EventID.h"
#include "game/core/EventTypes.h"
#include "game/core/SingletonMono.h"

namespace inkblade {

using EventCallback = std::function<void(engine::Component* sender, const std::any& param)>;
using ListenerId = std::uint64_t;

// The scene's event bus. Callbacks run at once, in registration order. Underneath, payloads
// travel as std::any; the typed calls in EventDispatcherExtension are what the game uses, so a
// wrong payload is a build error rather than a dropped handler.
class EventDispatcher : public SingletonMono<EventDispatcher> {
 public:
  static const char* TypeName() { return "EventDispatcher"; }

  // The unchecked bus itself: nothing ties the payload to the event here. A handler whose
  // payload does not match throws, and is logged and removed.
  // The owner, when given, is held weakly: once it is destroyed its callback is dropped unrun.
  ListenerId RegisterUntyped(EventID eventID, EventCallback callback, engine::Ref<engine::Component> owner = nullptr);
  void PostUntyped(EventID eventID, engine::Component* sender, const std::any& param);

  // An id that came from data: posted only if the event carries nothing, since no payload can
  // be checked at run time. A refused event is logged once per event. True if it was posted.
  bool PostById(EventID eventID, engine::Component* sender);

  bool RemoveListener(EventID eventID, ListenerId listener);
  void _RemoveListener(EventID eventID);
  void ClearAllListener();
  int ListenerCount() const { return static_cast<int>(_listenersDict.size()); }

 private:
  struct Listener {
    ListenerId id;
    EventCallback callback;
    engine::Ref<engine::Component> owner;
    bool owned;
  };
  using List = std::vector<std::shared_ptr<Listener>>;
  // Where a post under way stands in its event's list: at callback i, stopping before n.
  struct Cursor {
    EventID eventID;
    int i;
    int n;
  };
  bool Erase(EventID eventID, ListenerId id);
  void EndPosts(const EventID* eventID);  // null: every post under way

  std::map<EventID, List> _listenersDict;
  ListenerId nextId_ = 1;
  std::vector<Cursor*> posting_;  // the posts under way, innermost last
  std::bitset<kEventIDCount> refusedLogged_;
};

// The calls every component uses to reach the bus, checked against each event's payload type
// (EventTypes.h) when they are built.
namespace EventDispatcherExtension {

namespace detail {
template <EventID id, class F>
EventCallback Adapt(F&& f) {
  using P = PayloadOf<id>;
  if constexpr (std::is_invocable_v<F&>)
    return [f = std::forward<F>(f)](engine::Component*, const std::any&) mutable { f(); };
  else if constexpr (std::is_invocable_v<F&, engine::Component*, const P&>)
    return [f = std::forward<F>(f)](engine::Component* sender, const std::any& p) mutable {
      f(sender, std::any_cast<const P&>(p));
    };
  else
    return [f = std::forward<F>(f)](engine::Component*, const std::any& p) mutable { f(std::any_cast<const P&>(p)); };
}
}  // namespace detail

// PostEvent<EventID::DameToPlayer>(*this, atk); PostEvent<EventID::Win>(*this).
template <EventID id, class... A>
requires CanPost<id, A...>
void PostEvent(engine::Component& self, A&&... payload) {
  if constexpr (sizeof...(A) == 0)
    EventDispatcher::Instance()->PostUntyped(id, &self, std::any{});
  else
    EventDispatcher::Instance()->PostUntyped(id, &self, std::any(PayloadOf<id>(std::forward<A>(payload)...)));
}

// The handler takes nothing, the event's payload, or the sender and the payload.
template <EventID id, class F>
requires CanHandle<id, F> ListenerId RegisterListener(engine::Component& self, F&& callback) {
  return EventDispatcher::Instance()->RegisterUntyped(id, detail::Adapt<id>(std::forward<F>(callback)), &self);
}

// For ButtonEvent, whose id is authored data: see EventDispatcher::PostById.
bool PostEventById(engine::Component& self, EventID eventID);
void RemoveEvent(engine::Component& self, EventID eventID, ListenerId listener);
void _RemoveEvent(engine::Component& self, EventID eventID);

}  // namespace EventDispatcherExtension

}  // namespace inkblade
