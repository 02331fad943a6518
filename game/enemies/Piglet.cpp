#include "game/enemies/Piglet.h"

#include "engine/core/App.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

using engine::Color;
using engine::Ease;
using figure::Block;
using figure::Part;

void Piglet::OnStart() {
  Enemy::OnStart();
  // SoundManager::instance->PlayPig() goes here, and PlayPigDie() in DeathExtras, once the sound
  // manager exists.
}

EnemyAnim* Piglet::AnimHook() const { return pigletAnim.Get(); }

void PigletAnim::OnCreate() {
  EnemyAnim::OnCreate();
  OnClipEvent("PigRoll", [this] { PigRoll(); });
  OnClipEvent("PigSlide", [this] { PigSlide(); });
  OnClipEvent("PigSlideEnd", [this] { PigSlideEnd(); });
  OnClipEvent("Idle", [this] { Idle(); });
  OnClipEvent("Run", [this] { Run(); });
}

Enemy* PigletAnim::FindKind() {
  piglet = FindKindOnParent<Piglet>();
  return piglet.Get();
}

namespace {

struct PigBones {
  int root, spin, body, head, legs[4];
};

// Round, pink and low to the ground: a barrel body, a big head with a snout, four stubs.
PigBones PigletBones(engine::SkeletonData& d) {
  const Color pink = Color::Rgb(0xf29bb0), pinkDark = Color::Rgb(0xd9778f), snout = Color::Rgb(0xf7b8c6),
              eye = Color::Rgb(0x1a1014);
  PigBones b{};
  b.root = d.AddBone("root", -1, 0, 0, 0, 0);
  b.spin = d.AddBone("spin", b.root, 0, 0.42f, 0, 0);  // the roll turns everything about the belly
  b.body = d.AddBone("body", b.spin, 0, 0, 0, 0);
  b.head = d.AddBone("head", b.body, 0.36f, 0.1f, 0, 0);
  const float legX[4] = {-0.26f, 0.2f, -0.16f, 0.3f};  // back pair first, drawn behind
  for (int i = 0; i < 4; ++i) b.legs[i] = d.AddBone("leg" + std::to_string(i), b.body, legX[i], -0.12f, 0, 0);
  for (int i = 0; i < 2; ++i)
    Part(d, b.legs[i], Block("leg" + std::to_string(i), {0, -0.14f}, {0.15f, 0.3f}, pinkDark));
  Part(d, b.body,
       engine::Attachment::RoundedBox("body", {-0.02f, 0.02f}, {0.78f, 0.52f}, 0.2f, pink)
           .Outline(figure::kLine, figure::kOutline));
  Part(d, b.body,
       engine::Attachment::Stroke("tail", {-0.4f, 0.1f}, {-0.5f, 0.2f}, 0.05f, pinkDark)
           .Outline(0.03f, figure::kOutline));
  for (int i = 2; i < 4; ++i) Part(d, b.legs[i], Block("leg" + std::to_string(i), {0, -0.14f}, {0.15f, 0.3f}, pink));
  Part(d, b.head,
       engine::Attachment::RoundedBox("head", {0.08f, 0.06f}, {0.44f, 0.42f}, 0.14f, pink)
           .Outline(figure::kLine, figure::kOutline));
  Part(d, b.head,
       engine::Attachment::Polygon("ear", {{-0.04f, 0.22f}, {0.05f, 0.37f}, {0.12f, 0.24f}}, pinkDark)
           .Outline(0.03f, figure::kOutline));
  Part(d, b.head, Block("snout", {0.3f, 0.0f}, {0.16f, 0.16f}, snout, 0.05f));
  Part(d, b.head, Block("nostrils", {0.34f, 0.0f}, {0.04f, 0.07f}, pinkDark, 0.01f));
  Part(d, b.head, Block("eye", {0.16f, 0.14f}, {0.07f, 0.08f}, eye, 0.02f));
  Part(d, b.head, Block("cheek", {0.1f, -0.06f}, {0.08f, 0.05f}, Color::Rgb(0xff7a9a), 0.02f));
  return b;
}

void BasePigletClips(engine::SkeletonData& d, const PigBones& b) {
  using figure::Move;
  using figure::Rotate;
  using figure::Stretch;
  auto& idle = d.AddClip("Idle", 1.0f);
  Stretch(idle, b.body, {{0, {1, 1}}, {0.5f, {1.04f, 0.96f}}, {1.0f, {1, 1}}});
  Rotate(idle, b.head, {{0, 0}, {0.5f, 4}, {1.0f, 0}});

  auto& walk = d.AddClip("Walk", 0.5f);
  for (int i = 0; i < 4; ++i) {
    float s = (i % 2 == 0) ? 1.0f : -1.0f;
    Rotate(walk, b.legs[i], {{0, 28 * s}, {0.25f, -28 * s}, {0.5f, 28 * s}});
  }
  Move(walk, b.spin, {{0, {0, 0}}, {0.125f, {0, 0.05f}}, {0.25f, {0, 0}}, {0.375f, {0, 0.05f}}, {0.5f, {0, 0}}});
  Rotate(walk, b.head, {{0, -3}, {0.25f, 3}, {0.5f, -3}});

  auto& stun = d.AddClip("Stun", 0.4f);
  Move(stun, b.spin, {{0, {-0.12f, 0.1f}, Ease::OutQuad}, {0.4f, {0, 0}}});
  Rotate(stun, b.body, {{0, 18, Ease::OutQuad}, {0.4f, 0}});
  Stretch(stun, b.body, {{0, {0.85f, 1.15f}}, {0.4f, {1, 1}}});

  // Knocked onto its back, legs in the air.
  auto& dead = d.AddClip("Dead", 0.6f);
  Rotate(dead, b.spin, {{0, 0, Ease::OutQuad}, {0.45f, 180}, {0.6f, 175}});
  Move(dead, b.spin, {{0, {0, 0}, Ease::OutQuad}, {0.25f, {-0.1f, 0.35f}, Ease::InQuad}, {0.5f, {-0.15f, 0}}});
  for (int i = 0; i < 4; ++i) Rotate(dead, b.legs[i], {{0.3f, 0}, {0.45f, 18}, {0.6f, -12}});
}

// Crouches back, then curls into a ball and rolls through the hero: the hit is mid-roll.
std::shared_ptr<const engine::SkeletonData> RollingPiglet() {
  static std::shared_ptr<const engine::SkeletonData> data = [] {
    auto d = std::make_shared<engine::SkeletonData>();
    PigBones b = PigletBones(*d);
    BasePigletClips(*d, b);
    using figure::Move;
    using figure::Rotate;
    auto& attack = d->AddClip("Attack", 0.35f);
    Move(attack, b.spin, {{0, {0, 0}, Ease::OutQuad}, {0.3f, {-0.18f, -0.06f}}});
    Rotate(attack, b.body, {{0, 0, Ease::OutQuad}, {0.3f, 12}});
    figure::Event(attack, "PigRoll", 0.3f);

    auto& roll = d->AddClip("Pigroll", 0.6f);
    Rotate(roll, b.spin, {{0, 0, Ease::Linear}, {0.25f, -180, Ease::Linear}, {0.5f, -360}, {0.6f, -360}});
    // Curled up, the ball is a little taller than the pig's belly: lift it clear of the floor.
    Move(roll, b.spin,
         {{0, {-0.18f, -0.06f}, Ease::OutQuad},
          {0.1f, {0.1f, 0.1f}},
          {0.25f, {0.7f, 0.12f}, Ease::InOutSine},
          {0.45f, {0.15f, 0.06f}},
          {0.6f, {0, 0}}});
    for (int i = 0; i < 4; ++i) Rotate(roll, b.legs[i], {{0, 0}, {0.08f, 70}, {0.45f, 70}, {0.6f, 0}});
    Rotate(roll, b.head, {{0, 0}, {0.08f, -35}, {0.45f, -35}, {0.6f, 0}});
    figure::Event(roll, "SendDamage", 0.22f);
    return d;
  }();
  return data;
}

// Crouches, then throws itself nose-first along the ground and scrambles back up.
std::shared_ptr<const engine::SkeletonData> SlidingPiglet() {
  static std::shared_ptr<const engine::SkeletonData> data = [] {
    auto d = std::make_shared<engine::SkeletonData>();
    PigBones b = PigletBones(*d);
    BasePigletClips(*d, b);
    using figure::Move;
    using figure::Rotate;
    auto& attack = d->AddClip("Attack", 0.35f);
    Move(attack, b.spin, {{0, {0, 0}, Ease::OutQuad}, {0.3f, {-0.15f, -0.08f}}});
    Rotate(attack, b.body, {{0, 0, Ease::OutQuad}, {0.3f, 10}});
    figure::Event(attack, "PigSlide", 0.3f);

    auto& slide = d->AddClip("PigSlide", 0.5f);
    Move(slide, b.spin, {{0, {-0.15f, -0.08f}, Ease::OutCubic}, {0.2f, {0.8f, -0.12f}}, {0.45f, {0.9f, -0.14f}}});
    Rotate(slide, b.body, {{0, 10, Ease::OutQuad}, {0.12f, -12}, {0.45f, -10}});
    for (int i = 0; i < 4; ++i)
      Rotate(slide, b.legs[i], {{0, 0}, {0.1f, i < 2 ? 60.0f : -60.0f}, {0.5f, i < 2 ? 60.0f : -60.0f}});
    figure::Event(slide, "SendDamage", 0.16f);
    figure::Event(slide, "PigSlideEnd", 0.45f);

    auto& end = d->AddClip("PigSlideEnd", 0.4f);
    Move(end, b.spin, {{0, {0.9f, -0.14f}, Ease::InOutSine}, {0.4f, {0, 0}}});
    Rotate(end, b.body, {{0, -10}, {0.4f, 0}});
    for (int i = 0; i < 4; ++i) Rotate(end, b.legs[i], {{0, i < 2 ? 60.0f : -60.0f}, {0.3f, 0}});
    return d;
  }();
  return data;
}

void BuildPiglet(engine::GameObject& root, bool slides) {
  auto* piglet = root.AddComponent<Piglet>();
  piglet->enemyType = EnemyType::Melee;
  EnemyShape shape;
  shape.body = {0.8f, 0.75f};
  shape.sensor = {1.3f, 1.0f};
  shape.sensorReach = 0.45f;
  shape.barWidth = 0.7f;
  shape.barGap = 0.3f;
  engine::GameObject& visual = BuildEnemyLayout(root, *piglet, shape);
  if (slides)
    AddEnemyFigure(visual, SlidingPiglet(), MakeEnemyController({"PigSlide", "PigSlideEnd"}));
  else
    AddEnemyFigure(visual, RollingPiglet(), MakeEnemyController({"Pigroll"}));
  piglet->pigletAnim = visual.AddComponent<PigletAnim>();
}

}  // namespace

void RegisterPigletTemplates(engine::App& app) {
  app.resources().Register("Enemy/Piglet", [](engine::GameObject& root) { BuildPiglet(root, false); });
  app.resources().Register("Enemy/PigletSlide", [](engine::GameObject& root) { BuildPiglet(root, true); });
}

}  // namespace inkblade
