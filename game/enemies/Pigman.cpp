/*
 * Builds the pigman, a sword fighter whose figure and clips are made here in code. Its damage is
 * timed by the animation: the Attack clip carries two SendDamage events, and
 * PigmanAnim::SendDamage hands each hit to Pigman::SendDame, which checks the pigman's state
 * before posting it. The swing routine is therefore told not to post damage of its own. The
 * skeleton data is made once and shared by all pigmen.
 */
#include "game/enemies/Pigman.h"

#include <any>

#include "engine/core/App.h"
#include "game/core/EventDispatcher.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

using engine::Color;
using engine::Ease;
using figure::Block;
using figure::Part;

EnemyAnim* Pigman::AnimHook() const { return pigmanAnim.Get(); }

// Turning postsDamage on here would add the routine's damage to what the clip's two cuts already
// post.
engine::Routine Pigman::AttackRoutine() { return MeleeSwing(this, pigmanAnim, {.postsDamage = false}); }

// Checked anew at each cut, so a pigman killed between the two lands just the first. When both
// pass, a swing posts atk twice: an atk of 10 adds up to 20.
void Pigman::SendDame() {
  if (!isdie && isReadyAttack) EventDispatcherExtension::PostEvent<EventID::DameToPlayer>(*this, atk);
}

void PigmanAnim::SendDamage() {
  EnemyAnim::SendDamage();
  if (pigman) pigman->SendDame();
}

// Also fills in pigman, without which SendDamage posts no hit from here.
Enemy* PigmanAnim::FindKind() {
  pigman = FindKindOnParent<Pigman>();
  return pigman.Get();
}

namespace {

// A stocky pig soldier: tan-pink skin, a leather jerkin and belt, tusks, and a golden sword in
// the front hand.
std::shared_ptr<const engine::SkeletonData> PigmanFigure() {
  // Made on the first call and kept for the life of the program. Every pigman gets the same const
  // data, so nothing that belongs to a single enemy may be stored in it.
  static std::shared_ptr<const engine::SkeletonData> data = [] {
    auto d = std::make_shared<engine::SkeletonData>();
    const Color skin = Color::Rgb(0xe8a58c), skinDark = Color::Rgb(0xc98670), leather = Color::Rgb(0x7a4a2a),
                leatherDark = Color::Rgb(0x5a361f), belt = Color::Rgb(0x3a2616), blade = Color::Rgb(0xf5d76e),
                hilt = Color::Rgb(0x6b3d1a), eye = Color::Rgb(0x201010);
    // A bone names its parent by index, so parents are added first. Offsets are relative to the
    // parent: the head sits at 0.82 + 0.68 = 1.5 above the root.
    int root = d->AddBone("root", -1, 0, 0, 0, 0);
    int hip = d->AddBone("hip", root, 0, 0.82f, 0, 0);
    int torso = d->AddBone("torso", hip, 0, 0, 0, 0);
    int head = d->AddBone("head", torso, 0.03f, 0.68f, 0, 0);
    int backArm = d->AddBone("backArm", torso, -0.12f, 0.6f, 0, 0);
    int frontArm = d->AddBone("frontArm", torso, 0.12f, 0.58f, 0, 0);
    int sword = d->AddBone("sword", frontArm, 0, -0.5f, 0, 0);
    int backLeg = d->AddBone("backLeg", hip, -0.12f, 0, 0, 0);
    int frontLeg = d->AddBone("frontLeg", hip, 0.12f, 0, 0, 0);

    // Parts go in from back to front: far arm and leg, torso, near leg, head, then the sword and
    // the front arm, whose fist closes over the grip.
    Part(*d, backArm, Block("backArm", {0, -0.26f}, {0.17f, 0.56f}, skinDark, 0.04f));
    Part(*d, backLeg, Block("backLeg", {0, -0.4f}, {0.22f, 0.82f}, leatherDark));
    Part(*d, torso, Block("torso", {0, 0.34f}, {0.6f, 0.7f}, leather, 0.06f));
    Part(*d, torso, Block("belly", {0.08f, 0.3f}, {0.34f, 0.42f}, skin, 0.08f));
    Part(*d, torso, Block("belt", {0, 0.08f}, {0.62f, 0.1f}, belt, 0.02f));
    Part(*d, torso, Block("buckle", {0.14f, 0.08f}, {0.1f, 0.1f}, blade, 0.02f));
    Part(*d, frontLeg, Block("frontLeg", {0, -0.4f}, {0.22f, 0.82f}, leather));
    Part(*d, head, Block("head", {0.04f, 0.2f}, {0.48f, 0.44f}, skin, 0.08f));
    Part(*d, head, Block("snout", {0.3f, 0.12f}, {0.16f, 0.16f}, Color::Rgb(0xf0b8a2), 0.04f));
    Part(*d, head, Block("nostrils", {0.34f, 0.12f}, {0.04f, 0.07f}, skinDark, 0.01f));
    Part(*d, head,
         engine::Attachment::Polygon("tusk", {{0.24f, 0.04f}, {0.3f, 0.04f}, {0.27f, -0.06f}}, Color::Rgb(0xfff4dc))
             .Outline(0.025f, figure::kOutline));
    Part(*d, head, Block("eye", {0.16f, 0.28f}, {0.08f, 0.08f}, eye, 0.02f));
    Part(*d, head, Block("brow", {0.14f, 0.35f}, {0.14f, 0.04f}, skinDark, 0.01f, -12));
    Part(*d, head,
         engine::Attachment::Polygon("ear", {{-0.12f, 0.36f}, {-0.04f, 0.5f}, {0.02f, 0.38f}}, skinDark)
             .Outline(0.03f, figure::kOutline));
    // The blade points forward out of the fist, along the sword bone.
    Part(*d, sword,
         engine::Attachment::Polygon(
             "blade", {{0.1f, -0.045f}, {0.84f, -0.045f}, {0.94f, 0}, {0.84f, 0.045f}, {0.1f, 0.045f}}, blade)
             .Outline(figure::kLine, figure::kOutline),
         true);
    Part(*d, sword, Block("guard", {0.08f, 0}, {0.06f, 0.26f}, hilt, 0.02f), true);
    Part(*d, sword, Block("grip", {-0.02f, 0}, {0.16f, 0.07f}, hilt, 0.02f), true);
    Part(*d, frontArm, Block("frontArm", {0, -0.26f}, {0.17f, 0.56f}, skin, 0.04f), true);
    Part(*d, frontArm, Block("fist", {0, -0.5f}, {0.16f, 0.14f}, skinDark, 0.04f), true);

    using figure::Move;
    using figure::Rotate;
    // First and last keys are equal, so the loop closes without a jump; Walk keeps the same rule.
    auto& idle = d->AddClip("Idle", 1.4f);
    Rotate(idle, frontArm, {{0, 30}, {0.7f, 26}, {1.4f, 30}});
    Rotate(idle, sword, {{0, -20}, {0.7f, -16}, {1.4f, -20}});
    Move(idle, torso, {{0, {0, 0}}, {0.7f, {0, -0.025f}}, {1.4f, {0, 0}}});

    auto& walk = d->AddClip("Walk", 0.8f);
    Rotate(walk, frontLeg, {{0, 24}, {0.4f, -24}, {0.8f, 24}});
    Rotate(walk, backLeg, {{0, -24}, {0.4f, 24}, {0.8f, -24}});
    Rotate(walk, backArm, {{0, 20}, {0.4f, -20}, {0.8f, 20}});
    Rotate(walk, frontArm, {{0, 24}, {0.4f, 36}, {0.8f, 24}});
    Rotate(walk, sword, {{0, -20}, {0.8f, -20}});
    // The hip rises twice per cycle, at 0.2 and 0.6, midway between the moments when the legs are
    // furthest apart.
    Move(walk, hip, {{0, {0, 0}}, {0.2f, {0, 0.05f}}, {0.4f, {0, 0}}, {0.6f, {0, 0.05f}}, {0.8f, {0, 0}}});

    // Sword raised behind the head, a downward cut at 0.35 s, back up, and a second cut at 0.65 s.
    auto& attack = d->AddClip("Attack", 0.95f);
    Rotate(attack, frontArm,
           {{0, 30, Ease::OutQuad},
            {0.22f, 160, Ease::InQuad},
            {0.35f, 40},
            {0.48f, 130, Ease::InQuad},
            {0.65f, 20},
            {0.95f, 30}});
    // The sword turns on top of the arm and torso. At 0.22 s the blade stands at 160 + 20 + 8 =
    // 188 degrees, pointing backward; at 0.35 s it is at 40 - 40 - 12 = -12, forward and slightly
    // down.
    Rotate(attack, sword,
           {{0, -20}, {0.22f, 20, Ease::InQuad}, {0.35f, -40}, {0.48f, 10, Ease::InQuad}, {0.65f, -50}, {0.95f, -20}});
    Rotate(attack, torso,
           {{0, 0, Ease::OutQuad},
            {0.22f, 8, Ease::InQuad},
            {0.35f, -12},
            {0.48f, 4, Ease::InQuad},
            {0.65f, -14},
            {0.95f, 0}});
    Move(attack, hip, {{0, {0, 0}}, {0.35f, {0.06f, -0.03f}}, {0.65f, {0.12f, -0.04f}}, {0.95f, {0, 0}}});
    // These times equal the low keys of the two cuts above. Retiming a cut means moving its event
    // too, or the damage comes apart from the blade.
    figure::Event(attack, "SendDamage", 0.35f);
    figure::Event(attack, "SendDamage", 0.65f);

    // Opens at full recoil and eases out; the front arm ends at 30, its resting angle in Idle.
    auto& stun = d->AddClip("Stun", 0.4f);
    Rotate(stun, torso, {{0, 14, Ease::OutQuad}, {0.4f, 0}});
    Rotate(stun, head, {{0, 16, Ease::OutQuad}, {0.4f, 0}});
    Rotate(stun, frontArm, {{0, 70, Ease::OutQuad}, {0.4f, 30}});

    auto& dead = d->AddClip("Dead", 0.7f);
    // Turning the root tips the whole figure over, as all other bones descend from it. It
    // overshoots to 86 degrees and settles at 82.
    Rotate(dead, root, {{0, 0, Ease::InQuad}, {0.55f, 86, Ease::OutBounce}, {0.7f, 82}});
    Rotate(dead, frontArm, {{0, 30}, {0.5f, 120}});
    Rotate(dead, sword, {{0, -20}, {0.5f, -80}});
    return d;
  }();
  return data;
}

void BuildPigman(engine::GameObject& root) {
  auto* pigman = root.AddComponent<Pigman>();
  pigman->enemyType = EnemyType::Melee;
  EnemyShape shape;
  shape.body = {0.75f, 1.85f};
  shape.sensor = {1.5f, 1.4f};  // the blade reaches a little further than a fist
  shape.sensorReach = 0.6f;
  engine::GameObject& visual = BuildEnemyLayout(root, *pigman, shape);
  // The figure is passed as data along with its own controller, not looked up by a KeyFigure
  // entry.
  AddEnemyFigure(visual, PigmanFigure(), MakeEnemyController({}));
  pigman->pigmanAnim = visual.AddComponent<PigmanAnim>();
}

}  // namespace

void RegisterPigmanTemplate(engine::App& app) { app.resources().Register("Enemy/Pigman", BuildPigman); }

}  // namespace inkblade
