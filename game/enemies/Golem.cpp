#include "game/enemies/Golem.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/render/Shapes.h"
#include "game/core/EventDispatcher.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

using engine::Color;
using engine::Ease;
using figure::Block;
using figure::Part;

void Golem::OnStart() {
  Enemy::OnStart();
  // SoundManager::instance->PlayZombie() goes here, and PlayZombieDie() in DeathExtras, once the sound
  // manager exists.
}

EnemyAnim* Golem::AnimHook() const { return golemAnim.Get(); }

void GolemAnim::OnCreate() {
  EnemyAnim::OnCreate();
  OnClipEvent("ActiveWarning", [this] { ActiveWarning(); });
  OnClipEvent("DisableWarning", [this] { DisableWarning(); });
}

void GolemAnim::ActiveWarning() {
  if (golem && golem->warningArea) golem->warningArea->SetActive(true);
}

void GolemAnim::DisableWarning() {
  if (!golem) return;
  if (golem->warningArea) golem->warningArea->SetActive(false);
  EventDispatcherExtension::PostEvent<EventID::ShakeCameraLow>(*this);
}

Enemy* GolemAnim::FindKind() {
  golem = FindKindOnParent<Golem>();
  return golem.Get();
}

namespace {

// Broad and heavy: a boulder chest, a small head sunk between the shoulders, long arms ending
// in huge fists, short thick legs, moss on the stone and ember eyes.
std::shared_ptr<const engine::SkeletonData> GolemFigure() {
  static std::shared_ptr<const engine::SkeletonData> data = [] {
    auto d = std::make_shared<engine::SkeletonData>();
    const Color stone = Color::Rgb(0x9a9a94), stoneDark = Color::Rgb(0x74746f), stoneLight = Color::Rgb(0xb8b7ae),
                moss = Color::Rgb(0x5e8a3a), ember = Color::Rgb(0xffb23a);
    int root = d->AddBone("root", -1, 0, 0, 0, 0);
    int hip = d->AddBone("hip", root, 0, 0.8f, 0, 0);
    int torso = d->AddBone("torso", hip, 0, 0, 0, 0);
    int head = d->AddBone("head", torso, 0.12f, 1.2f, 0, 0);
    int backArm = d->AddBone("backArm", torso, -0.25f, 1.1f, 0, 0);
    int frontArm = d->AddBone("frontArm", torso, 0.32f, 1.08f, 0, 0);
    int backLeg = d->AddBone("backLeg", hip, -0.25f, 0.05f, 0, 0);
    int frontLeg = d->AddBone("frontLeg", hip, 0.25f, 0.05f, 0, 0);

    Part(*d, backArm, Block("backArm", {0, -0.45f}, {0.32f, 0.9f}, stoneDark, 0.08f));
    Part(*d, backArm, Block("backFist", {0, -0.98f}, {0.46f, 0.42f}, stoneDark, 0.1f));
    Part(*d, backLeg, Block("backLeg", {0, -0.4f}, {0.42f, 0.82f}, stoneDark, 0.06f));
    Part(*d, torso, Block("torso", {0, 0.65f}, {1.25f, 1.2f}, stone, 0.14f));
    Part(*d, torso, Block("chestStone", {0.18f, 0.78f}, {0.5f, 0.4f}, stoneLight, 0.06f));
    Part(*d, torso, Block("crack", {-0.2f, 0.45f}, {0.06f, 0.34f}, stoneDark, 0.02f, 18));
    Part(*d, torso, Block("moss", {-0.25f, 1.18f}, {0.62f, 0.16f}, moss, 0.06f));
    Part(*d, frontLeg, Block("frontLeg", {0, -0.4f}, {0.42f, 0.82f}, stone, 0.06f));
    Part(*d, head, Block("head", {0.06f, 0.18f}, {0.56f, 0.46f}, stone, 0.08f));
    Part(*d, head, Block("brow", {0.1f, 0.3f}, {0.56f, 0.1f}, stoneDark, 0.03f));
    Part(*d, head, Block("eyeBack", {0.06f, 0.18f}, {0.1f, 0.08f}, ember, 0.02f));
    Part(*d, head, Block("eyeFront", {0.26f, 0.18f}, {0.1f, 0.08f}, ember, 0.02f));
    Part(*d, head, Block("vine", {-0.14f, 0.06f}, {0.08f, 0.3f}, moss, 0.03f));
    Part(*d, frontArm, Block("frontArm", {0, -0.45f}, {0.34f, 0.9f}, stone, 0.08f), true);
    Part(*d, frontArm, Block("frontFist", {0, -0.98f}, {0.5f, 0.44f}, stoneLight, 0.1f), true);

    using figure::Move;
    using figure::Rotate;
    auto& idle = d->AddClip("Idle", 2.0f);
    Move(idle, torso, {{0, {0, 0}}, {1.0f, {0, -0.04f}}, {2.0f, {0, 0}}});
    Rotate(idle, frontArm, {{0, 3}, {1.0f, -2}, {2.0f, 3}});
    Rotate(idle, backArm, {{0, -2}, {1.0f, 3}, {2.0f, -2}});

    auto& walk = d->AddClip("Walk", 1.4f);
    Rotate(walk, frontLeg, {{0, 18}, {0.7f, -18}, {1.4f, 18}});
    Rotate(walk, backLeg, {{0, -18}, {0.7f, 18}, {1.4f, -18}});
    Rotate(walk, frontArm, {{0, -14}, {0.7f, 14}, {1.4f, -14}});
    Rotate(walk, backArm, {{0, 14}, {0.7f, -14}, {1.4f, 14}});
    Move(walk, hip, {{0, {0, 0}}, {0.35f, {0, -0.07f}}, {0.7f, {0, 0}}, {1.05f, {0, -0.07f}}, {1.4f, {0, 0}}});
    Rotate(walk, torso, {{0, -3}, {0.7f, 3}, {1.4f, -3}});

    // Both fists rise high (the warning shows the ground they will hit), then come down at 0.7 s.
    auto& attack = d->AddClip("Attack", 1.3f);
    Rotate(attack, frontArm, {{0, 0, Ease::OutQuad}, {0.55f, 165, Ease::InCubic}, {0.7f, 70}, {0.95f, 70}, {1.3f, 0}});
    Rotate(attack, backArm, {{0, 0, Ease::OutQuad}, {0.55f, 160, Ease::InCubic}, {0.72f, 75}, {0.95f, 75}, {1.3f, 0}});
    Rotate(attack, torso, {{0, 0, Ease::OutQuad}, {0.55f, 10, Ease::InCubic}, {0.7f, -16}, {0.95f, -16}, {1.3f, 0}});
    Move(attack, hip,
         {{0, {0, 0}},
          {0.55f, {-0.05f, 0.05f}, Ease::InCubic},
          {0.7f, {0.08f, -0.12f}},
          {1.0f, {0.08f, -0.12f}},
          {1.3f, {0, 0}}});
    figure::Event(attack, "ActiveWarning", 0.05f);
    figure::Event(attack, "SendDamage", 0.7f);
    figure::Event(attack, "DisableWarning", 0.72f);

    auto& stun = d->AddClip("Stun", 0.5f);
    Rotate(stun, torso, {{0, 8, Ease::OutQuad}, {0.5f, 0}});
    Rotate(stun, head, {{0, 12, Ease::OutQuad}, {0.5f, 0}});

    // Crumbles: sinks to its knees and tips forward.
    auto& dead = d->AddClip("Dead", 0.9f);
    Move(dead, hip, {{0, {0, 0}, Ease::InQuad}, {0.5f, {0, -0.5f}}, {0.9f, {0.1f, -0.55f}}});
    Rotate(dead, torso, {{0, 0}, {0.4f, 0, Ease::InQuad}, {0.9f, -70}});
    Rotate(dead, frontLeg, {{0, 0}, {0.5f, 70}});
    Rotate(dead, backLeg, {{0, 0}, {0.5f, 60}});
    Rotate(dead, frontArm, {{0, 0}, {0.6f, -20}});
    return d;
  }();
  return data;
}

engine::GameObject* WarningMarker(engine::GameObject& root, float front) {
  engine::App& app = root.app();
  auto* area = app.CreateObject("WarningArea", &root.transform());
  area->transform().SetLocalPosition({front + 0.75f, 0.04f, 0});
  auto* glow = area->AddComponent<engine::RectRenderer>();
  glow->size = {1.9f, 0.16f};
  glow->cornerRadius = 0.08f;
  glow->fillColor = Color::Rgb(0xff3b2f, 0.55f);
  glow->outlineWidth = 0.04f;
  glow->outlineColor = Color::Rgb(0xffe0a0, 0.9f);
  glow->sortingLayer = engine::kLayerEffects;
  for (int i = -1; i <= 1; ++i) {
    auto* chevron = app.CreateObject("Chevron", &area->transform());
    chevron->transform().SetLocalPosition({static_cast<float>(i) * 0.55f, 0.22f, 0});
    auto* mark = chevron->AddComponent<engine::PolygonRenderer>();
    mark->points = {{-0.14f, 0.12f}, {0, -0.06f}, {0.14f, 0.12f}, {0, 0.02f}};
    mark->fillColor = Color::Rgb(0xff5a3a, 0.9f);
    mark->sortingLayer = engine::kLayerEffects;
  }
  area->SetActive(false);
  return area;
}

void BuildGolem(engine::GameObject& root) {
  auto* golem = root.AddComponent<Golem>();
  golem->enemyType = EnemyType::Melee;
  EnemyShape shape;
  shape.body = {1.2f, 2.5f};
  shape.sensor = {1.6f, 1.6f};
  shape.sensorReach = 0.6f;
  shape.obstacleLook = 0.6f;
  shape.barWidth = 1.3f;
  shape.barGap = 0.35f;
  engine::GameObject& visual = BuildEnemyLayout(root, *golem, shape);
  golem->warningArea = WarningMarker(root, shape.body.x / 2);
  AddEnemyFigure(visual, GolemFigure(), MakeEnemyController({}));
  golem->golemAnim = visual.AddComponent<GolemAnim>();
}

}  // namespace

void RegisterGolemTemplate(engine::App& app) { app.resources().Register("Enemy/Golem", BuildGolem); }

}  // namespace inkblade
