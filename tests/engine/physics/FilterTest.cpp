#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using T = RigidbodyType2D;

constexpr int kSensors = 2, kCrowd = 8, kHero = 10;

// Trigger areas that look only for the hero, among a crowd they must not meet.
class Filters : public PhysicsTest {
 protected:
  GameObject* Seeker(const std::string& name, Vector2 at, int meets, int group, T type = T::Dynamic) {
    GameObject* o = Make(name, at);
    o->layer = kSensors;
    Body(o, type)->SetGravityScale(0);
    seeker = Box(o, {2, 2}, true);
    seeker->contactLayers = meets;
    seeker->contactGroup = group;
    Log(o);
    return o;
  }
  GameObject* Solid(const std::string& name, Vector2 at, int layer) {
    GameObject* o = Make(name, at);
    o->layer = layer;
    Body(o)->SetGravityScale(0);
    Box(o, {0.5f, 0.5f});
    Log(o);
    return o;
  }
  BoxCollider2D* seeker = nullptr;
};

TEST_F(Filters, SeekersMeetOnlyTheirLayersNeverEachOtherAndBox2DMakesNoContactForTheRest) {
  physics.IgnoreLayerCollision(kCrowd, kCrowd);
  Seeker("A", {0, 0}, 1 << kHero, -1);
  Seeker("B", {0.5f, 0}, 1 << kHero, -1);
  Solid("C1", {0.3f, 0.8f}, kCrowd);  // inside both seekers, clear of the hero and each other
  Solid("C2", {0.3f, -0.8f}, kCrowd);
  Solid("Hero", {0.2f, 0}, kHero);
  Step(3);
  EXPECT_TRUE(Logged("A begin Hero"));
  EXPECT_TRUE(Logged("B begin Hero"));
  EXPECT_TRUE(Logged("Hero begin A"));
  EXPECT_TRUE(Logged("Hero begin B"));
  for (const std::string& line : log) {
    EXPECT_EQ(line.find('C'), std::string::npos) << line;
    EXPECT_NE(line, "A begin B");
    EXPECT_NE(line, "B begin A");
  }
  EXPECT_EQ(physics.contactCount(), 2u);
  EXPECT_EQ(physics.boxContactCount(), 2u);  // the skipped pairs never became Box2D contacts
}

struct FilterCase {
  const char* name;
  int seekerMeets, seekerGroup;
  int otherMeets, otherGroup;
  bool meets;
};

class FilterPairs : public Filters, public ::testing::WithParamInterface<FilterCase> {};

// Either side's filter is enough to keep a pair apart, on both of Box2D's paths: contacts it
// makes for a dynamic side and our own overlap test for a kinematic trigger over a static box.
TEST_P(FilterPairs, EitherSideCanRefuseThePair) {
  const FilterCase& fc = GetParam();
  for (T type : {T::Dynamic, T::Kinematic}) {
    SCOPED_TRACE(type == T::Dynamic ? "dynamic seeker" : "kinematic seeker");
    log.clear();
    GameObject* s = Seeker("S", {0, 0}, fc.seekerMeets, fc.seekerGroup, type);
    GameObject* o = Make("O", {0.3f, 0});
    o->layer = kCrowd;
    BoxCollider2D* box = Box(o, {0.5f, 0.5f});
    box->contactLayers = fc.otherMeets;
    box->contactGroup = fc.otherGroup;
    Log(o);
    Step(2);
    EXPECT_EQ(Logged("S begin O"), fc.meets);
    EXPECT_EQ(Logged("O begin S"), fc.meets);
    EXPECT_EQ(physics.contactCount(), fc.meets ? 1u : 0u);
    if (type == T::Dynamic) {
      EXPECT_EQ(physics.boxContactCount(), fc.meets ? 1u : 0u);
    }
    app.Destroy(s);
    app.Destroy(o);
    Step();
  }
}

constexpr int kAll = ~0;
INSTANTIATE_TEST_SUITE_P(Cases, FilterPairs,
                         ::testing::Values(FilterCase{"Defaults", kAll, 0, kAll, 0, true},
                                           FilterCase{"SeekerSkipsCrowd", 1 << kHero, 0, kAll, 0, false},
                                           FilterCase{"CrowdSkipsSensors", kAll, 0, ~(1 << kSensors), 0, false},
                                           FilterCase{"BothAllowEachOther", (1 << kCrowd), 0, (1 << kSensors), 0, true},
                                           FilterCase{"SameNegativeGroup", kAll, -3, kAll, -3, false},
                                           FilterCase{"DifferentNegativeGroups", kAll, -3, kAll, -4, true},
                                           FilterCase{"SamePositiveGroup", kAll, 2, kAll, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Filters, ChangingTheFilterEndsThePairAtTheNextStepAndLettingItBackBeginsItSoonAfter) {
  Seeker("S", {0, 0}, kAll, 0);
  Solid("Hero", {0.3f, 0}, kHero);
  Step(2);
  ASSERT_TRUE(Logged("S begin Hero"));
  log.clear();
  seeker->contactLayers = 1 << kCrowd;
  EXPECT_TRUE(log.empty());  // fields take effect at the next step
  Step();
  EXPECT_TRUE(Logged("S end Hero"));
  EXPECT_TRUE(Logged("Hero end S"));
  EXPECT_EQ(physics.contactCount(), 0u);
  log.clear();
  seeker->contactLayers = 1 << kHero;
  Step(2);  // as after a layer change, Box2D pairs them in one step and reports the touch in the next
  EXPECT_TRUE(Logged("S begin Hero"));
  EXPECT_TRUE(Logged("Hero begin S"));
}

}  // namespace
}  // namespace physics_test
