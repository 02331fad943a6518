#include "game/enemies/Creeper.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "game/core/Extension.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

using engine::Color;
using engine::Ease;
using figure::Block;
using figure::Part;

void Creeper::OnStart() {
  Enemy::OnStart();
  // SoundManager::instance->PlayCreeper() goes here once the sound manager exists.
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
const Color kCreeperGreen = Color::Rgb(0x5cc43e);

std::shared_ptr<const engine::SkeletonData> CreeperFigure() {
  static std::shared_ptr<const engine::SkeletonData> data = [] {
    auto d = std::make_shared<engine::SkeletonData>();
    const Color pale = Color::Rgb(0xf2f2f2), mottled = Color::Rgb(0xb9c2b6), mottledDark = Color::Rgb(0x8f9a8b),
                face = Color::Rgb(0x101410);
    int root = d->AddBone("root", -1, 0, 0, 0, 0);
    int hip = d->AddBone("hip", root, 0, 0.36f, 0, 0);
    int body = d->AddBone("body", hip, 0, 0, 0, 0);
    int head = d->AddBone("head", body, 0, 0.86f, 0, 0);
    int legs[4];
    const float legX[4] = {-0.2f, 0.12f, -0.12f, 0.2f};
    for (int i = 0; i < 4; ++i) legs[i] = d->AddBone("leg" + std::to_string(i), hip, legX[i], 0.02f, 0, 0);

    Part(*d, legs[0], Block("legBack0", {0, -0.18f}, {0.2f, 0.36f}, mottledDark, 0.03f));
    Part(*d, legs[1], Block("legBack1", {0, -0.18f}, {0.2f, 0.36f}, mottledDark, 0.03f));
    Part(*d, body, Block("body", {0, 0.43f}, {0.44f, 0.88f}, pale, 0.04f));
    Part(*d, body, Block("spotA", {-0.1f, 0.66f}, {0.12f, 0.12f}, mottled, 0.01f));
    Part(*d, body, Block("spotB", {0.09f, 0.38f}, {0.12f, 0.14f}, mottled, 0.01f));
    Part(*d, body, Block("spotC", {-0.08f, 0.18f}, {0.1f, 0.1f}, mottledDark, 0.01f));
    Part(*d, legs[2], Block("legFront0", {0, -0.18f}, {0.2f, 0.36f}, pale, 0.03f));
    Part(*d, legs[3], Block("legFront1", {0, -0.18f}, {0.2f, 0.36f}, pale, 0.03f));
    Part(*d, head, Block("head", {0.02f, 0.25f}, {0.52f, 0.5f}, pale, 0.04f));
    Part(*d, head, Block("spotD", {-0.14f, 0.4f}, {0.12f, 0.1f}, mottled, 0.01f));
    Part(*d, head, Block("spotE", {0.16f, 0.06f}, {0.1f, 0.08f}, mottledDark, 0.01f));
    // The grim face: two square eyes and a drooping mouth.
    Part(*d, head, Block("eyeBack", {-0.06f, 0.32f}, {0.12f, 0.12f}, face, 0.01f));
    Part(*d, head, Block("eyeFront", {0.17f, 0.32f}, {0.12f, 0.12f}, face, 0.01f));
    Part(*d, head,
         engine::Attachment::Polygon("mouth",
                                     {{0.0f, 0.22f},
                                      {0.11f, 0.22f},
                                      {0.11f, 0.16f},
                                      {0.15f, 0.16f},
                                      {0.15f, 0.04f},
                                      {0.1f, 0.04f},
                                      {0.1f, 0.1f},
                                      {0.01f, 0.1f},
                                      {0.01f, 0.04f},
                                      {-0.04f, 0.04f},
                                      {-0.04f, 0.16f},
                                      {0.0f, 0.16f}},
                                     face));

    using figure::Move;
    using figure::Rotate;
    using figure::Stretch;
    auto& idle = d->AddClip("Idle", 1.8f);
    Rotate(idle, head, {{0, -2}, {0.9f, 3}, {1.8f, -2}});
    Stretch(idle, body, {{0, {1, 1}}, {0.9f, {1.02f, 0.99f}}, {1.8f, {1, 1}}});

    auto& walk = d->AddClip("Walk", 0.7f);
    for (int i = 0; i < 4; ++i) {
      float s = (i % 2 == 0) ? 1.0f : -1.0f;
      Rotate(walk, legs[i], {{0, 26 * s}, {0.35f, -26 * s}, {0.7f, 26 * s}});
    }
    Rotate(walk, body, {{0, -2}, {0.35f, 2}, {0.7f, -2}});
    Move(walk, hip, {{0, {0, 0}}, {0.175f, {0, 0.03f}}, {0.35f, {0, 0}}, {0.525f, {0, 0.03f}}, {0.7f, {0, 0}}});

    // Swells up and lunges with its head: a butt at 0.45 s.
    auto& attack = d->AddClip("Attack", 0.8f);
    Stretch(
        attack, body,
        {{0, {1, 1}, Ease::OutQuad}, {0.35f, {1.18f, 0.94f}, Ease::InQuad}, {0.45f, {0.95f, 1.06f}}, {0.8f, {1, 1}}});
    Rotate(attack, body, {{0, 0, Ease::OutQuad}, {0.35f, 10, Ease::InQuad}, {0.45f, -16}, {0.8f, 0}});
    Stretch(attack, head, {{0, {1, 1}}, {0.35f, {1.12f, 1.12f}}, {0.5f, {1, 1}}});
    figure::Event(attack, "SendDamage", 0.45f);

    auto& stun = d->AddClip("Stun", 0.4f);
    Rotate(stun, body, {{0, 14, Ease::OutQuad}, {0.4f, 0}});
    Move(stun, hip, {{0, {-0.1f, 0}, Ease::OutQuad}, {0.4f, {0, 0}}});

    auto& dead = d->AddClip("Dead", 0.7f);
    Rotate(dead, root, {{0, 0, Ease::InQuad}, {0.5f, 88, Ease::OutBounce}, {0.7f, 84}});
    Stretch(dead, body, {{0, {1, 1}}, {0.5f, {1, 0.9f}}});
    return d;
  }();
  return data;
}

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
  AddEnemyFigure(visual, CreeperFigure(), MakeEnemyController({}));
  auto* material = visual.AddComponent<FigureMaterial>();
  material->color = kCreeperGreen;
  material->slots = kBodySlots;
  creeper->skinnedMesh = material;
  creeper->creeperAnim = visual.AddComponent<CreeperAnim>();
}

}  // namespace

void RegisterCreeperTemplate(engine::App& app) { app.resources().Register("Enemy/Creeper", BuildCreeper); }

}  // namespace inkblade
