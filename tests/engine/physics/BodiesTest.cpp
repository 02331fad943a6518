/*
 * Checks how bodies move and how they stay in step with transforms and colliders. The tests build
 * objects with the helpers of PhysicsFixture.h, advance the world with Step and read the result
 * from the body or the transform. A step covers 0.02 s, so 50 steps make a second. State flows
 * both ways: a step writes the body's motion into the transform, and a transform written by hand
 * is taken over by the body at the next step. Impulses and velocity changes show in the velocity
 * at once, but in the position only after a step.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using T = RigidbodyType2D;

class Bodies : public PhysicsTest {};

class Impulses : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(Impulses, ChangeVelocityByImpulseOverMass) {
  float mass = GetParam();
  GameObject* o = Make("O", {0, 0});
  auto* rb = Body(o);
  rb->SetMass(mass);
  rb->SetGravityScale(0);
  Box(o, {2, 0.5f});  // the collider's size must not matter
  Step();
  rb->AddForce({3, 13}, ForceMode2D::Impulse);
  // Read before any further step, since an impulse acts at once: mass 2 gives {1.5, 6.5}, mass 0.5
  // gives {6, 26}. With gravity off, the next step then lifts mass 2 by 6.5 * 0.02 = 0.13.
  EXPECT_NEAR(rb->velocity().x, 3 / mass, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 13 / mass, 1e-4f);
  Step();
  EXPECT_NEAR(o->transform().position().y, 13 / mass * 0.02f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Masses, Impulses, ::testing::Values(1.0f, 2.0f, 0.5f));

TEST_F(Bodies, ImpulseCancelsAFallLikeAJumpFromRest) {
  GameObject* o = Make("O", {0, 10});
  auto* rb = Body(o);
  Box(o, {1, 1});
  Step(30);
  float vy = rb->velocity().y;
  ASSERT_LT(vy, -0.1f);
  // The impulse makes up for the fall as well as the jump. With vy at -5 it is 18, and -5 + 18 =
  // 13; no division is needed because the body has the default mass of 1.
  rb->AddForce({0, 13 - vy}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().y, 13, 1e-3f);
}

TEST_F(Bodies, ForcesAndImpulsesMoveOnlyDynamicBodies) {
  GameObject* k = Make("K", {0, 0});
  auto* rb = Body(k, T::Kinematic);
  rb->AddForce({0, 10}, ForceMode2D::Impulse);
  rb->AddForce({0, 10});
  Step();
  EXPECT_EQ(rb->velocity(), Vector2{});
  EXPECT_EQ(k->transform().position().y, 0);
}

TEST_F(Bodies, SwitchingToKinematicStopsTheFallAndBackToDynamicFallsAgain) {
  GameObject* o = Make("O", {0, 10});
  auto* rb = Body(o);
  Box(o, {1, 1});
  Step(10);
  float y = o->transform().position().y;
  ASSERT_LT(y, 9.9f);
  rb->SetBodyType(T::Kinematic);
  EXPECT_EQ(rb->velocity(), Vector2{});
  Step(20);
  EXPECT_EQ(o->transform().position().y, y);
  rb->SetBodyType(T::Dynamic);
  // The switch to kinematic wiped the speed, so the fall starts from rest: 0.2 s gives about 0.2
  // units, clear of the 0.1 asked for.
  Step(10);
  EXPECT_LT(o->transform().position().y, y - 0.1f);
}

TEST_F(Bodies, KinematicBodyMovesByVelocityAndIsNotPushed) {
  Floor();
  GameObject* k = Make("K", {0, 0});  // sunk into the floor, unmoved by it
  auto* rb = Body(k, T::Kinematic);
  Box(k, {1, 1});
  rb->SetVelocity({2, 0});
  Step(50);
  EXPECT_NEAR(k->transform().position().x, 2, 1e-3f);
  EXPECT_EQ(k->transform().position().y, 0);
}

TEST_F(Bodies, TransformWrittenDirectlyTeleportsAndWakesTheBody) {
  Floor();
  GameObject* o = Make("O", {0, 0.5f});
  auto* rb = Body(o);
  Box(o, {1, 1});
  Step(100);  // long enough to fall asleep on the floor
  ASSERT_FALSE(rb->IsAwake());
  // One step from y = 3 falls only about 9.81 * 0.02 * 0.02 = 0.004, which is why y must lie just
  // under 3. A body still asleep would stay at exactly 3.
  o->transform().SetPosition({5, 3, 2});
  Step();
  EXPECT_TRUE(rb->IsAwake());
  EXPECT_NEAR(rb->position().x, 5, 1e-4f);
  EXPECT_LT(rb->position().y, 3);  // already falling from there
  EXPECT_GT(rb->position().y, 2.9f);
  EXPECT_EQ(o->transform().position().z, 2);  // depth is the transform's own
  Step(100);
  EXPECT_NEAR(o->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, ParentMovedDirectlyCarriesItsChildsBodyAlong) {
  GameObject* level = Make("Level", {0, 0});
  GameObject* o = Make("O", {1, 0}, level);
  auto* rb = Body(o, T::Kinematic);
  Step();
  // The body has no velocity of its own, so only the parent can bring it to 10 + 1 = 11.
  level->transform().SetPosition({10, 0});
  Step();
  EXPECT_NEAR(rb->position().x, 11, 1e-4f);
}

TEST_F(Bodies, MovePositionReachesTheTargetInOneStepWithoutKeepingTheSpeed) {
  GameObject* o = Make("O", {0, 0});
  auto* rb = Body(o, T::Kinematic);
  rb->MovePosition({0.3f, -0.1f});
  Step();
  EXPECT_NEAR(o->transform().position().x, 0.3f, 1e-4f);
  EXPECT_NEAR(o->transform().position().y, -0.1f, 1e-4f);
  // Getting there took 0.3 / 0.02 = 15 units a second. If that speed were kept, this step would
  // carry the body on to 0.6.
  Step();
  EXPECT_NEAR(o->transform().position().x, 0.3f, 1e-4f);
  EXPECT_EQ(rb->velocity(), Vector2{});
}

TEST_F(Bodies, MovePositionOnADynamicBodyStopsAtWalls) {
  GameObject* wall = Make("Wall", {1, 0});
  Box(wall, {0.2f, 4});
  GameObject* o = Make("O", {0, 0});
  auto* rb = Body(o);
  rb->SetGravityScale(0);
  Box(o, {0.5f, 0.5f});
  for (int i = 0; i < 30; ++i) {
    rb->MovePosition(rb->position() + Vector2{0.1f, 0});
    Step();
  }
  // The wall's near face is at 1 - 0.1 = 0.9 and the box is 0.25 deep from its centre, so it stops
  // at 0.65. Without the wall, 30 moves of 0.1 would end at 3.
  EXPECT_NEAR(o->transform().position().x, 1 - 0.1f - 0.25f, 0.03f);
}

struct FreezeCase {
  unsigned constraints;
  bool xMoves, yMoves;
};
class Freezes : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Freezes, ConstraintsHoldTheirAxes) {
  GameObject* o = Make("O", {0, 0});
  auto* rb = Body(o);
  rb->SetConstraints(GetParam().constraints);
  Box(o, {1, 1});
  rb->AddForce({2, 2}, ForceMode2D::Impulse);
  rb->SetAngularVelocity(90);
  Step(10);
  Vector3 p = o->transform().position();
  // Compared with exactly 0, as a frozen axis may not drift at all. A free y cannot come back to 0
  // by chance: over 0.2 s the impulse lifts it 0.4 and gravity takes away about 0.2.
  EXPECT_EQ(p.x != 0, GetParam().xMoves);
  EXPECT_EQ(p.y != 0, GetParam().yMoves);
  bool rotationFrozen = GetParam().constraints & RigidbodyConstraints2D::FreezeRotation;
  EXPECT_EQ(o->transform().rotation() != 0, !rotationFrozen);
}

using namespace RigidbodyConstraints2D;
INSTANTIATE_TEST_SUITE_P(Axes, Freezes,
                         ::testing::Values(FreezeCase{None, true, true}, FreezeCase{FreezePositionX, false, true},
                                           FreezeCase{FreezePositionY | FreezeRotation, true, false},
                                           FreezeCase{FreezeAll, false, false}));

TEST_F(Bodies, GravityIsConfigurableAndScaledPerBody) {
  EXPECT_EQ(physics.gravity(), (Vector2{0, -9.81f}));
  physics.SetGravity({0, -20});
  GameObject* a = Make("A", {0, 0});
  Body(a);
  GameObject* b = Make("B", {5, 0});
  Body(b)->SetGravityScale(0.5f);
  Step(10);
  // Ten steps are 0.2 s, so A reaches -20 * 0.2 = -4 and B, at half scale, -2.
  EXPECT_NEAR(a->GetComponent<Rigidbody2D>()->velocity().y, -20 * 0.2f, 1e-3f);
  EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->velocity().y, -10 * 0.2f, 1e-3f);
}

TEST_F(Bodies, DragSlowsTheBody) {
  GameObject* o = Make("O", {0, 0});
  auto* rb = Body(o);
  rb->SetGravityScale(0);
  rb->SetDrag(2);
  rb->SetVelocity({5, 0});
  Step(50);
  // Loose bounds on purpose of the check: drag must take more than half the speed within a second
  // but may not stop or reverse the body, whatever the exact damping formula.
  EXPECT_LT(rb->velocity().x, 5 * 0.5f);
  EXPECT_GT(rb->velocity().x, 0);
}

TEST_F(Bodies, UnsimulatedBodyNeitherMovesNorMeets) {
  GameObject* area = Make("Area", {0, 0});
  Box(area, {2, 2}, true);
  ContactLog* areaLog = Log(area);
  GameObject* o = Make("O", {0, 0});
  auto* rb = Body(o);
  Box(o, {0.5f, 0.5f});
  Step();
  ASSERT_EQ(areaLog->begins, 1);
  rb->SetSimulated(false);
  // Leaving the simulation ends the overlap inside the call, without a step. Coming back is
  // different: the second begin needs the step that follows.
  EXPECT_EQ(areaLog->ends, 1);
  float y = o->transform().position().y;
  Step(10);
  EXPECT_EQ(o->transform().position().y, y);
  EXPECT_FALSE(physics.Linecast({-3, y}, {3, y}, 1 << 5));  // nothing of it is hit
  rb->SetSimulated(true);
  Step();
  EXPECT_EQ(areaLog->begins, 2);
}

TEST_F(Bodies, RemovingTheBodyLeavesItsCollidersStatic) {
  Floor();
  GameObject* o = Make("O", {0, 3});
  auto* rb = Body(o);
  auto* box = Box(o, {1, 1});
  Step();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  // Only the component goes; the object and its collider stay. The box loses its body, hangs still
  // at its height and is still found by the line cast.
  app.Destroy(rb);
  Step();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  float y = o->transform().position().y;
  Step(10);
  EXPECT_EQ(o->transform().position().y, y);
  EXPECT_TRUE(physics.Linecast({-3, y}, {3, y}));
}

TEST_F(Bodies, BodyAddedLaterAdoptsTheCollidersBelowIt) {
  GameObject* o = Make("O", {0, 3});
  GameObject* child = Make("Child", {0.5f, 0}, o);
  auto* childBox = Box(child, {0.5f, 0.5f});
  auto* ownBox = Box(o, {1, 1});
  // Stepped once without a body, so that both boxes already stand alone in the world and have to
  // be taken over when the body arrives.
  Step();
  EXPECT_EQ(childBox->attachedRigidbody(), nullptr);
  auto* rb = Body(o);
  Step();
  EXPECT_EQ(childBox->attachedRigidbody(), rb);
  EXPECT_EQ(ownBox->attachedRigidbody(), rb);
  EXPECT_LT(child->transform().position().y, 3);
}

TEST_F(Bodies, InstantiatedTemplateStartsWhereItIsPlacedWhateverTheBuildOrder) {
  Floor();
  Template enemy{"Enemy/Test", [](GameObject& root) {
                   // The sensor child is built before the root's body.
                   GameObject* sensor = root.app().CreateObject("Sensor", &root.transform());
                   sensor->transform().SetLocalPosition({0.8f, 0});
                   auto* s = sensor->AddComponent<BoxCollider2D>();
                   s->isTrigger = true;
                   root.AddComponent<BoxCollider2D>()->size = {0.8f, 1.6f};
                   root.AddComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
                 }};
  GameObject* e = app.Instantiate(enemy, {7, 0.8f});
  auto* rb = e->GetComponent<Rigidbody2D>();
  // The box is 1.6 high, so 0.8 is its resting height on the floor. A body left where the template
  // was built, or a sensor tied to no body, would show in the checks below.
  Step(20);
  EXPECT_NEAR(rb->position().x, 7, 1e-4f);
  EXPECT_NEAR(rb->position().y, 0.8f, 0.02f);
  EXPECT_EQ(e->transform().Find("Sensor")->gameObject().GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
}

TEST_F(Bodies, WithoutAPhysicsWorldCollidersDoNothing) {
  // A separate App is needed because the fixture's own one has a physics world. Here AddForce, the
  // frames and the line cast must all pass without effect.
  App bare;
  GameObject* o = bare.CreateObject("O");
  auto* rb = o->AddComponent<Rigidbody2D>();
  o->AddComponent<BoxCollider2D>();
  rb->AddForce({0, 1}, ForceMode2D::Impulse);
  for (int i = 0; i < 5; ++i) bare.RunFrame(0.02f);
  EXPECT_EQ(o->transform().position().y, 0);
  EXPECT_FALSE(Physics2D::Linecast(bare, {-1, 0}, {1, 0}));
}

}  // namespace
}  // namespace physics_test
