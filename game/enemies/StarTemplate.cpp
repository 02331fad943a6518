#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "game/core/KeyLayer.h"
#include "game/enemies/BossLooks.h"
#include "game/enemies/Ghost.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/StarDame.h"

namespace inkblade {

using engine::Color;
using engine::Vector3;

namespace {

constexpr float kStarAtk = 50;
constexpr float kStarSpeed = 14;
constexpr float kTouchRadius = 0.55f;
constexpr float kBlockRadius = 0.3f;
// The flying boss hangs its body this far about the height it was spawned at (4 over the floor),
// low enough to stay clear of the HUD at the top of the screen, and a homing star flies into
// its middle.
constexpr float kBossBottom = -2.0f;
// Drop points across the boss's arena, just under the band it flies in: a star that fell through
// the boss would strike it. Entry 0 is never used.
constexpr float kDropHeight = -2.7f;
constexpr float kDropX[] = {0, -11, -8, -5, -2, 2, 5, 8, 11};
constexpr float kBossScale = 1.7f;

engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector2 at) {
  auto* o = parent.app().CreateObject(name, &parent.transform());
  o->transform().SetLocalPosition({at.x, at.y, 0});
  return o;
}

void Disc(engine::GameObject& o, float radius, Color fill, int order) {
  auto* c = o.AddComponent<engine::CircleRenderer>();
  c->radius = radius;
  c->fillColor = fill;
  c->sortingLayer = engine::kLayerEffects;
  c->sortingOrder = order;
}

engine::ParticleSettings Twinkle() {
  engine::ParticleSettings s;
  s.looping = true;
  s.rateOverTime = 14;
  s.lifetime = {0.4f, 0.8f};
  s.speed = {0.3f, 1.0f};
  s.size = {0.06f, 0.12f};
  s.startColor = Color::Rgb(0xfff6b8);
  s.startColorAlt = Color::Rgb(0xffd24a);
  s.shape = engine::EmitShape::Circle;
  s.radius = 0.45f;
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Spark;
  s.colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
  s.maxParticles = 20;
  return s;
}

engine::ParticleSettings Burst() {
  engine::ParticleSettings s;
  s.looping = false;
  s.duration = 1;
  s.rateOverTime = 0;
  s.bursts = {{0, 36, 1, 0.1f}};
  s.lifetime = {0.3f, 0.7f};
  s.speed = {3, 8};
  s.size = {0.1f, 0.24f};
  s.startColor = Color::Rgb(0xfff6c0);
  s.startColorAlt = Color::Rgb(0xffb428);
  s.shape = engine::EmitShape::Circle;
  s.radius = 0.2f;
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Spark;
  s.sparkLength = 0.05f;
  s.drag = 4;
  s.colorOverLifetime = {{0, Color::White()}, {1, Color(1, 0.8f, 0.3f, 0)}};
  s.maxParticles = 40;
  return s;
}

void BuildStar(engine::GameObject& root) {
  root.layer = KeyLayer::IgnoreRaycast;  // casts look through it
  auto* star = root.AddComponent<StarDame>();
  star->atk = kStarAtk;
  star->speed = kStarSpeed;
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0.8f);
  body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  star->_rigidbody2D = body;
  auto* touch = root.AddComponent<engine::CircleCollider2D>();
  touch->isTrigger = true;
  touch->radius = kTouchRadius;
  touch->contactLayers = (1 << KeyLayer::Default) | (1 << KeyLayer::Player) | (1 << KeyLayer::Enemy);
  // It rests on the floor; the hero and the enemies walk through it.
  auto* block = root.AddComponent<engine::CircleCollider2D>();
  block->radius = kBlockRadius;
  block->contactLayers = 1 << KeyLayer::Default;
  block->SetEnabled(false);
  star->colliderBlock = block;

  engine::GameObject* glow = Child(root, "EffSpawn", {0, 0});
  Disc(*glow, 0.78f, Color::Rgb(0xffe27a, 0.18f), 0);
  Disc(*Child(*glow, "Inner", {0, 0}), 0.55f, Color::Rgb(0xfff0a0, 0.28f), 1);
  Child(*glow, "Twinkle", {0, 0})->AddComponent<engine::ParticleSystem>()->Configure(Twinkle());
  star->effspawn = glow;

  // A bright pool of light under a star that lies waiting: touch this one.
  engine::GameObject* pool = Child(root, "GroundGlow", {0, -kBlockRadius + 0.02f});
  auto* ring = pool->AddComponent<engine::RectRenderer>();
  ring->size = {1.5f, 0.22f};
  ring->cornerRadius = 0.11f;
  ring->fillColor = Color::Rgb(0xfff27a, 0.75f);
  ring->outlineWidth = 0.04f;
  ring->outlineColor = Color::Rgb(0xffffff, 0.9f);
  ring->sortingLayer = engine::kLayerEffects;
  Disc(*Child(*pool, "Beam", {0, 0.45f}), 0.95f, Color::Rgb(0xfff6b0, 0.16f), 0);
  pool->SetActive(false);
  star->groundGlow = pool;

  engine::GameObject* picture = Child(root, "Star", {0, 0});
  AddStarShape(*picture, "Shape", {0, 0}, 0.42f, "gold", 3);
  AddStarShape(*picture, "Shine", {0, 0.02f}, 0.2f, "cream", 4);
  star->star = picture;

  engine::GameObject* blast = Child(root, "Explosion", {0, 0});
  blast->AddComponent<engine::ParticleSystem>()->Configure(Burst());
  blast->SetActive(false);
  star->parExplosion = blast;
}

}  // namespace

void AddStarTool(Ghost& ghost, engine::GameObject& tool) {
  auto* t = tool.AddComponent<TheGhostTool>();
  t->starDame = tool.app().resources().Load("Enemy/StarDame");
  t->BossFly = &ghost;
  for (float x : kDropX) t->spawnPointStars.emplace_back(Child(tool, "StarPoint", {x, kDropHeight}));
}

void DressAsFlyingBoss(Ghost& ghost) {
  auto* box = ghost.gameObject().GetComponent<engine::BoxCollider2D>();
  if (!ghost.ghostAnim || !box) return;
  // Grown about the bottom of its body, which moves down to kBossBottom.
  const float hover = box->offset.y - box->size.y / 2;
  auto grown = [hover](engine::Transform& t) {
    const Vector3 p = t.localPosition();
    t.SetLocalPosition({p.x * kBossScale, (p.y - hover) * kBossScale + kBossBottom, p.z});
  };
  engine::GameObject& visual = ghost.ghostAnim->gameObject();
  if (auto* figure = visual.GetComponent<engine::SkeletonAnimation>()) figure->SetSkin("Boss");
  visual.transform().SetLocalScale({kBossScale, kBossScale, 1});
  grown(visual.transform());
  box->size = box->size * kBossScale;
  box->offset = {box->offset.x, kBossBottom + box->size.y / 2};
  if (ghost.firePoint) grown(ghost.firePoint->transform());
  if (ghost.parHit) grown(ghost.parHit->transform());
  if (ghost.parDie) grown(ghost.parDie->transform());
  if (ghost.healthBar) {
    // A boss's bar is long and thick enough to read from across the screen.
    // Under its body: over the crown it would sit behind the HUD's stage flags.
    engine::Transform& bar = ghost.healthBar->transform();
    const Vector3 at = bar.localPosition();
    bar.SetLocalPosition({at.x, kBossBottom - 0.45f, at.z});
    const float side = bar.localScale().x < 0 ? -1.0f : 1.0f;
    bar.SetLocalScale({side * 3.4f, 2.4f, 1});
  }
}

void RegisterStarTemplate(engine::App& app) { app.resources().Register("Enemy/StarDame", BuildStar); }

}  // namespace inkblade
