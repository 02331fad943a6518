#pragma once
#include <any>
#include <initializer_list>

#include "game/core/EventDispatcher.h"

namespace inkblade::test {

// Listens to each of `ids` (every event but None when empty) through the typed calls, and hands
// record(id, payload) what was posted, boxed: an empty std::any for events that carry nothing.
template <class F>
void TapEvents(engine::Component& owner, std::initializer_list<inkblade::EventID> ids, F record) {
  inkblade::ForEachEventID([&](auto e) {
    constexpr inkblade::EventID id = decltype(e)::value;
    bool wanted = ids.size() == 0 ? id != inkblade::EventID::None : false;
    for (inkblade::EventID i : ids) wanted = wanted || i == id;
    if (!wanted) return;
    namespace Ext = inkblade::EventDispatcherExtension;
    if constexpr (inkblade::kHasPayload<id>)
      Ext::RegisterListener<id>(owner, [record](const inkblade::PayloadOf<id>& p) { record(id, std::any(p)); });
    else
      Ext::RegisterListener<id>(owner, [record] { record(id, std::any{}); });
  });
}

}  // namespace inkblade::test
