// Built by ctest, once as it is (it must compile) and once per MISUSE_* case (each must not, and
// must fail on the bus's own check). See CMakeLists.txt beside it.
#include <any>

#include "game/core/EventDispatcher.h"
#include "game/enemies/Enemy.h"

namespace inkblade {

class Zombie;

void Calls(engine::Component& c, float atk, int state, Enemy* spawned) {
  namespace Ext = EventDispatcherExtension;
  // The right forms, so a failure below is the misuse's alone.
  Ext::PostEvent<EventID::DameToPlayer>(c, atk);
  Ext::PostEvent<EventID::NextState>(c, state);
  Ext::PostEvent<EventID::EnemyNewSpawn>(c, spawned);
  Ext::PostEvent<EventID::Win>(c);
  Ext::RegisterListener<EventID::DameToPlayer>(c, [](float) {});
  Ext::RegisterListener<EventID::EnemyNewSpawn>(c, [](const engine::Ref<Enemy>&) {});
  Ext::RegisterListener<EventID::Win>(c, [] {});
  Ext::PostEventById(c, EventID::Win);

#if defined(MISUSE_INT_FOR_FLOAT)
  Ext::PostEvent<EventID::DameToPlayer>(c, 3);
#elif defined(MISUSE_DOUBLE_FOR_FLOAT)
  Ext::PostEvent<EventID::DameToPlayer>(c, 3.0);
#elif defined(MISUSE_PAYLOAD_ON_NONE)
  Ext::PostEvent<EventID::Win>(c, atk);
#elif defined(MISUSE_MISSING_PAYLOAD)
  Ext::PostEvent<EventID::NextState>(c);
#elif defined(MISUSE_NOT_AN_ENEMY)
  Ext::PostEvent<EventID::EnemyNewSpawn>(c, state);
#elif defined(MISUSE_BOXED_PAYLOAD)
  Ext::PostEvent<EventID::DameToPlayer>(c, std::any(atk));
#elif defined(MISUSE_HANDLER_INT_FOR_FLOAT)
  Ext::RegisterListener<EventID::DameToPlayer>(c, [](int) {});
#elif defined(MISUSE_HANDLER_ANY)
  Ext::RegisterListener<EventID::DameToPlayer>(c, [](const std::any&) {});
#elif defined(MISUSE_HANDLER_PAYLOAD_ON_NONE)
  Ext::RegisterListener<EventID::Win>(c, [](float) {});
#elif defined(MISUSE_HANDLER_WRONG_KIND)
  Ext::RegisterListener<EventID::EnemyNewSpawn>(c, [](const engine::Ref<Zombie>&) {});
#elif defined(MISUSE_UNTYPED_POST)
  Ext::PostEvent(c, EventID::DameToPlayer, std::any(atk));
#endif
}

}  // namespace inkblade
