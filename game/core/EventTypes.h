#pragma once
#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"
#include "game/core/EventID.h"

namespace engine {
class Component;
}

namespace inkblade {

class Enemy;

// The one payload type of each event; void: the event carries nothing. An event missing here
// carries nothing, and a second entry for an event does not compile.
template <EventID>
struct EventPayload {
  using type = void;
};
template <>
struct EventPayload<EventID::DameToPlayer> {
  using type = float;  // damage
};
template <>
struct EventPayload<EventID::BotHitPlayer> {
  using type = float;  // damage
};
template <>
struct EventPayload<EventID::UpdateHpHero> {
  using type = float;  // damage / total health; -1: health full again
};
template <>
struct EventPayload<EventID::NextState> {
  using type = int;  // the stage number after the change
};
template <>
struct EventPayload<EventID::SelectLevel> {
  using type = int;  // level number
};
template <>
struct EventPayload<EventID::ChooseSkin> {
  using type = int;  // skin index
};
template <>
struct EventPayload<EventID::EnemyNewSpawn> {
  using type = engine::Ref<Enemy>;  // the enemy just made
};

template <EventID id>
using PayloadOf = typename EventPayload<id>::type;

template <EventID id>
inline constexpr bool kHasPayload = !std::is_void_v<PayloadOf<id>>;

// Calls f(std::integral_constant<EventID, id>{}) for every event, in value order.
template <class F>
constexpr void ForEachEventID(F&& f) {
  [&]<int... I>(std::integer_sequence<int, I...>) {
    (f(std::integral_constant<EventID, static_cast<EventID>(I)>{}), ...);
  }
  (std::make_integer_sequence<int, kEventIDCount>{});
}

// For ids known only at run time (authored data); false for a value outside the table.
constexpr bool HasPayload(EventID id) {
  bool has = false;
  ForEachEventID([&](auto e) {
    if (decltype(e)::value == id) has = kHasPayload<decltype(e)::value>;
  });
  return has;
}

namespace event_detail {

// Stands for the payload when testing a handler: it turns into the payload type and nothing
// else, so a handler taking an int (or a double) for a float is refused.
template <class P>
struct Exactly {
  template <class T>
  requires std::same_as<std::remove_cv_t<T>, P>
  operator T&() const;
};
struct Unrelated {};

// The payload as posted: exactly its type, never a number of another type; a class payload
// (a handle) may also be made from what converts to it, e.g. a pointer to a kind of Enemy.
template <class P, class A>
concept PayloadArg = std::same_as<std::remove_cvref_t<A>, P> ||
    (std::is_class_v<P> && !std::is_arithmetic_v<std::remove_cvref_t<A>> &&
     !std::is_null_pointer_v<std::remove_cvref_t<A>> && std::convertible_to<A, P>);

// A handler open to any argument (std::any, auto) would defeat the check.
template <class F>
concept TakesAnything = std::invocable<F&, Unrelated> || std::invocable<F&, engine::Component*, Unrelated>;

// Exactly P, and callable with the const payload the bus holds (so not by non-const reference).
template <class F, class P, class... Sender>
concept TakesPayload = std::invocable<F&, Sender..., Exactly<P>> && std::invocable<F&, Sender..., const P&>;

}  // namespace event_detail

// What a post of event `id` may carry: nothing for an event without a payload, exactly its one
// payload otherwise.
template <EventID id, class... A>
concept CanPost = (sizeof...(A) == 0 && !kHasPayload<id>) ||
                  (sizeof...(A) == 1 && kHasPayload<id> && (event_detail::PayloadArg<PayloadOf<id>, A> && ...));

// The handler shapes event `id` accepts: nothing; or, when it has one, its payload type (by value
// or const reference), alone or after the sending component.
template <EventID id, class F>
concept CanHandle =
    !event_detail::TakesAnything<F> &&
    (std::invocable<F&> || (kHasPayload<id> && (event_detail::TakesPayload<F, PayloadOf<id>> ||
                                                event_detail::TakesPayload<F, PayloadOf<id>, engine::Component*>)));

}  // namespace inkblade
