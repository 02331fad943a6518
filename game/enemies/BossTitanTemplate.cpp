#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/render/Shapes.h"
#include "game/data/DataFigures.h"
#include "game/enemies/BossLooks.h"
#include "game/enemies/BossTitan.h"
#include "game/enemies/EnemyLayout.h"
#include "game/enemies/HealthBar.h"

namespace inkblade {

using engine::Color;

namespace {

constexpr engine::Vector2 kBody{1.6f, 2.9f};
constexpr float kHornTop = 4.5f;  // the figure's horns stand well above the body's box

engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector2 at) {
  auto* o = parent.app().CreateObject(name, &parent.transform());
  o->transform().SetLocalPosition({at.x, at.y, 0});
  return o;
}

// Clods and dust thrown up from its feet at a crash, spraying back from the wall.
engine::ParticleSettings Dirt() {
  engine::ParticleSettings s;
  s.looping = false;
  s.playOnAwake = false;
  s.duration = 0.6f;
  s.rateOverTime = 0;
  s.bursts = {{0, 26, 1, 0.1f}, {0.08f, 14, 1, 0.1f}};
  s.lifetime = {0.5f, 1.1f};
  s.speed = {2.5f, 7};
  s.size = {0.14f, 0.36f};
  s.startColor = Color::Rgb(0x8a6a48);
  s.startColorAlt = Color::Rgb(0xc9b18a, 0.85f);
  s.shape = engine::EmitShape::Cone;
  s.direction = 120;
  s.angle = 40;
  s.radius = 0.4f;
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Square;
  s.angularVelocity = {-360, 360};
  s.gravity = {0, -12};
  s.drag = 1.2f;
  s.colorOverLifetime = {{0, Color::White()}, {0.7f, Color(1, 1, 1, 0.8f)}, {1, Color(1, 1, 1, 0)}};
  s.sizeEnd = 0.6f;
  s.maxParticles = 48;
  return s;
}

// The fall: a cloud of dust and embers rolling out from where it went down.
engine::ParticleSettings Collapse() {
  engine::ParticleSettings s;
  s.looping = false;
  s.duration = 2;
  s.rateOverTime = 18;
  s.bursts = {{0, 40, 1, 0.1f}, {0.3f, 24, 1, 0.1f}};
  s.lifetime = {0.9f, 2.0f};
  s.speed = {0.8f, 4.5f};
  s.size = {0.3f, 0.7f};
  s.startColor = Color::Rgb(0xb9a891, 0.85f);
  s.startColorAlt = Color::Rgb(0xff8a3a, 0.9f);
  s.shape = engine::EmitShape::Box;
  s.boxSize = {2.4f, 1.2f};
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Circle;
  s.gravity = {0, 1.0f};
  s.drag = 1.8f;
  s.colorOverLifetime = {{0, Color::White()}, {0.6f, Color(1, 1, 1, 0.6f)}, {1, Color(1, 1, 1, 0)}};
  s.sizeStart = 0.7f;
  s.sizeEnd = 2.0f;
  s.sizeEase = engine::Ease::OutQuad;
  s.maxParticles = 110;
  return s;
}

// Dizzy stars circling over its head through a long stun: the hero's opening.
engine::GameObject* StunStars(engine::GameObject& root) {
  engine::GameObject* eff = Child(root, "EffStun", {0.2f, kHornTop - 0.5f});
  eff->transform().SetLocalScale({1, 0.42f, 1});  // a flattened ring, seen from the side
  engine::GameObject* ring = Child(*eff, "Ring", {0, 0});
  ring->AddComponent<Spinner>()->degreesPerSecond = 220;
  const char* colors[] = {"goldLight", "lemon", "gold"};
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 72 * 3.14159265f / 180;
    AddStarShape(*ring, "Star", {1.1f * std::cos(a), 1.1f * std::sin(a)}, 0.4f, colors[i % 3], 6);
  }
  eff->SetActive(false);
  return eff;
}

void BuildTitan(engine::GameObject& root) {
  auto* titan = root.AddComponent<BossTitan>();
  titan->enemyType = EnemyType::Boss;
  titan->isBoss = true;
  EnemyShape shape;
  shape.body = kBody;
  shape.sight = 12;  // it picks the hero out from across the arena and charges
  shape.obstacleLook = 0.45f;
  // The sensor reaches no further back than its middle: a hero hacking at its back is not noticed.
  shape.sensor = {1.6f, 2.4f};
  shape.sensorReach = 0.9f;
  shape.barWidth = 3.4f;
  shape.barGap = kHornTop - kBody.y + 0.35f;
  engine::GameObject& visual = BuildEnemyLayout(root, *titan, shape);
  // A boss's bar is thick enough to read from across the screen.
  titan->healthBar->transform().SetLocalScale({-1, 2.4f, 1});

  engine::GameObject* dirt = Child(root, "ParDirt", {kBody.x / 2, 0.2f});
  titan->parDirt = dirt->AddComponent<engine::ParticleSystem>();
  titan->parDirt->Configure(Dirt());
  titan->EffStun = StunStars(root);
  engine::GameObject* dead = Child(root, "EffBossDead", {0, 0.6f});
  dead->AddComponent<engine::ParticleSystem>()->Configure(Collapse());
  dead->SetActive(false);
  titan->EffBossDead = dead;

  AddEnemyFigure(visual, KeyFigure::titan);
  auto* hook = visual.AddComponent<BossTitanAnim>();
  hook->bossTitan = titan;
  titan->bossTitanAnim = hook;
}

}  // namespace

void RegisterBossTitanTemplate(engine::App& app) { app.resources().Register("Enemy/TitanBoss", BuildTitan); }

}  // namespace inkblade
