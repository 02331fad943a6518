#include <gtest/gtest.h>

#include <any>
#include <concepts>

#include "game/core/EventDispatcher.h"

// Compile-time proof that the bus's typed calls refuse a wrong payload. Each pair below shows the
// right form passing beside the wrong one, so a check that refused everything would fail too.
// wont_compile/ builds the real call forms and expects the compiler to reject them.
namespace inkblade {
namespace {

class Zombie;  // a kind of Enemy, as far as a handle cares
struct Pointee : engine::Object {};

// Posting: exactly the payload type, nothing for events without one.
static_assert(CanPost<EventID::DameToPlayer, float>);
static_assert(CanPost<EventID::DameToPlayer, const float&>);
static_assert(!CanPost<EventID::DameToPlayer, int>, "an int where a float is due");
static_assert(!CanPost<EventID::DameToPlayer, double>);
static_assert(!CanPost<EventID::DameToPlayer, std::any>, "a boxed value is no float");
static_assert(!CanPost<EventID::DameToPlayer>, "the damage is missing");
static_assert(!CanPost<EventID::DameToPlayer, float, float>);
static_assert(CanPost<EventID::NextState, int>);
static_assert(!CanPost<EventID::NextState, float>);
static_assert(!CanPost<EventID::NextState, bool>);
static_assert(!CanPost<EventID::NextState>);
static_assert(CanPost<EventID::Win>);
static_assert(!CanPost<EventID::Win, int>, "a payload on an event that carries none");
static_assert(!CanPost<EventID::Win, std::any>);
static_assert(CanPost<EventID::EnemyNewSpawn, engine::Ref<Enemy>>);
static_assert(CanPost<EventID::EnemyNewSpawn, Enemy*>);
static_assert(!CanPost<EventID::EnemyNewSpawn, int>);
static_assert(!CanPost<EventID::EnemyNewSpawn, std::nullptr_t>, "a spawn of nothing");
static_assert(!CanPost<EventID::EnemyNewSpawn, Pointee*>);
static_assert(!CanPost<EventID::EnemyNewSpawn>);

// Handling: nothing, the payload (by value or const reference), or the sender and the payload.
inline auto kNothing = [] {};
inline auto kFloat = [](float) {};
inline auto kConstFloat = [](const float&) {};
inline auto kSenderFloat = [](engine::Component*, float) {};
inline auto kInt = [](int) {};
inline auto kDouble = [](double) {};
inline auto kMutableFloat = [](float&) {};
inline auto kAny = [](const std::any&) {};
inline auto kAuto = [](auto) {};
inline auto kSenderAny = [](engine::Component*, const std::any&) {};
inline auto kEnemyRef = [](const engine::Ref<Enemy>&) {};
inline auto kEnemyPointer = [](Enemy*) {};
inline auto kZombieRef = [](engine::Ref<Zombie>) {};
template <EventID id, class F>
constexpr bool kHandles = CanHandle<id, F&>;

static_assert(kHandles<EventID::DameToPlayer, decltype(kNothing)>);
static_assert(kHandles<EventID::DameToPlayer, decltype(kFloat)>);
static_assert(kHandles<EventID::DameToPlayer, decltype(kConstFloat)>);
static_assert(kHandles<EventID::DameToPlayer, decltype(kSenderFloat)>);
static_assert(!kHandles<EventID::DameToPlayer, decltype(kInt)>, "a handler taking an int for the damage");
static_assert(!kHandles<EventID::DameToPlayer, decltype(kDouble)>);
static_assert(!kHandles<EventID::DameToPlayer, decltype(kMutableFloat)>, "the bus hands out a const payload");
static_assert(!kHandles<EventID::DameToPlayer, decltype(kAny)>, "a handler open to any payload");
static_assert(!kHandles<EventID::DameToPlayer, decltype(kAuto)>);
static_assert(!kHandles<EventID::DameToPlayer, decltype(kSenderAny)>);
static_assert(kHandles<EventID::NextState, decltype(kNothing)>);
static_assert(!kHandles<EventID::NextState, decltype(kFloat)>);
static_assert(kHandles<EventID::Win, decltype(kNothing)>);
static_assert(!kHandles<EventID::Win, decltype(kFloat)>, "a payload handler on an event that carries none");
static_assert(!kHandles<EventID::Win, decltype(kAny)>);
static_assert(kHandles<EventID::EnemyNewSpawn, decltype(kEnemyRef)>);
static_assert(!kHandles<EventID::EnemyNewSpawn, decltype(kEnemyPointer)>, "the bus carries a handle, not a pointer");
static_assert(!kHandles<EventID::EnemyNewSpawn, decltype(kZombieRef)>);

// The payload table: the events whose handlers read a value, and what they read.
static_assert(std::same_as<PayloadOf<EventID::DameToPlayer>, float>);
static_assert(std::same_as<PayloadOf<EventID::BotHitPlayer>, float>);
static_assert(std::same_as<PayloadOf<EventID::UpdateHpHero>, float>);
static_assert(std::same_as<PayloadOf<EventID::NextState>, int>);
static_assert(std::same_as<PayloadOf<EventID::SelectLevel>, int>);
static_assert(std::same_as<PayloadOf<EventID::ChooseSkin>, int>);
static_assert(std::same_as<PayloadOf<EventID::EnemyNewSpawn>, engine::Ref<Enemy>>);

TEST(EventTypes, OnlySevenEventsCarryAPayloadAndTheRunTimeTableAgrees) {
  int withPayload = 0;
  ForEachEventID([&](auto e) {
    constexpr EventID id = decltype(e)::value;
    EXPECT_EQ(HasPayload(id), kHasPayload<id>) << EventName(id);
    withPayload += kHasPayload<id>;
  });
  EXPECT_EQ(withPayload, 7);
  EXPECT_FALSE(HasPayload(static_cast<EventID>(-1)));
  EXPECT_FALSE(HasPayload(static_cast<EventID>(kEventIDCount)));
}

}  // namespace
}  // namespace inkblade
