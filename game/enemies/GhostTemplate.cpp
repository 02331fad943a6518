#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"
#include "game/enemies/Fireball.h"
#include "game/enemies/Ghost.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/StarDame.h"

namespace inkblade {

using engine::Color;

namespace {

// The root stays at the height the ghost was placed at (a spawn point's, at or just above the
// floor); the body floats this far above it, low enough for the hero's sword to reach from the
// floor. The figure's "float" bone sits at the body's middle.
constexpr float kHover = 0.4f;
constexpr engine::Vector2 kBody{0.95f, 1.5f};
// Bounds of a ghost that no level has given any: this far either side of where it was made.
constexpr float kDefaultSpan = 6;

engine::GameObject* Child(engine::GameObject& parent, const char* name, engine::Vector2 at) {
  auto* o = parent.app().CreateObject(name, &parent.transform());
  o->transform().SetLocalPosition({at.x, at.y, 0});
  return o;
}

engine::ParticleSettings FadeAway() {
  engine::ParticleSettings s;
  s.looping = false;
  s.duration = 1.5f;
  s.rateOverTime = 0;
  s.bursts = {{0, 30, 1, 0.1f}, {0.15f, 14, 1, 0.1f}};
  s.lifetime = {0.8f, 1.6f};
  s.speed = {0.4f, 1.8f};
  s.size = {0.16f, 0.38f};
  s.startColor = Color::Rgb(0xe8f7ff, 0.75f);
  s.startColorAlt = Color::Rgb(0x9fdcff, 0.6f);
  s.shape = engine::EmitShape::Circle;
  s.radius = 0.55f;
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Circle;
  s.gravity = {0, 1.2f};  // the wisps drift up as the ghost fades
  s.drag = 1.5f;
  s.colorOverLifetime = {{0, Color::White()}, {0.5f, Color(1, 1, 1, 0.6f)}, {1, Color(1, 1, 1, 0)}};
  s.sizeStart = 0.8f;
  s.sizeEnd = 1.8f;
  s.sizeEase = engine::Ease::OutQuad;
  s.maxParticles = 48;
  return s;
}

// Floats: the body is not pulled down, and passes through floors, walls and platforms as it
// drifts (a kinematic body still meets the hero's sword and sensors).
void MakeItFloat(Ghost& ghost, engine::GameObject& root) {
  ghost.enemyrigid->SetGravityScale(0);
  ghost.enemyrigid->SetBodyType(engine::RigidbodyType2D::Kinematic);
  root.GetComponent<engine::BoxCollider2D>()->offset = {0, kHover + kBody.y / 2};
  ghost.healthBar->transform().SetLocalPosition({0, kHover + kBody.y + 0.3f, 0});
  ghost.parHit->transform().SetLocalPosition({0, kHover + kBody.y * 0.55f, 0});
}

void BuildGhostTool(Ghost& ghost, engine::GameObject& root) {
  // The flying boss's star tool comes with every ghost; the bounds ride on it.
  engine::GameObject* tool = Child(root, "GhostTool", {0, 0});
  ghost.GhostTool = tool;
  ghost.Pos1 = Child(*tool, "Pos1", {-kDefaultSpan, kHover});
  ghost.Pos2 = Child(*tool, "Pos2", {kDefaultSpan, kHover});
  AddStarTool(ghost, *tool);
}

void BuildGhost(engine::GameObject& root) {
  engine::App& app = root.app();
  auto* ghost = root.AddComponent<Ghost>();
  ghost->enemyType = EnemyType::Ranged;
  EnemyShape shape;
  shape.body = kBody;
  shape.sensor = {2.4f, 1.6f};
  shape.sensorReach = 1.3f;
  shape.barWidth = 0.9f;
  engine::GameObject& visual = BuildEnemyLayout(root, *ghost, shape);
  MakeItFloat(*ghost, root);

  ghost->firePoint = Child(root, "FirePoint", {0.5f, kHover + 0.7f});  // just ahead of the mouth
  ghost->fireball = app.resources().Load("Enemy/Fireball");
  engine::GameObject* fade = Child(root, "ParDie", {0, kHover + kBody.y / 2});
  auto* par = fade->AddComponent<engine::ParticleSystem>();
  par->Configure(FadeAway());
  fade->SetActive(false);
  ghost->parDie = par;
  BuildGhostTool(*ghost, root);

  AddEnemyFigure(visual, KeyFigure::ghost);
  auto* hook = visual.AddComponent<GhostAnim>();
  hook->ghost = ghost;
  hook->animator = visual.GetComponent<engine::Animator>();
  ghost->ghostAnim = hook;
}

}  // namespace

void RegisterGhostTemplate(engine::App& app) {
  // The shot first: the ghost looks it up when it is built.
  RegisterFireballTemplate(app);
  RegisterStarTemplate(app);
  app.resources().Register("Enemy/Ghost", BuildGhost);
}

}  // namespace inkblade
