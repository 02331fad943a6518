#pragma once
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeyName.h"
#include "game/core/KeyTag.h"
#include "game/enemies/Enemy.h"
#include "game/level/LevelData.h"
#include "support/EventTaps.h"
#include "support/FrameDriver.h"

namespace inkblade::level_test {

// An enemy with no behaviour of its own: the level only needs its fields, its life and the
// template path it came from.
class InertEnemy : public Enemy {
 public:
  std::string madeFrom;
  void OnStart() override {}
  void OnUpdate() override {}
};

// Every enemy template path answered by an InertEnemy, counting what each path built.
inline void RegisterInertEnemies(engine::App& app, std::map<std::string, int>* built = nullptr) {
  for (int id = 0; id <= 14; ++id) {
    std::string path = EnemyTemplatePath(id);
    app.resources().Register(path, [path, built](engine::GameObject& root) {
      root.tag = KeyTag::Enemy;
      root.AddComponent<InertEnemy>()->madeFrom = path;
      if (built) ++(*built)[path];
    });
  }
}

// Records every post of the given events with the game time it happened at.
class EventLog : public engine::Component {
 public:
  struct Entry {
    EventID id;
    double time;
    std::any payload;
  };
  std::vector<Entry> entries;
  void Listen(std::initializer_list<EventID> ids) {
    test::TapEvents(*this, ids, [this](EventID id, const std::any& p) {
      entries.push_back({id, app().time().time, p});
    });
  }
  int Count(EventID id) const {
    int n = 0;
    for (auto& e : entries) n += e.id == id;
    return n;
  }
  std::vector<double> Times(EventID id) const {
    std::vector<double> out;
    for (auto& e : entries)
      if (e.id == id) out.push_back(e.time);
    return out;
  }
};

// An App with the subsystems a level needs, a camera and a "Player".
struct LevelWorld {
  engine::App app;
  engine::GameObject* camera;
  engine::GameObject* player;
  EventLog* events;

  LevelWorld() {
    app.AddSubsystem<engine::Physics2D>();
    app.AddSubsystem<engine::Tweens>(app);
    camera = app.CreateObject(KeyName::MainCamera);
    camera->AddComponent<engine::Camera>()->orthographicSize = 5.5f;
    player = app.CreateObject(KeyName::Player);
    player->tag = KeyTag::Player;
    events = app.CreateObject("EventLog")->AddComponent<EventLog>();
    events->Listen({EventID::StartLevel, EventID::NextState, EventID::BossWarning, EventID::ShakeCameraHigh,
                    EventID::PlayerWin, EventID::Win});
  }
  void Run(float seconds) { test::FrameDriver{app, test::kFrame}.Run(seconds); }
  void Frame() { app.RunFrame(test::kFrame); }
};

}  // namespace inkblade::level_test
