/*
 * Draws and assembles a tall enemy that strikes with a beam from its eyes. The skeleton and its
 * clips are built in code, and the attack is carried by named events inside them: LazerStart in
 * the wind-up, then SendDamage and LazerEnd in the laser clip. OnCreate ties the first and last of
 * these to the hook's methods, so the names there and in the clips must stay the same. The
 * wind-up, laser and closing clips share their joining poses, so a change to one angle has to be
 * made in its neighbours too.
 */
#include "game/enemies/Enderman.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

using engine::Color;
using engine::Ease;
using figure::Block;
using figure::Part;

EnemyAnim* Enderman::AnimHook() const { return endermanAnim.Get(); }

void Enderman::DeathExtras() {
  // The dust is a looping system and would not end by itself.
  if (parDust) parDust->Stop();
}

void EndermanAnim::OnCreate() {
  // Runs first so that the base has set itself up before the two laser events are added.
  EnemyAnim::OnCreate();
  OnClipEvent("LazerStart", [this] { LazerStart(); });
  OnClipEvent("LazerEnd", [this] { LazerEnd(); });
}

Enemy* EndermanAnim::FindKind() {
  enderman = FindKindOnParent<Enderman>();
  return enderman.Get();
}

namespace {

const Color kBody = Color::Rgb(0x1c1a22), kBodyBack = Color::Rgb(0x121016), kEye = Color::Rgb(0xd36bff),
            kBeam = Color::Rgb(0xe7a6ff, 0.9f);

// Very long thin limbs and a small boxy head with glowing purple eyes; the beam is a slot that
// only the laser clips fill.
std::shared_ptr<const engine::SkeletonData> EndermanFigure() {
  // Built on the first call and then shared by every enderman, hence const: a change to it would
  // show on all of them.
  static std::shared_ptr<const engine::SkeletonData> data = [] {
    auto d = std::make_shared<engine::SkeletonData>();
    int root = d->AddBone("root", -1, 0, 0, 0, 0);
    // The hip's height is the leg's length: a leg block centred at -0.72 and 1.46 tall ends at
    // -1.45, which puts the feet at 0. Change one and the other must follow.
    int hip = d->AddBone("hip", root, 0, 1.45f, 0, 0);
    // Torso and legs both hang from the hip, so leaning the torso carries the head and arms along
    // but leaves the legs planted.
    int torso = d->AddBone("torso", hip, 0, 0, 0, 0);
    int head = d->AddBone("head", torso, 0.02f, 0.82f, 0, 0);
    int backArm = d->AddBone("backArm", torso, -0.08f, 0.74f, 0, 0);
    int frontArm = d->AddBone("frontArm", torso, 0.1f, 0.72f, 0, 0);
    int backLeg = d->AddBone("backLeg", hip, -0.07f, 0, 0, 0);
    int frontLeg = d->AddBone("frontLeg", hip, 0.07f, 0, 0, 0);

    // Parts are added from the far side to the near side, far limbs first and the near arm last;
    // keep that order when adding one.
    Part(*d, backArm, Block("backArm", {0, -0.62f}, {0.11f, 1.28f}, kBodyBack, 0.03f));
    Part(*d, backLeg, Block("backLeg", {0, -0.72f}, {0.12f, 1.46f}, kBodyBack, 0.03f));
    Part(*d, torso, Block("torso", {0, 0.42f}, {0.36f, 0.86f}, kBody, 0.04f));
    Part(*d, frontLeg, Block("frontLeg", {0, -0.72f}, {0.12f, 1.46f}, kBody, 0.03f));
    Part(*d, head, Block("head", {0.03f, 0.2f}, {0.42f, 0.4f}, kBody, 0.04f));
    Part(*d, head, Block("eyeBack", {-0.02f, 0.2f}, {0.13f, 0.05f}, kEye, 0.01f));
    Part(*d, head, Block("eyeFront", {0.16f, 0.2f}, {0.13f, 0.05f}, kEye, 0.01f));
    Part(*d, head, Block("pupils", {0.16f, 0.2f}, {0.04f, 0.05f}, Color::Rgb(0xf6ddff), 0.01f));
    // Hung on the head so the beam tilts with it. The stroke starts at x 0.24, the front edge of
    // the head block (0.03 plus half of 0.42), at the eyes' height of 0.2.
    int beam = d->AddSlot("beam", head, "");
    d->Attach(d->DefaultSkin(), beam,
              engine::Attachment::Stroke("beam", {0.24f, 0.2f}, {1.9f, 0.2f}, 0.1f, kBeam, 0.2f)
                  .Outline(0.03f, kEye)
                  .OwnOutline());
    Part(*d, frontArm, Block("frontArm", {0, -0.62f}, {0.11f, 1.28f}, kBody, 0.03f), true);

    using figure::Move;
    using figure::Rotate;
    // First and last keys are equal here and in Walk, so the clips can repeat without a jump.
    auto& idle = d->AddClip("Idle", 2.2f);
    Rotate(idle, head, {{0, -3}, {1.1f, 4}, {2.2f, -3}});
    Rotate(idle, frontArm, {{0, 2}, {1.1f, -3}, {2.2f, 2}});
    Rotate(idle, backArm, {{0, -3}, {1.1f, 2}, {2.2f, -3}});

    auto& walk = d->AddClip("Walk", 1.2f);
    // Legs swing in opposite phase, and each arm swings against the leg on its own side.
    Rotate(walk, frontLeg, {{0, 16}, {0.6f, -16}, {1.2f, 16}});
    Rotate(walk, backLeg, {{0, -16}, {0.6f, 16}, {1.2f, -16}});
    Rotate(walk, frontArm, {{0, -10}, {0.6f, 10}, {1.2f, -10}});
    Rotate(walk, backArm, {{0, 10}, {0.6f, -10}, {1.2f, 10}});
    // The body rises twice a cycle, at 0.3 and 0.9 s, when the legs pass each other, and sinks at
    // 0 and 0.6 s, when they are furthest apart.
    Move(walk, hip, {{0, {0, 0}}, {0.3f, {0, 0.04f}}, {0.6f, {0, 0}}, {0.9f, {0, 0.04f}}, {1.2f, {0, 0}}});

    // Hunches toward the hero, the eyes flare, then the beam.
    auto& attack = d->AddClip("Attack", 0.45f);
    // The lean is complete at 0.4 s, the moment LazerStart fires; the clip runs 0.05 s longer so
    // the event lies inside it.
    Rotate(attack, torso, {{0, 0, Ease::OutQuad}, {0.4f, -14}});
    Rotate(attack, head, {{0, 0, Ease::OutQuad}, {0.4f, -6}});
    Rotate(attack, frontArm, {{0, 0, Ease::OutQuad}, {0.4f, 25}});
    Rotate(attack, backArm, {{0, 0, Ease::OutQuad}, {0.4f, 30}});
    figure::Event(attack, "LazerStart", 0.4f);

    auto& laser = d->AddClip("EndermanLaser", 0.6f);
    // Equal keys hold the wind-up's last pose, torso -14 and arms 25 and 30, through the whole
    // beam.
    Rotate(laser, torso, {{0, -14}, {0.6f, -14}});
    Rotate(laser, head, {{0, -6}, {0.3f, -9}, {0.6f, -6}});
    Rotate(laser, frontArm, {{0, 25}, {0.6f, 25}});
    Rotate(laser, backArm, {{0, 30}, {0.6f, 30}});
    laser.Slot(beam).attachment = {{0, "beam"}};
    figure::Stretch(laser, head, {{0, {1, 1}}, {0.1f, {1.05f, 1.05f}}, {0.6f, {1, 1}}});
    // The beam is up from time 0, so it is seen for 0.15 s before it hurts.
    figure::Event(laser, "SendDamage", 0.15f);
    figure::Event(laser, "LazerEnd", 0.55f);

    auto& end = d->AddClip("EndermanLaserEnd", 0.35f);
    // Starts from the laser's held angles and brings them back to 0.
    Rotate(end, torso, {{0, -14}, {0.35f, 0}});
    Rotate(end, head, {{0, -6}, {0.35f, 0}});
    Rotate(end, frontArm, {{0, 25}, {0.35f, 0}});
    Rotate(end, backArm, {{0, 30}, {0.35f, 0}});
    end.Slot(beam).attachment = {{0, ""}};

    auto& stun = d->AddClip("Stun", 0.4f);
    // Begins already thrown back, at +10 against the attack's -14 lean, and settles upright, so
    // the jolt shows at once.
    Rotate(stun, torso, {{0, 10, Ease::OutQuad}, {0.4f, 0}});
    Rotate(stun, head, {{0, 14, Ease::OutQuad}, {0.4f, 0}});
    stun.Slot(beam).attachment = {{0, ""}};

    // Folds at the knees and collapses backwards.
    auto& dead = d->AddClip("Dead", 0.8f);
    // The hip drops 1.25 of its 1.45, ending 0.2 above the ground, while the torso turns the
    // opposite way to its attack lean.
    Move(dead, hip, {{0, {0, 0}, Ease::InQuad}, {0.6f, {-0.2f, -1.25f}}});
    Rotate(dead, torso, {{0, 0, Ease::InQuad}, {0.7f, 75}});
    Rotate(dead, frontLeg, {{0, 0}, {0.6f, 80}});
    Rotate(dead, backLeg, {{0, 0}, {0.6f, 70}});
    dead.Slot(beam).attachment = {{0, ""}};
    return d;
  }();
  return data;
}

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
  // Placed at a height of 1.35, this box spans 0.05 to 2.65, nearly the whole body.
  s.boxSize = {0.6f, 2.6f};
  s.direction = 90;
  s.gravity = {0, 0.25f};
  // Motes already released stay where they are in the world and trail behind it as it walks.
  s.space = engine::SimulationSpace::World;
  s.look = engine::ParticleLook::Square;
  s.angularVelocity = {-90, 90};
  s.colorOverLifetime = {{0, Color(1, 1, 1, 0)}, {0.2f, Color::White()}, {1, Color(1, 1, 1, 0)}};
  s.sizeEnd = 0.3f;
  // At 7 a second living at most 1.6 s, about 11 are alive at once, well under the cap.
  s.maxParticles = 24;
  return s;
}

void BuildEnderman(engine::GameObject& root) {
  auto* enderman = root.AddComponent<Enderman>();
  enderman->enemyType = EnemyType::Melee;
  EnemyShape shape;
  // The figure's head tops out at 2.67: hip 1.45, neck 0.82, then 0.4 of head.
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
  // The two extra names must match the clips added in EndermanFigure.
  AddEnemyFigure(visual, EndermanFigure(), MakeEnemyController({"EndermanLaser", "EndermanLaserEnd"}));
  enderman->endermanAnim = visual.AddComponent<EndermanAnim>();
}

}  // namespace

void RegisterEndermanTemplate(engine::App& app) { app.resources().Register("Enemy/Enderman", BuildEnderman); }

}  // namespace inkblade
