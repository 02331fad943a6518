#include "game/enemies/Creeper.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "game/core/Extension.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

using engine::Color;
using engine::Ease;

void Creeper::OnStart() {
  Enemy::OnStart();
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayCreeper();
}

// Lighting the fuse ahead of the base's share changes nothing: that share only sets the pace,
// which the fuse never reads, before the swing starts.
void Creeper::Attack() {
  if (!isdie && !isExplosion) {
    isExplosion = true;
    ChangeColor();
  }
  Enemy::Attack();
}

EnemyAnim* Creeper::AnimHook() const { return creeperAnim.Get(); }

engine::Routine Creeper::AttackRoutine() { return MeleeSwing(this, creeperAnim, {.repeats = false}); }

void Creeper::ChangeColor() {
  if (!isReadyAttack || !skinnedMesh) return;
  FigureMaterial* mesh = skinnedMesh.Get();
  // Nothing stops the fuse once lit: it burns down even if the hero walks away.
  engine::TweenColor(
      *mesh, [mesh] { return mesh->color; }, [mesh](Color c) { mesh->color = c; }, Color::Red(), kFuseTime)
      .SetEase(Ease::Linear)
      .OnComplete([this] { Explosion(); });
}

void Creeper::Explosion() {
  if (isdie) return;
  isBlown = true;
  isSendDame = true;  // a swing still waiting for its hit frame lands now
  if (parExplosion) parExplosion->gameObject().SetActive(true);
  creeperAnim->gameObject().SetActive(false);
  HealBarControl(false, 0);
  SpawnCoin();
  Extension::StartDelayAction(*this, 1.0f, false, [this] {
    isdie = true;
    DestroyEnemy();
  });
}

void Creeper::Hit() {
  if (isBlown) return;  // nothing left to strike but smoke
  Enemy::Hit();
}

void Creeper::EnemyDie() {
  if (isBlown) return;  // a blown creeper has paid; its removal posts the one death
  Enemy::EnemyDie();
}

Enemy* CreeperAnim::FindKind() {
  creeper = FindKindOnParent<Creeper>();
  return creeper.Get();
}

namespace {

// The body slots are drawn in pale greys; the material colour tints them green, and the fuse
// tints them red.
const std::vector<std::string> kBodySlots = {"legBack0",  "legBack1",  "body", "spotA", "spotB", "spotC",
                                             "legFront0", "legFront1", "head", "spotD", "spotE"};

engine::ParticleSettings Blast() {
  engine::ParticleSettings s;
  s.looping = false;
  s.duration = 1.0f;
  s.rateOverTime = 0;
  s.bursts = {{0, 46, 1, 0.1f}, {0.06f, 20, 1, 0.1f}};
  s.lifetime = {0.35f, 0.9f};
  s.speed = {3, 9};
  s.size = {0.25f, 0.6f};
  s.startColor = Color::Rgb(0xffd25a);
  s.startColorAlt = Color::Rgb(0xff5a2a);
  s.shape = engine::EmitShape::Circle;
  s.radius = 0.4f;
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Circle;
  s.drag = 4;
  s.gravity = {0, 1.5f};
  s.colorOverLifetime = {{0, Color::White()}, {0.45f, Color::Rgb(0xb0b0b0)}, {1, Color(0.3f, 0.3f, 0.3f, 0)}};
  s.sizeStart = 0.6f;
  s.sizeEnd = 1.6f;
  s.sizeEase = Ease::OutQuad;
  s.maxParticles = 70;
  return s;
}

void BuildCreeper(engine::GameObject& root) {
  auto* creeper = root.AddComponent<Creeper>();
  creeper->enemyType = EnemyType::Explosion;
  EnemyShape shape;
  shape.body = {0.55f, 1.7f};
  shape.sensor = {1.2f, 1.3f};
  shape.sensorReach = 0.45f;
  shape.barWidth = 0.8f;
  engine::GameObject& visual = BuildEnemyLayout(root, *creeper, shape);
  auto* blast = root.app().CreateObject("Explosion", &root.transform());
  blast->transform().SetLocalPosition({0, 0.9f, 0});
  auto* par = blast->AddComponent<engine::ParticleSystem>();
  par->Configure(Blast());
  blast->SetActive(false);
  creeper->parExplosion = par;
  AddEnemyFigure(visual, KeyFigure::creeper);
  auto* material = visual.AddComponent<FigureMaterial>();
  material->color = StyleColour(root.app(), "lime");  // the fuse tweens it to red
  material->slots = kBodySlots;
  creeper->skinnedMesh = material;
  creeper->creeperAnim = visual.AddComponent<CreeperAnim>();
}

}  // namespace

void RegisterCreeperTemplate(engine::App& app) { app.resources().Register("Enemy/Creeper", BuildCreeper); }

}  // namespace inkblade
