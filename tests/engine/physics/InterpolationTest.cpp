#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kFrame60 = 1.0f / 60.0f;  // frames at 60 Hz over 50 Hz physics

class InterpolationTest : public PhysicsTest {
 protected:
  void Frame() { app.RunFrame(kFrame60); }
};

// Over a fall, each frame draws the body between the last two step positions, at the share of a
// step game time has run past the last one; a frame with no step still moves the drawing.
TEST_F(InterpolationTest, DrawsBetweenTheLastTwoStepsAtTheStepFraction) {
  GameObject* ball = Make("Ball", {0, 10});
  Body(ball);
  Box(ball, {0.5f, 0.5f});
  auto* child = Make("Label", {0, 1}, ball);
  Frame();  // the first step puts the body in the world
  double lastStep = app.time().fixedTime;
  Vector3 previous = ball->transform().position(), current = previous;
  float lastDrawnY = 1e9f;
  int framesWithoutStep = 0;
  for (int i = 0; i < 40; ++i) {
    Frame();
    if (app.time().fixedTime != lastStep) {
      lastStep = app.time().fixedTime;
      previous = current;
      current = ball->transform().position();
    } else {
      ++framesWithoutStep;
    }
    const float alpha = app.time().fixedAlpha;
    ASSERT_GE(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    const Vector3 drawn = ball->transform().drawPosition(alpha);
    EXPECT_NEAR(drawn.y, previous.y + (current.y - previous.y) * alpha, 1e-4f) << "frame " << i;
    EXPECT_LE(drawn.y, previous.y + 1e-5f);
    EXPECT_GE(drawn.y, current.y - 1e-5f);
    EXPECT_LT(drawn.y, lastDrawnY) << "the drawing stood still on frame " << i;
    lastDrawnY = drawn.y;
    // What is drawn on the body comes along with it.
    EXPECT_NEAR(child->transform().drawPosition(alpha).y, drawn.y + 1, 1e-4f);
  }
  EXPECT_GT(framesWithoutStep, 4);               // 60 frames over 50 steps: some frames step nothing
  EXPECT_LT(ball->transform().position().y, 9);  // game logic reads the true, latest step
}

// A small move by hand (a frame's walk) keeps the fall smooth; a body put somewhere else, or
// lying still, is drawn exactly where it is.
TEST_F(InterpolationTest, WalksKeepTheLagPlacementsAndRestingBodiesDrawWhereTheyAre) {
  Floor();
  GameObject* ball = Make("Ball", {0, 3});
  Body(ball);
  Box(ball, {0.5f, 0.5f});
  for (int i = 0; i < 5; ++i) Frame();
  Transform& t = ball->transform();
  const float lagY = t.drawPosition(0.5f).y - t.position().y;
  ASSERT_GT(lagY, 0.001f);  // falling: drawn above the latest step
  t.Translate({0.05f, 0, 0});
  EXPECT_NEAR(t.drawPosition(0.5f).y - t.position().y, lagY, 1e-5f);
  EXPECT_NEAR(t.drawPosition(0.5f).x, t.position().x, 1e-5f);
  t.SetPosition({4, 6, 0});
  EXPECT_EQ(t.drawPosition(0.5f), t.position());
  for (int i = 0; i < 180; ++i) Frame();  // long enough to land and settle
  ASSERT_NEAR(ball->transform().position().y, 0.25f, 0.05f);
  EXPECT_NEAR(ball->transform().drawPosition(0.3f).y, ball->transform().position().y, 1e-4f);
}

}  // namespace
}  // namespace physics_test
