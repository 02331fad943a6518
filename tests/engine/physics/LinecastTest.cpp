/*
 * Casts lines through a row of three boxes and checks which one is reported, where and on which
 * side. SetUp puts Near, Trigger and Far on the x axis at 2, 4 and 6, each one unit wide, so their
 * left faces lie at 1.5, 3.5 and 5.5. The tests then vary the mask, the layers, the start of the
 * line and the positions of the objects, and mostly tell the winner by its name.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class Linecasts : public PhysicsTest {
 protected:
  GameObject* near_ = nullptr;
  GameObject* trigger = nullptr;
  GameObject* far_ = nullptr;
  void SetUp() override {
    // Made far to near, so Box2D's own order is not the answer.
    far_ = Make("Far", {6, 0});
    Box(far_, {1, 1});
    trigger = Make("Trigger", {4, 0});
    Box(trigger, {1, 1}, true);
    near_ = Make("Near", {2, 0});
    near_->layer = 8;
    // Gives Near a body, so the first test can check that a hit reports the rigidbody beside the
    // collider.
    Body(near_, RigidbodyType2D::Kinematic);
    Box(near_, {1, 1});
  }
};

TEST_F(Linecasts, ReturnTheClosestHitThroughTheMaskAndSeeTriggers) {
  struct Case {
    int mask;
    const char* expected;
    float fraction;
  };
  // Along a line ten units long, Near's face at 1.5 gives the fraction 0.15. Masking out layer 8
  // removes Near, which leaves the trigger's face at 3.5 and the fraction 0.35.
  for (Case c :
       {Case{layers::kAllLayers, "Near", 0.15f}, Case{~(1 << 8), "Trigger", 0.35f}, Case{1 << 8, "Near", 0.15f}}) {
    RaycastHit2D hit = physics.Linecast({0, 0}, {10, 0}, c.mask);
    ASSERT_TRUE(hit) << c.expected;
    EXPECT_EQ(hit.gameObject->name, c.expected);
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
    EXPECT_NEAR(hit.distance, c.fraction * 10, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.fraction * 10, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  }
  RaycastHit2D hit = physics.Linecast({0, 0}, {10, 0});
  EXPECT_EQ(hit.rigidbody, near_->GetComponent<Rigidbody2D>());
  EXPECT_EQ(hit.collider, near_->GetComponent<BoxCollider2D>());
  // No box is on layer 3, so this mask leaves nothing to hit.
  EXPECT_FALSE(physics.Linecast({0, 0}, {10, 0}, 1 << 3));
  EXPECT_FALSE(physics.Linecast({0, 0}, {1.4f, 0}, layers::kAllLayers));  // stops short
}

TEST_F(Linecasts, DefaultMaskSkipsTheIgnoreRaycastLayer) {
  near_->layer = layers::kIgnoreRaycast;
  Step();  // the layer change reaches the world at the next step; casts read it at once
  EXPECT_EQ(physics.Linecast({0, 0}, {10, 0}).gameObject->name, "Trigger");
  EXPECT_EQ(Physics2D::Linecast(app, {0, 0}, {10, 0}, layers::kAllLayers).gameObject->name, "Near");
}

TEST_F(Linecasts, ZeroLengthHitsNothingAndAStartInsideHitsAtOnce) {
  // The point lies inside Near, yet a line without length must still hit nothing.
  EXPECT_FALSE(physics.Linecast({2, 0}, {2, 0}, layers::kAllLayers));
  EXPECT_FALSE(physics.Linecast({0, 0}, {0, 0}, layers::kAllLayers));
  // The mask drops Near, and the line starts at the centre of Trigger, so the hit lies at the
  // start itself.
  RaycastHit2D inside = physics.Linecast({4, 0}, {10, 0}, ~(1 << 8));
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.gameObject->name, "Trigger");
  EXPECT_EQ(inside.fraction, 0);
  EXPECT_EQ(inside.point, (Vector2{4, 0}));
}

TEST_F(Linecasts, SeeCollidersWhereTheirObjectsAreNow) {
  // A collider made this frame is seen at once; one moved is seen where it went.
  GameObject* late = Make("Late", {1, 0});
  // Its left face at 0.9 comes before Near's at 1.5.
  Box(late, {0.2f, 0.2f});
  EXPECT_EQ(physics.Linecast({0, 0}, {10, 0}).gameObject->name, "Late");
  late->transform().SetPosition({1, 5});
  near_->transform().SetPosition({2, 5});
  Step();
  EXPECT_EQ(physics.Linecast({0, 0}, {10, 0}).gameObject->name, "Trigger");
  EXPECT_EQ(physics.Linecast({0, 5}, {10, 5}).gameObject->name, "Late");
  // No step follows, so an inactive object must drop out of casts at once, leaving Near next on
  // the raised line.
  late->SetActive(false);
  EXPECT_EQ(physics.Linecast({0, 5}, {10, 5}).gameObject->name, "Near");
}

}  // namespace
}  // namespace physics_test
