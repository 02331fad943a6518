/*
 * Provides the world that the hero's tests run in. Set-up loads the game's tables, registers the
 * templates and creates a log that listens on the event bus; a test then spawns a hero, drives it
 * with posted events or injected keys, and steps time through the base fixture. The helpers read
 * the hero, body and animator pointers that SpawnHero fills in, so a hero must be spawned before
 * any of them is used.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyTag.h"
#include "game/data/GameData.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyLayout.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerColliderUnder.h"
#include "game/player/PlayerTemplates.h"
#include "support/FightWorld.h"

namespace inkblade::player_test {

using test::kDt;

// Every bus event the hero posts, in order, with float payloads.
struct EventLog : engine::Component {
  std::vector<std::string> events;
  // Grows only with UpdateHpHero, so its indexes do not match those of the events list.
  std::vector<float> hpFractions;
  // The log is created during set-up, before any hero exists, so events posted from a hero's first
  // frame on are recorded too.
  void OnCreate() override {
    namespace Ext = EventDispatcherExtension;
    Ext::RegisterListener<EventID::UpdateHpHero>(*this, [this](float fraction) {
      events.push_back("UpdateHpHero");
      hpFractions.push_back(fraction);
    });
    Ext::RegisterListener<EventID::PlayerDie>(*this, [this] { events.push_back("PlayerDie"); });
    Ext::RegisterListener<EventID::PreRevival>(*this, [this] { events.push_back("PreRevival"); });
    Ext::RegisterListener<EventID::Lose>(*this, [this] { events.push_back("Lose"); });
    Ext::RegisterListener<EventID::EnemyDie>(*this, [this] { events.push_back("EnemyDie"); });
  }
  // The name must match a string pushed above exactly. A misspelt one counts as zero and would
  // quietly satisfy a check that an event did not happen.
  int Count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

// An enemy that stands where it is put: the hero's tests move it by hand.
struct StillEnemy : Enemy {
  void Move() override {}
};

// A fight's world with input, a floor tagged "Ground", the game's tables and the hero made
// from its template.
class HeroWorld : public test::FightWorld {
 protected:
  void SetUp() override {
    FightWorld::SetUp();
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    // A value in the result means that loading failed. The assertion then ends this set-up and the
    // test body is not run.
    ASSERT_FALSE(LoadGameData(app).has_value());
    RegisterPlayerTemplates(app);
    app.resources().Register("Test/Enemy", [](engine::GameObject& root) {
      auto* e = root.AddComponent<StillEnemy>();
      BuildEnemyLayout(root, *e, EnemyShape{});
    });
    log = app.CreateObject("Log")->AddComponent<EventLog>();
  }

  engine::GameObject* Floor(float left = -20, float right = 20) {
    // The top surface lies at y = 0, since a block one unit high is centred at -0.5. Floor(-20, 1)
    // is centred at x = -9.5 and 21 wide, so it ends at x = 1.
    return Solid("Floor", {(left + right) / 2, -0.5f}, {right - left, 1}, KeyTag::Ground);
  }

  Player* SpawnHero(engine::Vector2 at = {0, 0.02f}, WeaponType weapon = WeaponType::NoWeapon) {
    engine::TemplatePtr t = app.resources().Load(kHeroTemplatePath);
    EXPECT_TRUE(t);
    engine::GameObject* o = app.Instantiate(*t, {at.x, at.y, 0});
    hero = o->GetComponent<Player>();
    // Set before the first frame runs, because the hero equips its weapon when it starts.
    hero->weaponType = weapon;
    body = o->GetComponent<engine::Rigidbody2D>();
    animator = hero->playerAnimation->animatorPlayer.Get();
    return hero;
  }
  // A hero standing on the floor, with its first frames behind it.
  Player* GroundedHero(WeaponType weapon = WeaponType::NoWeapon, float x = 0) {
    // Lays its own floor, so a test that needs a different one calls Floor and SpawnHero itself.
    Floor();
    SpawnHero({x, 0.02f}, weapon);
    EXPECT_GE(RunUntil([&] { return hero->onGround; }, 1), 0);
    Run(0.2f);
    return hero;
  }
  StillEnemy* SpawnEnemy(float x, float y = 0, float hp = 100, bool boss = false) {
    auto* obj = app.Instantiate("Test/Enemy", {x, y, 0});
    auto* e = obj->GetComponent<StillEnemy>();
    e->SetUpData(hp, 10, 2, 1);
    e->isBoss = boss;
    if (e->enemyrigid) e->enemyrigid->SetBodyType(engine::RigidbodyType2D::Kinematic);  // stays put in the air too
    return e;
  }

  template <EventID id, class... Payload>
  void Post(Payload&&... p) {
    // The log serves merely as the sending component. Listeners run inside the call, so a test can
    // check their effect on the very next line.
    EventDispatcherExtension::PostEvent<id>(*log, std::forward<Payload>(p)...);
  }
  float vy() const { return body->velocity().y; }
  engine::Vector3 pos() const { return hero->transform().position(); }
  std::string BaseClip() const {
    auto clips = animator->CurrentClips(0);
    // With no clip playing the result is an empty string, so a comparison fails instead of reading
    // a missing entry.
    return clips.empty() ? std::string() : clips.front().clip;
  }

  // The clip the base layer plays or is blending into.
  std::string HeadingClip() const {
    auto next = animator->NextClips(0);
    return next.empty() ? BaseClip() : next.front().clip;
  }

  engine::Input& input = app.AddSubsystem<engine::Input>();
  EventLog* log = nullptr;
  // These three point at objects held by the app. Another SpawnHero redirects them to the new
  // hero, and they must not be used after that hero is destroyed.
  Player* hero = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace inkblade::player_test
