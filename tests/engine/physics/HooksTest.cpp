/*
 * Checks that a component type's callback mask comes from the callbacks it or its bases override,
 * that an object's mask joins those of its components, and that keep callbacks go by these masks.
 * The small component types each override a different set, so the first test can compare exact
 * bits. The fixture tests then put them on live objects, and the last one steps the physics to
 * count the calls.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

namespace hooks = physics_hooks;

struct KeepOnly : Component {
  int keeps = 0;
  void OnTriggerKeep(Collider2D&) override { ++keeps; }
};
// Takes OnTriggerKeep from its base, so both bits are expected although only one override is
// written here.
struct KeepAndBegin : KeepOnly {
  void OnTriggerBegin(Collider2D&) override {}
};
struct HiddenEnd : Component {
 private:
  void OnTriggerEnd(Collider2D&) override {}
};
struct Hits : Component {
  void OnCollisionBegin(const Collision2D&) override {}
  void OnCollisionEnd(const Collision2D&) override {}
};

TEST(PhysicsHooks, AreTheCallbacksAClassOrItsBasesOverride) {
  EXPECT_EQ(PhysicsHooksOf<Component>(), 0u);
  EXPECT_EQ(PhysicsHooksOf<BoxCollider2D>(), 0u);
  EXPECT_EQ(PhysicsHooksOf<Rigidbody2D>(), 0u);
  EXPECT_EQ(PhysicsHooksOf<KeepOnly>(), hooks::kTriggerKeep);
  EXPECT_EQ(PhysicsHooksOf<KeepAndBegin>(), hooks::kTriggerKeep | hooks::kTriggerBegin);
  EXPECT_EQ(PhysicsHooksOf<Hits>(), hooks::kCollisionBegin | hooks::kCollisionEnd);
  EXPECT_EQ(PhysicsHooksOf<HiddenEnd>(), hooks::kTriggerEnd);  // not nameable here: assumed overridden
  EXPECT_EQ(PhysicsHooksOf<ContactLog>(), hooks::kAll);
}

class Hooks : public PhysicsTest {};

TEST_F(Hooks, AnObjectKnowsItsComponentsHooks) {
  GameObject* o = Make("O", {0, 0});
  EXPECT_EQ(o->physicsHooks(), 0u);
  // A collider overrides no callback, so the object's mask must stay at zero.
  Box(o, {1, 1});
  EXPECT_EQ(o->physicsHooks(), 0u);
  auto* keep = o->AddComponent<KeepOnly>();
  EXPECT_EQ(keep->physicsHooks(), hooks::kTriggerKeep);
  o->AddComponent<Hits>();
  EXPECT_EQ(o->physicsHooks(), hooks::kTriggerKeep | hooks::kCollisionBegin | hooks::kCollisionEnd);
}

// Keeps are skipped for pairs where nobody listens, yet a listener that arrives on an object
// in the middle of an overlap hears the keeps from the next step, as before.
TEST_F(Hooks, KeepsReachListenersOnlyAndOneAddedMidOverlapHearsThem) {
  GameObject* sensor = Make("Sensor", {0, 0});
  Body(sensor, RigidbodyType2D::Kinematic);
  Box(sensor, {1, 1}, true);
  GameObject* quiet = Make("Quiet", {0.3f, 0});
  Box(quiet, {0.5f, 0.5f});
  ContactLog* sensorLog = Log(sensor);
  // The step that begins the overlap also sends a keep, so three steps give one begin and three
  // keeps.
  Step(3);
  EXPECT_EQ(sensorLog->begins, 1);
  EXPECT_EQ(sensorLog->keeps, 3);
  EXPECT_EQ(quiet->physicsHooks(), 0u);

  auto* late = quiet->AddComponent<KeepOnly>();
  Step(2);
  EXPECT_EQ(late->keeps, 2);
  EXPECT_EQ(sensorLog->keeps, 5);

  // The step that finds the pair apart sends the end and no further keep, so the late listener
  // stays at 2.
  quiet->transform().SetPosition({5, 0});
  Step();
  EXPECT_EQ(sensorLog->ends, 1);
  EXPECT_EQ(late->keeps, 2);
  EXPECT_EQ(physics.contactCount(), 0u);
}

}  // namespace
}  // namespace physics_test
