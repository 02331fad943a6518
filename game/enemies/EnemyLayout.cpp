#include "game/enemies/EnemyLayout.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyTag.h"
#include "game/data/DataFigures.h"
#include "game/enemies/Coin.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyRangeAttack.h"
#include "game/enemies/HealthBar.h"

namespace inkblade {

using engine::Vector2;

namespace {

engine::GameObject* Point(engine::GameObject& root, const char* name, Vector2 at) {
  auto* p = root.app().CreateObject(name, &root.transform());
  p->transform().SetLocalPosition({at.x, at.y, 0});
  return p;
}

engine::ParticleSettings HitSparks() {
  engine::ParticleSettings s;
  s.duration = 0.3f;
  s.looping = false;
  s.playOnAwake = false;
  s.lifetime = {0.18f, 0.35f};
  s.speed = {3, 6};
  s.size = {0.08f, 0.16f};
  s.startColor = engine::Color::Rgb(0xfff2b0);
  s.startColorAlt = engine::Color::Rgb(0xff8a3a);
  s.bursts = {{0, 12, 1, 0.1f}};
  s.rateOverTime = 0;
  s.shape = engine::EmitShape::Circle;
  s.radius = 0.15f;
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Spark;
  s.sparkLength = 0.04f;
  s.drag = 3;
  s.sizeEnd = 0.2f;
  s.maxParticles = 24;
  return s;
}

}  // namespace

engine::GameObject& BuildEnemyLayout(engine::GameObject& root, Enemy& enemy, const EnemyShape& shape) {
  engine::App& app = root.app();
  root.tag = KeyTag::Enemy;
  root.layer = KeyLayer::Enemy;
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(kEnemyGravityScale);
  body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  box->size = shape.body;
  box->offset = {0, shape.body.y / 2};
  enemy.enemyrigid = body;

  // The casts start just outside the body (a cast starting inside a collider hits it at once)
  // and run low, under the attack sensor: the obstacle cast sees trigger areas, and our own
  // sensor in its way would hide every wall behind it.
  float front = shape.body.x / 2;
  float eye = std::min(0.45f, shape.body.y * 0.35f);
  enemy.startPoint = Point(root, "startPoint", {front + 0.06f, eye});
  enemy.endPoint = Point(root, "endPoint", {front + shape.sight, eye});
  enemy.flipPoint = Point(root, "flipPoint", {front + shape.obstacleLook, eye});
  enemy.startmovePoint = Point(root, "startmovePoint", {front + 0.15f, 0.3f});
  enemy.endmovePoint = Point(root, "endmovePoint", {front + 0.15f, -0.45f});

  auto* sensor = app.CreateObject("AttackRange", &root.transform());
  sensor->tag = KeyTag::EnemyRangeAttack;
  sensor->layer = KeyLayer::IgnoreRaycast;
  float sensorBottom = eye + 0.15f;
  sensor->transform().SetLocalPosition(
      {front + shape.sensorReach - shape.sensor.x / 2, sensorBottom + shape.sensor.y / 2, 0});
  auto* area = sensor->AddComponent<engine::BoxCollider2D>();
  area->isTrigger = true;
  area->size = shape.sensor;
  area->contactLayers = KeyLayer::EnemySensorMeets;  // it reacts to the hero and its attack range only
  area->contactGroup = KeyLayer::HeroSeekers;
  sensor->AddComponent<EnemyRangeAttack>()->enemy = &enemy;

  auto* bar = app.CreateObject("HealthBar", &root.transform());
  bar->transform().SetLocalPosition({0, shape.body.y + shape.barGap, 0});
  // Mirrored from the start: a turn keeps the bar's world x scale at or below zero, so it
  // drains the same way on screen whichever way the enemy faces.
  bar->transform().SetLocalScale({-1, 1, 1});
  enemy.healthBar = BuildHealthBar(*bar, shape.barWidth, 0.12f);
  bar->SetActive(false);

  auto* sparks = app.CreateObject("HitSparks", &root.transform());
  sparks->transform().SetLocalPosition({0, shape.body.y * 0.6f, 0});
  auto* par = sparks->AddComponent<engine::ParticleSystem>();
  par->Configure(HitSparks());
  enemy.parHit = par;

  enemy.coinPfb = app.resources().Load("Enemy/Coin");

  auto* visual = app.CreateObject("Visual", &root.transform());
  return *visual;
}

void AddEnemyFigure(engine::GameObject& visual, const std::string& kind) {
  const FigureAsset* asset = FindFigure(visual.app(), kind);
  assert(asset && "enemy figures are loaded with the game data");
  if (!asset) return;
  auto* figure = visual.AddComponent<engine::SkeletonAnimation>();
  figure->sortingLayer = engine::kLayerCharacters;
  figure->SetData(asset->skeleton);
  auto* animator = visual.AddComponent<engine::Animator>();
  animator->SetController(asset->controller);
  animator->BindSkeleton(figure);
}

}  // namespace inkblade
