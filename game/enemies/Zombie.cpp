#include "game/enemies/Zombie.h"

#include "engine/core/App.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

using engine::Color;
using engine::Ease;
using figure::Block;
using figure::Part;

void Zombie::OnStart() {
  Enemy::OnStart();
  // SoundManager::instance->PlayZombie() goes here, and PlayZombieDie() in DeathExtras, once the sound
  // manager exists.
}

EnemyAnim* Zombie::AnimHook() const { return zombieAnim.Get(); }

Enemy* ZombieAnim::FindKind() {
  zombie = FindKindOnParent<Zombie>();
  return zombie.Get();
}

namespace {

// A shambling figure in a torn shirt, arms held out in front.
std::shared_ptr<const engine::SkeletonData> ZombieFigure() {
  static std::shared_ptr<const engine::SkeletonData> data = [] {
    auto d = std::make_shared<engine::SkeletonData>();
    const Color skin = Color::Rgb(0x6fae4f), skinDark = Color::Rgb(0x4d8a3a), shirt = Color::Rgb(0x2f8f9a),
                shirtDark = Color::Rgb(0x226b74), pants = Color::Rgb(0x3b3f8f), pantsDark = Color::Rgb(0x2b2e6b),
                eye = Color::Rgb(0x101010);
    int root = d->AddBone("root", -1, 0, 0, 0, 0);
    int hip = d->AddBone("hip", root, 0, 0.86f, 0, 0);
    int torso = d->AddBone("torso", hip, 0, 0, 0, 0);
    int head = d->AddBone("head", torso, 0.02f, 0.7f, 0, 0);
    int backArm = d->AddBone("backArm", torso, -0.06f, 0.6f, 0, 0);
    int frontArm = d->AddBone("frontArm", torso, 0.08f, 0.58f, 0, 0);
    int backLeg = d->AddBone("backLeg", hip, -0.1f, 0, 0, 0);
    int frontLeg = d->AddBone("frontLeg", hip, 0.1f, 0, 0, 0);

    Part(*d, backArm, Block("backArm", {0.27f, 0}, {0.56f, 0.17f}, skinDark, 0.04f));
    Part(*d, backLeg, Block("backLeg", {0, -0.42f}, {0.21f, 0.86f}, pantsDark));
    Part(*d, torso, Block("torso", {0, 0.34f}, {0.5f, 0.72f}, shirt, 0.05f));
    Part(*d, torso,
         engine::Attachment::Polygon("tear",
                                     {{-0.25f, 0.02f},
                                      {-0.1f, 0.14f},
                                      {0.0f, 0.03f},
                                      {0.12f, 0.16f},
                                      {0.25f, 0.02f},
                                      {0.25f, -0.02f},
                                      {-0.25f, -0.02f}},
                                     skin));
    Part(*d, torso, Block("patch", {-0.1f, 0.45f}, {0.14f, 0.14f}, shirtDark, 0.02f));
    Part(*d, frontLeg, Block("frontLeg", {0, -0.42f}, {0.21f, 0.86f}, pants));
    Part(*d, head, Block("head", {0.04f, 0.22f}, {0.46f, 0.46f}, skin, 0.05f));
    Part(*d, head, Block("hair", {0.02f, 0.42f}, {0.48f, 0.09f}, skinDark, 0.03f));
    Part(*d, head, Block("eyeBack", {0.07f, 0.25f}, {0.08f, 0.09f}, eye, 0.01f));
    Part(*d, head, Block("eyeFront", {0.21f, 0.25f}, {0.08f, 0.09f}, eye, 0.01f));
    Part(*d, head, Block("mouth", {0.15f, 0.09f}, {0.16f, 0.05f}, Color::Rgb(0x2a3a1e), 0.01f));
    Part(*d, frontArm, Block("frontArm", {0.27f, 0}, {0.56f, 0.17f}, skin, 0.04f), true);

    using figure::Rotate;
    using figure::Move;
    auto& idle = d->AddClip("Idle", 1.6f);
    Rotate(idle, torso, {{0, 0}, {0.8f, -3}, {1.6f, 0}});
    Rotate(idle, head, {{0, 0}, {0.8f, 5}, {1.6f, 0}});
    Rotate(idle, frontArm, {{0, -4}, {0.8f, 3}, {1.6f, -4}});
    Rotate(idle, backArm, {{0, 2}, {0.8f, -4}, {1.6f, 2}});

    auto& walk = d->AddClip("Walk", 1.0f);
    Rotate(walk, frontLeg, {{0, 24}, {0.5f, -24}, {1.0f, 24}});
    Rotate(walk, backLeg, {{0, -24}, {0.5f, 24}, {1.0f, -24}});
    Move(walk, hip, {{0, {0, 0}}, {0.25f, {0, 0.05f}}, {0.5f, {0, 0}}, {0.75f, {0, 0.05f}}, {1.0f, {0, 0}}});
    Rotate(walk, frontArm, {{0, -8}, {0.5f, 4}, {1.0f, -8}});
    Rotate(walk, backArm, {{0, 4}, {0.5f, -8}, {1.0f, 4}});
    Rotate(walk, torso, {{0, -5}, {0.5f, -2}, {1.0f, -5}});
    Rotate(walk, head, {{0, 4}, {0.5f, -4}, {1.0f, 4}});

    // Arms rise over the head, then club down; the blow lands at 0.42 s.
    auto& attack = d->AddClip("Attack", 0.85f);
    Rotate(attack, frontArm, {{0, 0, Ease::OutQuad}, {0.3f, 75, Ease::InQuad}, {0.42f, -30}, {0.6f, -30}, {0.85f, 0}});
    Rotate(attack, backArm, {{0, 0, Ease::OutQuad}, {0.32f, 70, Ease::InQuad}, {0.44f, -25}, {0.6f, -25}, {0.85f, 0}});
    Rotate(attack, torso, {{0, 0, Ease::OutQuad}, {0.3f, 10, Ease::InQuad}, {0.42f, -14}, {0.62f, -14}, {0.85f, 0}});
    Rotate(attack, head, {{0, 0}, {0.3f, 8}, {0.42f, -8}, {0.85f, 0}});
    figure::Event(attack, "SendDamage", 0.42f);

    auto& stun = d->AddClip("Stun", 0.45f);
    Rotate(stun, torso, {{0, 14, Ease::OutQuad}, {0.45f, 0}});
    Rotate(stun, head, {{0, 18, Ease::OutQuad}, {0.45f, 0}});
    Rotate(stun, frontArm, {{0, 30, Ease::OutQuad}, {0.45f, 0}});
    Rotate(stun, backArm, {{0, 25, Ease::OutQuad}, {0.45f, 0}});
    Move(stun, root, {{0, {-0.08f, 0}, Ease::OutQuad}, {0.45f, {0, 0}}});

    auto& dead = d->AddClip("Dead", 0.7f);
    Rotate(dead, root, {{0, 0, Ease::InQuad}, {0.55f, 84, Ease::OutBounce}, {0.7f, 80}});
    Rotate(dead, frontArm, {{0, 0}, {0.5f, 60}});
    Rotate(dead, backArm, {{0, 0}, {0.5f, 50}});
    Rotate(dead, head, {{0, 0}, {0.5f, 20}});
    return d;
  }();
  return data;
}

void BuildZombie(engine::GameObject& root) {
  auto* zombie = root.AddComponent<Zombie>();
  zombie->enemyType = EnemyType::Melee;
  EnemyShape shape;
  shape.body = {0.7f, 1.8f};
  engine::GameObject& visual = BuildEnemyLayout(root, *zombie, shape);
  AddEnemyFigure(visual, ZombieFigure(), MakeEnemyController({}));
  zombie->zombieAnim = visual.AddComponent<ZombieAnim>();
}

}  // namespace

void RegisterZombieTemplate(engine::App& app) { app.resources().Register("Enemy/Zombie", BuildZombie); }

}  // namespace inkblade
