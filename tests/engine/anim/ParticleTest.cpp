/*
 * Steps an App in frames of kDt and compares what ParticleSystem reports (counts, velocities,
 * positions, drawn vertices) with figures worked out by hand. Tests start from a one-shot burst
 * with a fixed lifetime, change the settings they care about, and hand them to a system on a new
 * object. Random choices are either pinned by equal range ends or checked against bounds. The App
 * belongs to the fixture, so a system made early in a test keeps running beside later ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "support/FrameDriver.h"

namespace engine {
namespace {

using inkblade::test::kDt;

class ParticleTest : public ::testing::Test {
 protected:
  ParticleSystem* Make(const ParticleSettings& s) {
    // Settings arrive after AddComponent, so playOnAwake must not be acted on before Configure;
    // the idle case further down depends on that.
    auto* ps = app.CreateObject("fx")->AddComponent<ParticleSystem>();
    ps->Configure(s);
    return ps;
  }
  void Run(float seconds) { inkblade::test::FrameDriver{app, kDt}.Run(seconds); }
  // Both ends of the lifetime range are equal, so the burst dies together and counts are exact.
  // With no continuous rate, particles come from the burst at time 0 alone.
  static ParticleSettings Burst(int count, float life = 0.5f) {
    ParticleSettings s;
    s.looping = false;
    s.duration = 0.1f;
    s.rateOverTime = 0;
    s.lifetime = {life, life};
    s.bursts = {{0, count}};
    return s;
  }
  App app;
};

TEST_F(ParticleTest, BurstLivesItsLifetimeThenTheSystemStops) {
  auto* ps = Make(Burst(20));
  Run(kDt);
  EXPECT_EQ(ps->particleCount(), 20);
  EXPECT_TRUE(ps->isPlaying());
  Run(0.46f);
  EXPECT_EQ(ps->particleCount(), 20);
  Run(0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, BurstCyclesAndContinuousRateAndTheirShareAtLowQuality) {
  ParticleSettings s = Burst(10, 5);
  s.duration = 1;
  // Ten particles from 0.1 s on, in 3 cycles 0.2 s apart: 0.1, 0.3 and 0.5 s. By 0.58 s that makes
  // 30, and with a 5 s life none has died.
  s.bursts = {{0.1f, 10, 3, 0.2f}};
  auto* ps = Make(s);
  Run(0.08f);
  EXPECT_EQ(ps->particleCount(), 0);
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 30);

  ParticleSettings c;
  c.rateOverTime = 50;
  c.lifetime = {10, 10};
  c.maxParticles = 500;
  auto* stream = Make(c);
  Run(1.0f);
  EXPECT_NEAR(stream->particleCount(), 50, 1);

  // Low quality halves emission: 50 a second becomes 25, and 3 bursts of 10 become 15. New systems
  // are made so their counts start from zero.
  app.AddSubsystem<Platform>().SetQualityLevel(Platform::kLowQuality);
  auto* low = Make(c);
  auto* lowBurst = Make(s);
  Run(1.0f);
  EXPECT_NEAR(low->particleCount(), 25, 1);
  EXPECT_EQ(lowBurst->particleCount(), 15);
}

TEST_F(ParticleTest, PoolCapsTheCountAndStopAndClearBehave) {
  ParticleSettings s = Burst(500, 2);
  s.maxParticles = 64;
  auto* ps = Make(s);
  Run(kDt);
  EXPECT_EQ(ps->particleCount(), 64);
  // Stop() ends emission but lets live particles age, so the system still counts as playing.
  // Stop(true) at the end of the test ends playing at once.
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // the live ones finish
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Restart();
  Run(kDt);
  EXPECT_EQ(ps->particleCount(), 64);
  ps->Stop(true);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, PlaysAgainEachTimeItsObjectIsSwitchedOn) {
  auto* ps = Make(Burst(8, 3));
  Run(0.1f);
  EXPECT_EQ(ps->particleCount(), 8);
  // Switching off empties the system without a frame; switching on needs one frame before the
  // burst shows.
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  Run(kDt);
  EXPECT_EQ(ps->particleCount(), 8);

  ParticleSettings quiet = Burst(8, 3);
  quiet.playOnAwake = false;
  auto* idle = Make(quiet);
  Run(0.1f);
  EXPECT_FALSE(idle->isPlaying());
  idle->Play();
  Run(kDt);
  EXPECT_EQ(idle->particleCount(), 8);
}

TEST_F(ParticleTest, ShapesAimTheirParticles) {
  ParticleSettings s = Burst(200, 5);
  // The pool must hold the whole burst, since the loop below reads particles 0 to 199.
  s.maxParticles = 200;
  s.speed = {1, 1};
  s.shape = EmitShape::Cone;
  s.angle = 20;
  s.radius = 0;
  auto* cone = Make(s);
  s.shape = EmitShape::Circle;
  s.radius = 2;
  s.speed = {0, 0};
  auto* circle = Make(s);
  s.shape = EmitShape::Box;
  s.boxSize = {4, 1};
  auto* box = Make(s);
  Run(kDt);
  // The cone opens 20 degrees to either side of +y. The circle and box particles have no speed, so
  // their positions are still their spawn points: within radius 2, and within half of 4 by 1.
  for (int i = 0; i < 200; ++i) {
    Vector2 v = cone->ParticleVelocity(i);
    float deg = std::atan2(v.y, v.x) * math::Rad2Deg;
    EXPECT_NEAR(deg, 90, 20.01f);
    EXPECT_LE(circle->ParticlePosition(i).Magnitude(), 2.0001f);
    Vector2 b = box->ParticlePosition(i);
    EXPECT_LE(std::fabs(b.x), 2.0001f);
    EXPECT_LE(std::fabs(b.y), 0.5001f);
  }
}

TEST_F(ParticleTest, GravityPullsDownAndWorldParticlesStayBehindAMovingEmitter) {
  ParticleSettings s = Burst(1, 5);
  s.speed = {0, 0};
  s.gravity = {0, -10};
  s.space = SimulationSpace::World;
  auto* world = Make(s);
  s.space = SimulationSpace::Local;
  auto* local = Make(s);
  local->transform().SetLocalRotation(90);  // turned effects still fall down
  Run(0.5f);
  Vector2 v = world->ParticleVelocity(0);
  EXPECT_NEAR(v.y, -10 * 0.5f, 0.01);  // a particle moves in the frame it is born
  // The quarter turn points local +x at world up, so the fall shows as -10 * 0.5 = -5 on local x
  // and nothing on local y.
  Vector2 lv = local->ParticleVelocity(0);
  EXPECT_NEAR(lv.x, -10 * 0.5f, 0.01);  // local +x is world down after the turn
  EXPECT_NEAR(lv.y, 0, 1e-4);

  // No frame runs between the move and Draw, so the shift of 3 comes from the emitter alone.
  Vector2 before = world->ParticlePosition(0);
  world->transform().SetPosition({3, 0, 0});
  DrawList list;
  world->Draw(list);  // object space: the particle shows 3 units to the left of the emitter
  float minX = 1e9f, maxX = -1e9f;
  for (auto& vert : list.vertices()) {
    minX = std::min(minX, vert.position.x);
    maxX = std::max(maxX, vert.position.x);
  }
  EXPECT_NEAR((minX + maxX) / 2, before.x - 3, 1e-3);
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirLifetimeCurves) {
  ParticleSettings s = Burst(1, 1);
  s.speed = {0, 0};
  s.size = {1, 1};
  // Equal start colours leave nothing to the random pick between them.
  s.startColor = s.startColorAlt = Color{1, 0.5f, 0, 1};
  s.colorOverLifetime = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
  s.sizeStart = 1;
  s.sizeEnd = 0;
  auto* ps = Make(s);
  Run(0.5f);  // half-way through its life
  DrawList list;
  ps->Draw(list);
  ASSERT_FALSE(list.vertices().empty());
  EXPECT_NEAR(list.vertices()[0].color.a, 0.5f, 0.02);
  EXPECT_NEAR(list.vertices()[0].color.g, 0.5f, 1e-4);
  float maxX = 0;
  for (auto& v : list.vertices()) maxX = std::max(maxX, v.position.x);
  EXPECT_NEAR(maxX, 0.25f, 0.02);  // radius: half of half the size
}

}  // namespace
}  // namespace engine
