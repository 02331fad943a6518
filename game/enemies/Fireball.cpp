#include "game/enemies/Fireball.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "game/core/KeyLayer.h"

namespace inkblade {

using engine::Color;
using engine::Vector3;

namespace {
// Closer than this in x the slope through the hero is too steep to trust (and a zero
// difference has none): the shot then flies straight up or down.
constexpr float kVerticalSlack = 1e-3f;
}  // namespace

Vector3 FireballFarPoint(Vector3 from, Vector3 hero, bool isLeft) {
  const float dx = hero.x - from.x;
  if (std::fabs(dx) < kVerticalSlack) {
    // A hero level with the fire point as well gets the shot dropped on him.
    float down = hero.y <= from.y ? -Fireball::kFarReach : Fireball::kFarReach;
    return {from.x, hero.y + down, hero.z};
  }
  const float x = isLeft ? hero.x - Fireball::kFarReach : hero.x + Fireball::kFarReach;
  const float y = from.y + (hero.y - from.y) * (x - from.x) / dx;
  return {x, y, hero.z};
}

void Fireball::Shot(bool _isLeft, float _atk, Vector3 _targetPos) {
  BeginShot(_isLeft, _atk);
  targetPos = FireballFarPoint(transform().position(), _targetPos, _isLeft);
}

void Fireball::OnHitPlayer() {
  PostDamage();
  Burst();
  ShotOnTarget();
}

void Fireball::ShotOnTarget() { RemoveAfter(kBurstTime); }

void Fireball::OnHitWorld() {
  Burst();
  RemoveAfter(kBurstTime);
}

void Fireball::Burst() {
  if (!parExplosion) return;
  engine::GameObject& blast = parExplosion->gameObject();
  if (blast.activeSelf()) return;  // a second contact in the last moment adds nothing
  // Left where it struck: the ball flies on a moment and goes, the blast plays out.
  blast.transform().SetParent(nullptr, true);
  blast.SetActive(true);
  app().Destroy(&blast, kBlastTime);
}

namespace {

engine::ParticleSettings Trail() {
  engine::ParticleSettings s;
  s.looping = true;
  s.duration = 1;
  s.rateOverTime = 55;
  s.lifetime = {0.25f, 0.45f};
  s.speed = {0.2f, 0.7f};
  s.size = {0.14f, 0.26f};
  s.startColor = Color::Rgb(0xffd04a, 0.9f);
  s.startColorAlt = Color::Rgb(0xff7a22, 0.85f);
  s.shape = engine::EmitShape::Circle;
  s.radius = 0.12f;
  s.space = engine::SimulationSpace::World;  // the sparks stay behind as the ball flies on
  s.look = engine::ParticleLook::Circle;
  s.gravity = {0, 0.8f};
  s.colorOverLifetime = {{0, Color::White()}, {0.5f, Color(1, 0.55f, 0.3f, 0.7f)}, {1, Color(0.6f, 0.1f, 0.1f, 0)}};
  s.sizeEnd = 0.2f;
  s.maxParticles = 32;
  return s;
}

engine::ParticleSettings Blast() {
  engine::ParticleSettings s;
  s.looping = false;
  s.duration = Fireball::kBlastTime;
  s.rateOverTime = 0;
  s.bursts = {{0, 28, 1, 0.1f}};
  s.lifetime = {0.2f, 0.5f};
  s.speed = {2.5f, 6.5f};
  s.size = {0.1f, 0.22f};
  s.startColor = Color::Rgb(0xfff0a0);
  s.startColorAlt = Color::Rgb(0xff8a2a);
  s.shape = engine::EmitShape::Circle;
  s.radius = 0.15f;
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Circle;
  s.drag = 5;
  s.gravity = {0, 1.5f};
  s.colorOverLifetime = {{0, Color::White()}, {0.5f, Color(1, 0.65f, 0.3f, 0.85f)}, {1, Color(1, 0.3f, 0.1f, 0)}};
  s.sizeStart = 0.8f;
  s.sizeEnd = 1.3f;
  s.sizeEase = engine::Ease::OutQuad;
  s.maxParticles = 32;
  return s;
}

// One ring of the ball's glow, drawn over the ones before it.
void GlowRing(engine::GameObject& root, const char* name, float radius, Color fill, int order) {
  auto* ring = root.app().CreateObject(name, &root.transform())->AddComponent<engine::CircleRenderer>();
  ring->radius = radius;
  ring->fillColor = fill;
  ring->sortingLayer = engine::kLayerEffects;
  ring->sortingOrder = order;
}

void BuildFireball(engine::GameObject& root) {
  engine::App& app = root.app();
  root.layer = KeyLayer::IgnoreRaycast;  // casts look through it
  auto* fireball = root.AddComponent<Fireball>();
  fireball->speed = 6;
  // Kinematic: it flies where its own step puts it; the contacts are tested for it.
  root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* area = root.AddComponent<engine::CircleCollider2D>();
  area->isTrigger = true;
  area->radius = 0.22f;
  area->contactLayers = (1 << KeyLayer::Default) | (1 << KeyLayer::Player);  // the world and the hero only
  area->SetEnabled(false);
  fireball->circleCollider2D = area;
  fireball->triggerArea = area;

  auto* trail = app.CreateObject("Trail", &root.transform())->AddComponent<engine::ParticleSystem>();
  trail->Configure(Trail());
  trail->sortingOrder = 0;
  GlowRing(root, "Halo", 0.5f, Color::Rgb(0xffd25a, 0.2f), 1);
  GlowRing(root, "Glow", 0.37f, Color::Rgb(0xffa030, 0.38f), 2);
  GlowRing(root, "Flame", 0.26f, Color::Rgb(0xff7a1f, 0.92f), 3);
  GlowRing(root, "Core", 0.15f, Color::Rgb(0xfff6c8), 4);

  auto* blast = app.CreateObject("Explosion", &root.transform());
  auto* par = blast->AddComponent<engine::ParticleSystem>();
  par->Configure(Blast());
  par->sortingOrder = 5;
  blast->SetActive(false);
  fireball->parExplosion = par;
}

}  // namespace

void RegisterFireballTemplate(engine::App& app) { app.resources().Register("Enemy/Fireball", BuildFireball); }

}  // namespace inkblade
