#include "game/core/EventDispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace inkblade {

ListenerId EventDispatcher::RegisterUntyped(EventID eventID, EventCallback callback,
                                            engine::Ref<engine::Component> owner) {
  bool owned = static_cast<bool>(owner);
  ListenerId id = nextId_++;
  _listenersDict[eventID].push_back(std::make_shared<Listener>(Listener{id, std::move(callback), owner, owned}));
  return id;
}

bool EventDispatcher::Erase(EventID eventID, ListenerId id) {
  auto it = _listenersDict.find(eventID);
  if (it == _listenersDict.end()) return false;
  List& list = it->second;
  for (int p = 0; p < static_cast<int>(list.size()); ++p) {
    if (list[p]->id != id) continue;
    list.erase(list.begin() + p);
    // Every post of this event under way, nested ones too, goes on with the callback that moved
    // into the gap and still stops before the callbacks added since it began.
    for (Cursor* c : posting_) {
      if (c->eventID != eventID) continue;
      if (p <= c->i) --c->i;
      if (p < c->n) --c->n;
    }
    if (list.empty()) _listenersDict.erase(it);
    return true;
  }
  return false;
}

void EventDispatcher::EndPosts(const EventID* eventID) {
  for (Cursor* c : posting_)
    if (!eventID || c->eventID == *eventID) c->n = 0;
}

void EventDispatcher::PostUntyped(EventID eventID, engine::Component* sender, const std::any& param) {
  auto it = _listenersDict.find(eventID);
  if (it == _listenersDict.end()) return;
  // Callbacks added during this post wait for the next: n is the count now.
  Cursor cursor{eventID, 0, static_cast<int>(it->second.size())};
  posting_.push_back(&cursor);
  struct Pop {
    std::vector<Cursor*>& posting;
    ~Pop() { posting.pop_back(); }
  } pop{posting_};
  for (int& i = cursor.i; i < cursor.n; ++i) {
    // Handlers may register, remove or post: look the list up afresh each time.
    auto found = _listenersDict.find(eventID);
    if (found == _listenersDict.end() || i >= static_cast<int>(found->second.size())) break;
    std::shared_ptr<Listener> l = found->second[static_cast<size_t>(i)];
    if (l->owned && !l->owner) {  // its component has been destroyed
      Erase(eventID, l->id);
      continue;
    }
    // Whatever a handler throws stays here: the handlers after it must still run.
    std::string failure;
    try {
      l->callback(sender, param);
      continue;
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "a handler threw something that is not an exception";
    }
    engine::LogError(failure);
    engine::LogInfo(std::string("Remove listener at ") + EventName(eventID) +
                    " that cause the exception, message: " + failure);
    Erase(eventID, l->id);
  }
}

bool EventDispatcher::PostById(EventID eventID, engine::Component* sender) {
  if (!HasPayload(eventID)) {
    PostUntyped(eventID, sender, std::any{});
    return true;
  }
  // A button pressed every frame must not flood the log.
  const auto bit = static_cast<std::size_t>(eventID);
  if (!refusedLogged_.test(bit)) {
    refusedLogged_.set(bit);
    engine::LogError(std::string("Refused to post ") + EventName(eventID) +
                     " from data: the event carries a payload that data cannot give");
  }
  return false;
}

bool EventDispatcher::RemoveListener(EventID eventID, ListenerId listener) { return Erase(eventID, listener); }

void EventDispatcher::_RemoveListener(EventID eventID) {
  _listenersDict.erase(eventID);
  EndPosts(&eventID);
}

void EventDispatcher::ClearAllListener() {
  _listenersDict.clear();
  EndPosts(nullptr);
}

namespace EventDispatcherExtension {

bool PostEventById(engine::Component& self, EventID eventID) {
  return EventDispatcher::Instance()->PostById(eventID, &self);
}
void RemoveEvent(engine::Component&, EventID eventID, ListenerId listener) {
  EventDispatcher::Instance()->RemoveListener(eventID, listener);
}
void _RemoveEvent(engine::Component&, EventID eventID) { EventDispatcher::Instance()->_RemoveListener(eventID); }

}  // namespace EventDispatcherExtension

}  // namespace inkblade
