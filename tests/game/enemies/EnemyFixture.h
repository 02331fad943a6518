#pragma once
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyName.h"
#include "game/core/KeyTag.h"
#include "game/data/GameData.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyLayout.h"
#include "game/enemies/EnemyTemplates.h"
#include "support/FightWorld.h"

namespace inkblade::enemies_test {

using test::kDt;

// Counts the bus events a test cares about, with the damage payloads.
struct EventLog : engine::Component {
  std::vector<float> damage;
  int enemyDie = 0, shakeLow = 0;
  std::vector<double> damageAt, enemyDieAt;
  void OnCreate() override {
    EventDispatcherExtension::RegisterListener<EventID::DameToPlayer>(*this, [this](float dame) {
      damage.push_back(dame);
      damageAt.push_back(app().time().time);
    });
    EventDispatcherExtension::RegisterListener<EventID::EnemyDie>(*this, [this] {
      ++enemyDie;
      enemyDieAt.push_back(app().time().time);
    });
    EventDispatcherExtension::RegisterListener<EventID::ShakeCameraLow>(*this, [this] { ++shakeLow; });
  }
};

// A fight's world with a long floor, walls far away and a stand-in hero.
class EnemyWorld : public test::FightWorld {
 protected:
  void SetUp() override {
    FightWorld::SetUp();
    // The kinds' figures come with the game data, as at the game's start.
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    auto error = LoadGameData(app);
    ASSERT_FALSE(error) << error->ToString();
    RegisterEnemyTemplates(app);
    floor = Solid("Floor", {0, -0.5f}, {80, 1}, KeyTag::Ground);
    log = app.CreateObject("Log")->AddComponent<EventLog>();
  }

  // The hero's body, standing with its feet at x.
  engine::GameObject* Hero(float x) {
    hero = app.CreateObject(KeyName::Player);
    hero->tag = KeyTag::Player;
    hero->layer = KeyLayer::Player;
    hero->transform().SetPosition({x, 0, 0});
    auto* rb = hero->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(3);
    rb->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    auto* box = hero->AddComponent<engine::BoxCollider2D>();
    box->size = {0.6f, 1.8f};
    box->offset = {0, 0.9f};
    return hero;
  }
  void MoveHero(float x) {
    engine::Vector3 p = hero->transform().position();
    hero->transform().SetPosition({x, p.y, p.z});
  }

  // An enemy made like the spawner makes one: instantiate, hand over the figures, set target.
  template <class T = Enemy>
  T* Spawn(const std::string& path, float x, float hp = 100, float atk = 10, float speed = 2, float speedAtk = 1) {
    auto* obj = app.Instantiate(path, {x, 0, 0});
    EXPECT_NE(obj, nullptr) << path;
    if (!obj) return nullptr;
    T* e = obj->GetComponent<T>();
    EXPECT_NE(e, nullptr) << path;
    e->SetUpData(hp, atk, speed, speedAtk);
    e->target = app.Find(KeyName::Player);
    return e;
  }

  engine::GameObject* floor = nullptr;
  engine::GameObject* hero = nullptr;
  EventLog* log = nullptr;
};

}  // namespace inkblade::enemies_test
