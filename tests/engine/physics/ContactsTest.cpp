/*
 * Checks when trigger and collision callbacks are delivered and to whom. ContactLog components
 * count the callbacks and add lines such as "Sensor begin Floor" to a shared log, which the tests
 * search with Logged. Begins and keeps come during a step, and the step that begins an overlap
 * also sends its first keep. Ends come at the next step when objects move apart, but at once when
 * an object or collider is switched off. The last tests let handlers destroy, switch off or change
 * objects in the middle of delivery, where both sides must still get matching begins and ends.
 */
#include <optional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using RigidbodyConstraints2D::FreezeRotation;

// The hero's ground sensor: lands on a keep, loses ground on an end.
struct GroundSensor : Component {
  bool onGround = false;
  int landings = 0;
  void OnTriggerKeep(Collider2D& o) override {
    // Keeps arrive on every step, so the flag check makes one stay count as one landing.
    if (o.gameObject().CompareTag("Ground") && !onGround) {
      onGround = true;
      ++landings;
    }
  }
  void OnTriggerEnd(Collider2D& o) override {
    // One end clears the flag even if a second Ground object is still overlapped; the next keep
    // from that one sets it again and adds a landing.
    if (o.gameObject().CompareTag("Ground")) onGround = false;
  }
};

class Contacts : public PhysicsTest {
 protected:
  // These four stay null until a test calls MakeHero.
  GameObject* hero = nullptr;
  GameObject* sensorObj = nullptr;
  GroundSensor* sensor = nullptr;
  ContactLog* heroLog = nullptr;

  // Places a 1.6 high body, whose feet are 0.8 below its centre, and a child trigger reaching from
  // 0.7 to 0.9 below it, so the trigger straddles the feet. Frozen rotation keeps it underneath.
  void MakeHero(Vector2 at) {
    hero = Make("Hero", at);
    Body(hero)->SetConstraints(FreezeRotation);
    Box(hero, {0.6f, 1.6f});
    heroLog = Log(hero);
    sensorObj = Make("Sensor", {0, -0.8f}, hero);
    Box(sensorObj, {0.5f, 0.2f}, true);
    sensor = sensorObj->AddComponent<GroundSensor>();
    Log(sensorObj);
  }
};

TEST_F(Contacts, HeroLandsThroughKeepAndSwitchingTheSensorOffAndOnEndsAndBeginsAgain) {
  Log(Floor());
  MakeHero({0, 3});
  int frames = 0;
  // Falling the 2.1 units until the sensor touches takes about 0.65 s, or 33 steps. The limit of
  // 200 only keeps a hero that does not land from looping forever.
  while (!sensor->onGround && frames < 200) {
    Step();
    ++frames;
  }
  ASSERT_TRUE(sensor->onGround);
  // The sensor reaches 0.1 below the feet: it lands just before the body rests at 0.8.
  EXPECT_LT(hero->transform().position().y, 0.9f + 0.01f);
  EXPECT_GT(hero->transform().position().y, 0.78f);
  EXPECT_TRUE(Logged("Sensor begin Floor"));
  EXPECT_TRUE(Logged("Floor begin Sensor"));
  Step(20);
  EXPECT_EQ(sensor->landings, 1);
  EXPECT_NEAR(hero->transform().position().y, 0.8f, 0.02f);

  // A jump switches the sensor's object off: the end comes at once, to both sides.
  log.clear();
  sensorObj->SetActive(false);
  EXPECT_FALSE(sensor->onGround);
  EXPECT_TRUE(Logged("Sensor end Floor"));
  EXPECT_TRUE(Logged("Floor end Sensor"));
  EXPECT_EQ(physics.contactCount(), 1u);  // the hero's own box still stands on the floor

  // Switched on again it begins at the next step, not before.
  log.clear();
  sensorObj->SetActive(true);
  EXPECT_TRUE(log.empty());
  // One step delivers both the begin and the first keep, and it is the keep that sets onGround and
  // makes this landing number 2.
  Step();
  EXPECT_TRUE(sensor->onGround);
  EXPECT_EQ(sensor->landings, 2);
  EXPECT_TRUE(Logged("Sensor begin Floor"));
  EXPECT_TRUE(Logged("Sensor keep Floor"));
}

TEST_F(Contacts, ChildColliderCallbacksGoToTheChildsComponentsOnly) {
  Log(Floor());
  MakeHero({0, 1});
  Step(40);
  ASSERT_TRUE(sensor->onGround);
  // The root's own solid box collides; the sensor's trigger contacts never reach the root.
  EXPECT_EQ(heroLog->collisionBegins, 1);
  // All three trigger counters on the root must be 0, although the sensor below it has been
  // getting begins and keeps from the same floor.
  EXPECT_EQ(heroLog->begins + heroLog->keeps + heroLog->ends, 0);
  EXPECT_FALSE(Logged("Hero begin Floor"));
  EXPECT_TRUE(Logged("Sensor begin Floor"));
  // The sensor moves with the hero's body.
  EXPECT_NEAR(sensorObj->transform().position().y, hero->transform().position().y - 0.8f, 1e-4f);
}

TEST_F(Contacts, ChildColliderFollowsMirroredScaleOfItsBody) {
  GameObject* hero = Make("Hero", {0, 0});
  auto* rb = Body(hero);
  rb->SetGravityScale(0);
  GameObject* range = Make("Range", {1.5f, 0}, hero);
  Box(range, {1, 1}, true);
  ContactLog* rangeLog = Log(range);
  GameObject* left = Make("Left", {-1.5f, 0});
  Box(left, {0.5f, 0.5f});
  GameObject* right = Make("Right", {1.5f, 0});
  Box(right, {0.5f, 0.5f});
  // Range covers x from 1 to 2 and so overlaps Right only. With the scale at -1 its offset of 1.5
  // becomes -1.5 and it covers -2 to -1, where Left stands.
  Step();
  EXPECT_TRUE(Logged("Range begin Right"));
  EXPECT_FALSE(Logged("Range begin Left"));
  // Turning round negates the x scale: the box now reaches out to the left.
  hero->transform().SetLocalScale({-1, 1, 1});
  Step();
  EXPECT_TRUE(Logged("Range end Right"));
  EXPECT_TRUE(Logged("Range begin Left"));
  EXPECT_EQ(rangeLog->begins, 2);
}

struct PairCase {
  const char* name;
  std::optional<RigidbodyType2D> trigger, other;  // nullopt: no Rigidbody2D at all
  bool meets;
};

class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairs, MeetWheneverOneSideHasABodyOfAnyType) {
  const PairCase& pc = GetParam();
  GameObject* a = Make("A", {0, 0});
  GameObject* b = Make("B", {0.5f, 0});
  // Gravity is switched off so that a dynamic side does not fall out of the overlap during the
  // three steps.
  if (pc.trigger) Body(a, *pc.trigger)->SetGravityScale(0);
  if (pc.other) Body(b, *pc.other)->SetGravityScale(0);
  Box(a, {1, 1}, true);
  Box(b, {1, 1});
  ContactLog* la = Log(a);
  ContactLog* lb = Log(b);
  Step(3);
  EXPECT_EQ(la->begins, pc.meets ? 1 : 0);
  EXPECT_EQ(lb->begins, pc.meets ? 1 : 0);
  // Three keeps in three steps, as the first step sends a begin and a keep together. One trigger
  // in the pair is enough to rule out collision callbacks.
  EXPECT_EQ(la->keeps, pc.meets ? 3 : 0);
  EXPECT_EQ(la->collisionBegins + lb->collisionBegins, 0);

  // Moved apart by a direct transform write: the overlap ends at the next step.
  b->transform().SetPosition({5, 0});
  Step();
  EXPECT_EQ(la->ends, pc.meets ? 1 : 0);
  EXPECT_EQ(lb->ends, pc.meets ? 1 : 0);
  EXPECT_EQ(physics.contactCount(), 0u);
}

using T = RigidbodyType2D;
// Of these combinations only the one without any body does not meet; even two static bodies do.
// The lambda turns each case's name into the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(BodyTypes, TriggerPairs,
                         ::testing::Values(PairCase{"DynamicStatic", T::Dynamic, std::nullopt, true},
                                           PairCase{"StaticDynamic", std::nullopt, T::Dynamic, true},
                                           PairCase{"KinematicStatic", T::Kinematic, std::nullopt, true},
                                           PairCase{"StaticKinematic", std::nullopt, T::Kinematic, true},
                                           PairCase{"KinematicKinematic", T::Kinematic, T::Kinematic, true},
                                           PairCase{"StaticBodyNoBody", T::Static, std::nullopt, true},
                                           PairCase{"StaticBodyStaticBody", T::Static, T::Static, true},
                                           PairCase{"DynamicDynamic", T::Dynamic, T::Dynamic, true},
                                           PairCase{"NoBodies", std::nullopt, std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, KinematicTriggerFlyingThroughWallsBeginsAndEnds) {
  GameObject* wall = Make("Wall", {3, 0});
  Box(wall, {0.5f, 4});
  Log(wall);
  GameObject* bolt = Make("Bolt", {0, 0});
  auto* rb = Body(bolt, T::Kinematic);
  Box(bolt, {0.4f, 0.1f}, true);
  ContactLog* boltLog = Log(bolt);
  // At 10 units a second a step moves the bolt 0.2. It overlaps the wall from x = 2.55 to 3.45, a
  // stretch of 0.9, so several steps fall inside and none can jump across.
  rb->SetVelocity({10, 0});
  Step(50);
  EXPECT_EQ(boltLog->begins, 1);
  EXPECT_EQ(boltLog->ends, 1);
  EXPECT_GE(boltLog->keeps, 1);
  EXPECT_TRUE(Logged("Wall begin Bolt"));
  EXPECT_GT(bolt->transform().position().x, 9.0f);
}

TEST_F(Contacts, SolidCollisionReportsNormalsAndEndsWhenLifted) {
  ContactLog* floorLog = Log(Floor());
  GameObject* crate = Make("Crate", {0, 1});
  Body(crate);
  auto* box = Box(crate, {1, 1});
  ContactLog* crateLog = Log(crate);
  Step(50);
  ASSERT_EQ(crateLog->collisionBegins, 1);
  EXPECT_EQ(floorLog->collisionBegins, 1);
  const Collision2D& c = crateLog->lastCollision;
  // Seen from the crate, gameObject is the other side, while otherCollider is the crate's own box.
  EXPECT_EQ(c.gameObject->name, "Floor");
  EXPECT_EQ(c.otherCollider, box);
  EXPECT_NEAR(c.normal.y, 1, 1e-3f);
  EXPECT_GE(c.pointCount, 1);
  EXPECT_GT(c.relativeVelocity.y, 1);  // the floor rushes up at the falling crate
  // The two sides get opposite normals: up for the crate, down for the floor.
  EXPECT_NEAR(floorLog->lastCollision.normal.y, -1, 1e-3f);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

  crate->transform().SetPosition({0, 5});
  // A transform write alone ends nothing; the separation is noticed in this step.
  Step();
  EXPECT_EQ(crateLog->collisionEnds, 1);
  EXPECT_EQ(floorLog->collisionEnds, 1);
}

TEST_F(Contacts, DisablingTheColliderEndsAtOnceAndEnablingBeginsNextStep) {
  Floor();
  GameObject* area = Make("Area", {0, 0});
  Body(area, T::Kinematic);
  auto* box = Box(area, {1, 1}, true);
  ContactLog* areaLog = Log(area);
  Step();
  ASSERT_EQ(areaLog->begins, 1);
  box->SetEnabled(false);
  EXPECT_EQ(areaLog->ends, 1);
  // No keeps may come while the collider is off, so the count stays at the 1 from the first step.
  Step(3);
  EXPECT_EQ(areaLog->keeps, 1);  // only the first step's
  box->SetEnabled(true);
  EXPECT_EQ(areaLog->begins, 1);
  Step();
  EXPECT_EQ(areaLog->begins, 2);
}

TEST_F(Contacts, CoinIsATriggerForPointFourSecondsThenLandsAndRests) {
  ContactLog* floorLog = Log(Floor());
  GameObject* coin = Make("Coin", {0, 0.1f});  // dropped half inside the floor
  auto* rb = Body(coin);
  rb->SetConstraints(FreezeRotation);
  auto* pickup = coin->AddComponent<CircleCollider2D>();
  pickup->isTrigger = true;
  pickup->radius = 0.4f;
  GameObject* solid = Make("CoinCollider", {0, 0}, coin);
  auto* box = Box(solid, {0.5f, 0.5f}, true);
  ContactLog* coinLog = Log(coin);
  // With mass 1 this impulse is a start speed of 1 to the right and 4 upwards.
  rb->AddForce({1, 4}, ForceMode2D::Impulse);

  Step(20);  // 0.4 s of free flight through the floor
  EXPECT_EQ(floorLog->collisionBegins, 0);
  EXPECT_TRUE(Logged("CoinCollider begin Floor") || Logged("Floor begin CoinCollider"));
  EXPECT_TRUE(Logged("Coin begin Floor"));
  float t = 0.4f;
  // By the formula 0.1 + 1.6 - 0.785 = 0.915. The tolerance leaves room for motion being worked
  // out in steps of 0.02 s.
  EXPECT_NEAR(coin->transform().position().y, 0.1f + 4 * t - 0.5f * 9.81f * t * t, 0.05f);

  // The coin is in the air by now, so the box turns solid clear of the floor and then lands with
  // its centre at 0.25. The circle remains a trigger and does not hold the coin up, though its
  // radius is larger.
  box->isTrigger = false;
  Step(150);
  EXPECT_EQ(floorLog->collisionBegins, 1);
  EXPECT_NEAR(coin->transform().position().y, 0.25f, 0.02f);
  EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
  EXPECT_EQ(coinLog->collisionBegins, 0);  // the solid box sits on the child object
}

TEST_F(Contacts, TriggerSwitchedSolidWhileOverlappingEndsAndCollides) {
  ContactLog* floorLog = Log(Floor());
  GameObject* block = Make("Block", {0, 0.3f});
  Body(block)->SetConstraints(FreezeRotation);
  auto* box = Box(block, {1, 1}, true);
  ContactLog* blockLog = Log(block);
  Step();
  ASSERT_EQ(blockLog->begins, 1);
  // The block is sunk 0.2 into the floor at this point. A single step must close the trigger
  // overlap on both sides and open a collision in its place.
  box->isTrigger = false;
  Step();
  EXPECT_EQ(blockLog->ends, 1);
  EXPECT_EQ(floorLog->ends, 1);
  EXPECT_EQ(blockLog->collisionBegins, 1);
  Step(60);
  EXPECT_NEAR(block->transform().position().y, 0.5f, 0.02f);  // pushed out and resting
}

TEST_F(Contacts, LayerMatrixKeepsIgnoredLayersApart) {
  GameObject* floor = Floor();
  floor->layer = 9;
  GameObject* ghost = Make("Ghost", {0, 1});
  ghost->layer = 8;
  Body(ghost);
  Box(ghost, {1, 1});
  GameObject* sensor = Make("Sensor", {0, 0}, ghost);
  // The child gets the layer as well, so that its trigger falls under the ignored pair too.
  sensor->layer = 8;
  Box(sensor, {0.5f, 0.5f}, true);
  ContactLog* sensorLog = Log(sensor);
  physics.IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped: the setting holds for the pair, not for an order.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  Step(100);
  EXPECT_LT(ghost->transform().position().y, -5.0f);  // fell through the floor
  EXPECT_EQ(sensorLog->begins, 0);

  physics.IgnoreLayerCollision(8, 9, false);
  ghost->transform().SetPosition({0, 1});
  // Two seconds of falling have built up nearly 20 units a second. Clearing that makes the ghost
  // drop from y = 1 at rest.
  ghost->GetComponent<Rigidbody2D>()->SetVelocity({});
  Step(60);
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, NothingMovesOrChangesAtTimeScaleZero) {
  Log(Floor());
  MakeHero({0, 2});
  // Five steps leave the hero in mid-air and falling, so there is motion for the zero scale to
  // hold back.
  Step(5);
  float y = hero->transform().position().y;
  size_t lines = log.size();
  app.time().timeScale = 0;
  Step(30);
  EXPECT_EQ(hero->transform().position().y, y);
  EXPECT_EQ(log.size(), lines);
  app.time().timeScale = 1;
  Step(60);
  EXPECT_TRUE(sensor->onGround);
}

// ---- handlers that change the world during callbacks ----

TEST_F(Contacts, HandlerDestroyingTheOtherObjectOrItselfIsSafe) {
  Floor();
  int targetBegins = 0;
  GameObject* bolt = Make("Bolt", {0, 1});
  auto* rb = Body(bolt, T::Kinematic);
  Box(bolt, {0.3f, 0.1f}, true);
  ContactLog* boltLog = Log(bolt);
  GameObject* target = Make("Target", {2, 1});
  Body(target)->SetGravityScale(0);
  Box(target, {0.5f, 0.5f});
  Log(target)->onBegin = [&](Collider2D&) { ++targetBegins; };
  GameObject* target2 = Make("Target2", {4, 1});
  Body(target2)->SetGravityScale(0);
  Box(target2, {0.5f, 0.5f});
  boltLog->onBegin = [&](Collider2D& other) {
    if (other.gameObject().name == "Target") app.Destroy(&other.gameObject());
  };
  boltLog->onKeep = [&](Collider2D& other) {
    if (other.gameObject().name == "Target2") app.Destroy(bolt);
  };
  // The bolt covers 6 units in 30 steps, enough to meet Target at 2 and Target2 at 4. It destroys
  // the first on its begin and itself on a keep with the second, so "Bolt begin Target2" is logged
  // before the bolt goes.
  rb->SetVelocity({10, 0});
  Step(30);
  EXPECT_EQ(app.Find("Target"), nullptr);
  EXPECT_EQ(app.Find("Bolt"), nullptr);
  EXPECT_NE(app.Find("Target2"), nullptr);
  // Target is destroyed during the bolt's begin and still gets exactly one begin of its own,
  // followed by an end.
  EXPECT_EQ(targetBegins, 1);
  EXPECT_TRUE(Logged("Target end Bolt"));  // the destroyed side hears of it too
  EXPECT_TRUE(Logged("Bolt end Target"));
  EXPECT_TRUE(Logged("Bolt begin Target2"));
  EXPECT_EQ(physics.contactCount(), 0u);
  Step(10);
  // The one body left is Target2's; the floor adds none.
  EXPECT_EQ(physics.bodyCount(), 1u);
}

TEST_F(Contacts, HandlerSwitchingTheOtherOffEndsThePairForTheSideThatKnew) {
  GameObject* a = Make("A", {0, 0});
  // Only A has a body. B and C overlap each other too, but without a body they form no pair, so
  // contactCount speaks of A's pairs alone.
  Body(a, T::Kinematic);
  Box(a, {1, 1}, true);
  ContactLog* la = Log(a);
  GameObject* b = Make("B", {0.2f, 0});
  Box(b, {1, 1});
  ContactLog* lb = Log(b);
  GameObject* c = Make("C", {-0.2f, 0});
  Box(c, {1, 1});
  ContactLog* lc = Log(c);
  // Whichever pair is delivered first switches the other static box off.
  la->onBegin = [&](Collider2D& other) { (other.gameObject().name == "B" ? c : b)->SetActive(false); };
  Step(2);
  int ended = la->ends;
  // Both pairs are due in the first step. The first handler switches off the other box, whose
  // begin is then dropped for both sides, and what did not begin must not end either.
  EXPECT_EQ(la->begins, 1);
  EXPECT_EQ(ended, 0);  // the switched-off pair had not begun for anyone yet
  EXPECT_EQ(lb->begins + lc->begins, 1);
  EXPECT_EQ(lb->ends + lc->ends, 0);
  EXPECT_EQ(physics.contactCount(), 1u);

  // Switching itself off inside its own keep ends with both sides told.
  la->onKeep = [&](Collider2D&) { a->SetActive(false); };
  Step();
  EXPECT_EQ(la->ends, 1);
  EXPECT_EQ(lb->ends + lc->ends, 1);
  EXPECT_EQ(physics.contactCount(), 0u);
  // Steps on with A switched off from inside its own handler; nothing is compared, the world only
  // has to keep running.
  Step(3);
}

TEST_F(Contacts, HandlerSwitchingBodyTypeKeepsTheOverlapWithoutEndAndBegin) {
  // A star that turns kinematic while its trigger rests on the ground.
  Log(Floor());
  GameObject* star = Make("Star", {0, 0.3f});
  auto* rb = Body(star);
  rb->SetConstraints(FreezeRotation);
  Box(star, {0.5f, 0.5f}, true);
  // The solid box sits on a child of the same size and carries the star, while the star's own
  // trigger stays in touch with the floor.
  Box(Make("Block", {0, 0}, star), {0.5f, 0.5f});
  ContactLog* starLog = Log(star);
  Step(30);
  ASSERT_EQ(starLog->begins, 1);
  int keeps = starLog->keeps;
  starLog->onKeep = [&](Collider2D&) { rb->SetBodyType(T::Kinematic); };
  Step(5);
  EXPECT_EQ(starLog->begins, 1);
  EXPECT_EQ(starLog->ends, 0);
  // One keep for each of the 5 steps, with no gap. Rebuilding the contact on the type change would
  // show as an extra end and begin.
  EXPECT_EQ(starLog->keeps, keeps + 5);
  EXPECT_EQ(rb->velocity(), Vector2{});
  // Removed first, or the next keep would turn the star kinematic again.
  starLog->onKeep = nullptr;
  rb->SetBodyType(T::Dynamic);
  Step(5);
  EXPECT_EQ(starLog->begins, 1);
  EXPECT_EQ(starLog->ends, 0);
}

}  // namespace
}  // namespace physics_test
