// Triggers in a negative contact group on dynamic bodies are tested outside Box2D's broad
// phase; they must behave exactly as the same trigger outside any group does through Box2D.
#include <algorithm>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using T = RigidbodyType2D;

constexpr int kSensors = 2, kHero = 10;

class Seekers : public PhysicsTest {
 protected:
  GameObject* Seeker(const std::string& name, Vector2 at, int group, int meets = 1 << kHero) {
    GameObject* o = Make(name, at);
    o->layer = kSensors;
    Body(o)->SetGravityScale(0);
    BoxCollider2D* area = Box(o, {1, 1}, true);
    area->contactLayers = meets;
    area->contactGroup = group;
    Log(o);
    return o;
  }
  GameObject* Hero(Vector2 at, T type = T::Static) {
    GameObject* o = Make("Hero", at);
    o->layer = kHero;
    Body(o, type)->SetGravityScale(0);
    Box(o, {0.5f, 0.5f});
    Log(o);
    return o;
  }
  // Every callback line with its frame, for comparing two runs: the seeker flies through the
  // hero, then is carried back by hand.
  std::vector<std::string> Walk(int group) {
    log.clear();
    Hero({0, 0});
    GameObject* s = Seeker("S", {-2.5f, 0}, group);
    s->GetComponent<Rigidbody2D>()->SetVelocity({11, 0});
    std::vector<std::string> timeline;
    for (int frame = 0; frame < 48; ++frame) {
      if (frame == 24) s->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
      if (frame >= 24) s->transform().SetPosition(Vector2{2.8f - 0.22f * static_cast<float>(frame - 24), 0});
      Step();
      for (const std::string& line : log) timeline.push_back(std::to_string(frame) + " " + line);
      log.clear();
    }
    app.Destroy(s);
    Step();
    for (const std::string& line : log) timeline.push_back("destroyed " + line);
    return timeline;
  }
};

TEST_F(Seekers, WalkingThroughTheHeroMatchesTheSameTriggerOutsideAGroup) {
  const std::vector<std::string> grouped = Walk(-1);
  app.Destroy(app.Find("Hero"));
  Step();
  const std::vector<std::string> plain = Walk(0);
  EXPECT_EQ(grouped, plain);
  auto has = [&](const std::string& what) {
    return std::any_of(grouped.begin(), grouped.end(), [&](auto& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(has("S begin Hero"));
  EXPECT_TRUE(has("Hero keep S"));
  EXPECT_TRUE(has("S end Hero"));
}

TEST_F(Seekers, DestroyingOneWhileItOverlapsEndsThePairOnBothSides) {
  Hero({0, 0});
  GameObject* s = Seeker("S", {0.2f, 0}, -1);
  Step(2);
  ASSERT_TRUE(Logged("S begin Hero"));
  log.clear();
  app.Destroy(s);
  Step();
  EXPECT_TRUE(Logged("S end Hero"));
  EXPECT_TRUE(Logged("Hero end S"));
  EXPECT_EQ(physics.contactCount(), 0u);
}

// The body changes type, or the collider leaves its group: the shape moves in or out of Box2D
// and the overlap carries over without an end and a new begin, as long as the pair still meets.
TEST_F(Seekers, ChangesThatMoveTheShapeInOrOutOfBox2DKeepTheOverlap) {
  Hero({0, 0}, T::Dynamic);
  GameObject* s = Seeker("S", {0.2f, 0}, -1);
  Step(2);
  ASSERT_TRUE(Logged("S begin Hero"));
  auto* rb = s->GetComponent<Rigidbody2D>();
  auto* area = s->GetComponent<BoxCollider2D>();
  const std::vector<std::function<void()>> changes = {
      [&] { rb->SetBodyType(T::Kinematic); },
      [&] { rb->SetBodyType(T::Dynamic); },
      [&] { area->contactGroup = 0; },
      [&] { area->contactGroup = -1; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    log.clear();
    changes[i]();
    Step(3);
    EXPECT_FALSE(Logged("S end Hero"));
    EXPECT_FALSE(Logged("S begin Hero"));
    EXPECT_TRUE(Logged("S keep Hero"));
    EXPECT_EQ(physics.contactCount(), 1u);
  }
  log.clear();
  s->transform().SetPosition(Vector2{3, 0});
  Step(2);
  EXPECT_TRUE(Logged("S end Hero"));
  EXPECT_EQ(physics.contactCount(), 0u);
}

struct GroupCase {
  const char* name;
  int groupA, groupB;
  bool meets;
};

class SeekerPairs : public Seekers, public ::testing::WithParamInterface<GroupCase> {};

// Two seekers meet only across groups: each is the other's target here.
TEST_P(SeekerPairs, MeetOnlyAcrossGroups) {
  const GroupCase& gc = GetParam();
  Seeker("A", {0, 0}, gc.groupA, 1 << kSensors);
  Seeker("B", {0.4f, 0}, gc.groupB, 1 << kSensors);
  Step(2);
  EXPECT_EQ(Logged("A begin B"), gc.meets);
  EXPECT_EQ(Logged("B begin A"), gc.meets);
  EXPECT_EQ(physics.contactCount(), gc.meets ? 1u : 0u);
  EXPECT_EQ(physics.boxContactCount(), gc.meets ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeekerPairs,
                         ::testing::Values(GroupCase{"SameGroup", -1, -1, false},
                                           GroupCase{"OtherGroups", -1, -2, true},
                                           GroupCase{"OneOutsideAnyGroup", -1, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Seekers, LineCastsSeeThemLikeAnyTriggerArea) {
  Seeker("S", {2, 0}, -1);
  GameObject* wall = Make("Wall", {4, 0});
  Box(wall, {0.5f, 2});
  RaycastHit2D hit = physics.Linecast({0, 0}, {6, 0}, layers::kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject->name, "S");
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  RaycastHit2D inside = physics.Linecast({2, 0}, {6, 0}, layers::kAllLayers);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.gameObject->name, "S");
  EXPECT_EQ(inside.fraction, 0);
  RaycastHit2D masked = physics.Linecast({0, 0}, {6, 0}, ~(1 << kSensors));
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked.gameObject->name, "Wall");
}

}  // namespace
}  // namespace physics_test
