#include "game/enemies/Enderman.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

using engine::Color;

EnemyAnim* Enderman::AnimHook() const { return endermanAnim.Get(); }

void Enderman::DeathExtras() {
  if (parDust) parDust->Stop();
}

void EndermanAnim::OnCreate() {
  EnemyAnim::OnCreate();
  OnClipEvent("LazerStart", [this] { LazerStart(); });
  OnClipEvent("LazerEnd", [this] { LazerEnd(); });
}

Enemy* EndermanAnim::FindKind() {
  enderman = FindKindOnParent<Enderman>();
  return enderman.Get();
}

namespace {

engine::ParticleSettings Dust() {
  engine::ParticleSettings s;
  s.looping = true;
  s.duration = 2;
  s.rateOverTime = 7;
  s.lifetime = {0.9f, 1.6f};
  s.speed = {0.15f, 0.45f};
  s.size = {0.06f, 0.13f};
  s.startColor = Color::Rgb(0xb44dff, 0.85f);
  s.startColorAlt = Color::Rgb(0xe6b3ff, 0.7f);
  s.shape = engine::EmitShape::Box;
  s.boxSize = {0.6f, 2.6f};
  s.direction = 90;
  s.gravity = {0, 0.25f};
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Square;
  s.angularVelocity = {-90, 90};
  s.colorOverLifetime = {{0, Color(1, 1, 1, 0)}, {0.2f, Color::White()}, {1, Color(1, 1, 1, 0)}};
  s.sizeEnd = 0.3f;
  s.maxParticles = 24;
  return s;
}

void BuildEnderman(engine::GameObject& root) {
  auto* enderman = root.AddComponent<Enderman>();
  enderman->enemyType = EnemyType::Melee;
  EnemyShape shape;
  shape.body = {0.5f, 2.7f};
  shape.sensor = {2.0f, 1.5f};  // the beam reaches further than a fist
  shape.sensorReach = 1.3f;
  shape.barWidth = 0.9f;
  shape.barGap = 0.3f;
  engine::GameObject& visual = BuildEnemyLayout(root, *enderman, shape);
  auto* dust = root.app().CreateObject("Dust", &root.transform());
  dust->transform().SetLocalPosition({0, 1.35f, 0});
  auto* par = dust->AddComponent<engine::ParticleSystem>();
  par->Configure(Dust());
  par->sortingLayer = engine::kLayerCharacters;
  par->sortingOrder = 1;
  enderman->parDust = par;
  AddEnemyFigure(visual, KeyFigure::enderman);
  enderman->endermanAnim = visual.AddComponent<EndermanAnim>();
}

}  // namespace

void RegisterEndermanTemplate(engine::App& app) { app.resources().Register("Enemy/Enderman", BuildEnderman); }

}  // namespace inkblade
