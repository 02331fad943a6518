#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeyLayer.h"
#include "support/FrameDriver.h"

namespace inkblade::test {

// A box collider that does not move, tagged as the game tags its floors and walls.
inline engine::GameObject* MakeSolid(engine::App& app, const std::string& name, engine::Vector2 at,
                                     engine::Vector2 size, const std::string& tag) {
  auto* o = app.CreateObject(name);
  o->tag = tag;
  o->transform().SetPosition({at.x, at.y, 0});
  o->AddComponent<engine::BoxCollider2D>()->size = size;
  return o;
}

// A fight's world: physics with gravity and the fight's collision matrix, animation and tweens,
// stepped one physics step per frame. The bus is cleared after each test.
class FightWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    physics.SetGravity({0, -9.81f});
    SetUpFightCollisions(physics);
  }
  void TearDown() override { EventDispatcher::Instance()->ClearAllListener(); }

  engine::GameObject* Solid(const std::string& name, engine::Vector2 at, engine::Vector2 size, const std::string& tag) {
    return MakeSolid(app, name, at, size, tag);
  }
  void Run(float seconds) { FrameDriver{app, kDt}.Run(seconds); }
  void Frames(int n) { FrameDriver{app, kDt}.Frames(n); }
  template <class F>
  double RunUntil(F done, float limit) {
    return FrameDriver{app, kDt}.RunUntil(done, limit);
  }
  double now() const { return app.time().time; }

  engine::App app;
  engine::Physics2D& physics = app.AddSubsystem<engine::Physics2D>();
  engine::Animation& animation = app.AddSubsystem<engine::Animation>();
  engine::Tweens& tweens = app.AddSubsystem<engine::Tweens>(app);
};

}  // namespace inkblade::test
