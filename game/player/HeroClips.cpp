// The hero's animations, authored as key poses. Grounded feet and gripping hands are placed
// by two-bone IK, so the soles stay on the floor and both hands stay on the crossbow.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "game/player/HeroFigure.h"

namespace inkblade::hero_detail {
namespace {

using engine::Ease;
using engine::Vector2;
using namespace hero;
// Degrees in a radian: multiplying by it turns radians into degrees, dividing turns them back.
constexpr float kDeg = 57.2957795f;
constexpr int kBack = 0, kFront = 1;

// Offsets from the set-up pose (degrees and units); [0] is the far side, [1] the near side.
struct Pose {
  // hx and hy shift the hip and hr turns it. The paired fields follow the limbs downwards: upper
  // arm, lower arm and hand, then thigh, shin and foot. Fields left at zero keep the set-up pose.
  float hx = 0, hy = 0, hr = 0, torso = 0, head = 0, cape = 0;
  float ua[2]{}, la[2]{}, hd[2]{};
  float th[2]{}, sh[2]{}, ft[2]{};
};

// Brings an angle into the range above `lo` up to and including lo + 360: with lo -180, -190
// becomes 170. Keys are blended as plain numbers, so neighbouring poses need angles from the same
// turn or the limb would spin the long way round.
float Wrap(float a, float lo) {
  while (a <= lo) a += 360;
  while (a > lo + 360) a -= 360;
  return a;
}

// Angles (world degrees) of a two-bone chain from `root` reaching `target`; `bendSign` +1 bends
// the joint counter-clockwise from the first bone (elbows), -1 clockwise (knees).
void Reach(Vector2 root, Vector2 target, float l1, float l2, float bendSign, float& first, float& bend) {
  Vector2 d = target - root;
  // The lower limit avoids a division by zero below. The upper one keeps the limb a little short
  // of straight, so a target out of reach gets a limb stretched towards it instead of an invalid
  // angle.
  float dist = std::fmin(std::fmax(d.Magnitude(), 0.05f), (l1 + l2) * 0.999f);
  float a = std::atan2(d.y, d.x) * kDeg;
  // Law of cosines: alpha lies between the first bone and the line to the target, inner between
  // the two bones. The cosines are clamped because rounding, or a target too close for bones of
  // unequal length, can push them past 1.
  float alpha =
      std::acos(std::fmax(-1.0f, std::fmin(1.0f, (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)))) * kDeg;
  float inner = std::acos(std::fmax(-1.0f, std::fmin(1.0f, (l1 * l1 + l2 * l2 - dist * dist) / (2 * l1 * l2)))) * kDeg;
  // With both bones 1 long, the target 1 to the right and bendSign +1, alpha and inner are 60: the
  // first bone points to -60 and the second turns back by 120 to 60, ending on the target.
  first = a - bendSign * alpha;
  bend = bendSign * (180 - inner);
}

Vector2 HipAt(const Pose& p) { return {p.hx, kHipHeight + p.hy}; }
// An upright torso points to 90. Negative values lean it forward, towards positive x, and the
// hip's own turn adds to the lean.
float TorsoWorld(const Pose& p) { return 90 + p.hr + p.torso; }

// Plants the ankles at the given points (figure space), knees forward, soles flat.
void Feet(Pose& p, Vector2 back, Vector2 front, float toeLift = 0) {
  // The solution starts from the hip, so hx, hy and hr must be final before this call; moving the
  // hip afterwards drags the feet off their points.
  Vector2 targets[2] = {back, front};
  for (int s = 0; s < 2; ++s) {
    float thigh, bend;
    Reach(HipAt(p), targets[s], kThigh, kShin, -1, thigh, bend);
    // Converts a world angle to an offset from the set-up pose, where the thigh hangs at -90: a
    // thigh straight down with the hip unturned gives 0.
    p.th[s] = Wrap(thigh - (p.hr - 90), -180);
    p.sh[s] = bend;
    float shinWorld = thigh + bend;
    // The foot cancels the shin's lean to keep the sole level: a shin at -100 needs a foot offset
    // of 10. toeLift is added to the far foot only.
    p.ft[s] = Wrap(-(shinWorld + 90) + (s == kBack ? toeLift : 0), -180);
  }
}

// Puts a hand at `target` (figure space), elbow down, with the hand turned to `handWorld`:
// the sword's blade points along handWorld + 90, the crossbow along handWorld.
void Hand(Pose& p, int s, Vector2 target, float handWorld) {
  // The shoulder is found from the hip and the torso's lean, so both must be set before a hand is
  // placed. Changing them later carries the hand along with the body.
  float tr = TorsoWorld(p) * 0.01745329f;
  Vector2 shoulder = HipAt(p) + Vector2{std::cos(tr), std::sin(tr)} * kShoulder;
  float upper, bend;
  Reach(shoulder, target, kUpperArm, kLowerArm, +1, upper, bend);
  // In the set-up pose the arm hangs back down along the torso, hence the half turn. Wrapping from
  // -120 to 240 keeps a raised arm on one branch: 200 stays 200 instead of becoming -160.
  float base = TorsoWorld(p) + 180;
  p.ua[s] = Wrap(upper - base, -120);
  p.la[s] = bend;
  // The hand takes whatever turn remains after the arm. It is not wrapped, which lets the sword
  // swings ask for angles beyond a full turn.
  p.hd[s] = handWorld - (base + p.ua[s] + p.la[s]);
}

// Both hands on the crossbow: the far hand holds the stock ahead of the near one.
void Aim(Pose& p, Vector2 grip, float angle) {
  // The far hand sits 0.24 along the aim from the near one: straight ahead at 0 degrees, and about
  // 0.19 forward and 0.14 up at 36.
  Hand(p, kFront, grip, angle);
  float a = angle / kDeg;
  Hand(p, kBack, grip + Vector2{std::cos(a) * 0.24f, std::sin(a) * 0.24f}, angle);
}

struct Key {
  float time;
  Pose pose;
  Ease ease = Ease::InOutSine;
};

// Turns whole poses into one timeline per bone. A pointer to member picks the field, so the same
// loops serve every bone; the second Rot overload takes the paired fields and a side.
struct ClipBuilder {
  engine::SkeletonData& d;
  engine::SkeletonClip& clip;

  void Rot(const char* bone, const std::vector<Key>& keys, float Pose::*v) {
    auto& tl = clip.Bone(d.FindBone(bone)).rotate;
    for (auto& k : keys) tl.push_back({k.time, k.pose.*v, k.ease});
  }
  void Rot(const std::string& bone, const std::vector<Key>& keys, float (Pose::*v)[2], int s) {
    auto& tl = clip.Bone(d.FindBone(bone)).rotate;
    for (auto& k : keys) tl.push_back({k.time, (k.pose.*v)[s], k.ease});
  }
  // Each clip writes a key for every bone listed here at every key time, even where the value is
  // zero, so a clip states the full pose rather than only what moves. The hip is the only bone
  // that is also shifted. The order of `side` must match kBack and kFront.
  void Build(const std::vector<Key>& keys) {
    auto& hip = clip.Bone(d.FindBone("hip"));
    for (auto& k : keys) hip.translate.push_back({k.time, {k.pose.hx, k.pose.hy}, k.ease});
    Rot("hip", keys, &Pose::hr);
    Rot("torso", keys, &Pose::torso);
    Rot("head", keys, &Pose::head);
    Rot("cape", keys, &Pose::cape);
    const char* side[2] = {"back", "front"};
    for (int s = 0; s < 2; ++s) {
      std::string n = side[s];
      Rot(n + "UpperArm", keys, &Pose::ua, s);
      Rot(n + "LowerArm", keys, &Pose::la, s);
      Rot(n + "Hand", keys, &Pose::hd, s);
      Rot(n + "Thigh", keys, &Pose::th, s);
      Rot(n + "Shin", keys, &Pose::sh, s);
      Rot(n + "Foot", keys, &Pose::ft, s);
    }
  }
};

// Clips are stored with the prefix "1_/", so "run" has to be asked for as "1_/run".
void AddClip(engine::SkeletonData& d, const std::string& name, float duration, const std::vector<Key>& keys,
             std::vector<engine::AnimationEvent> events = {}) {
  auto& c = d.AddClip("1_/" + name, duration);
  ClipBuilder{d, c}.Build(keys);
  c.events = std::move(events);
}

constexpr float kA = kAnkle;

// The fighting stance every action starts from and returns to: weight low, fists up.
Pose Guard(float breath = 0) {
  // At breath 1 the hip sinks from -0.08 to -0.105 and the torso leans from -6 to -8, while the
  // head turns back by the same amount and stays level. The feet are solved for the same points at
  // any breath, so the soles do not slide.
  Pose p;
  p.hy = -0.08f - breath * 0.025f;
  p.torso = -6 - breath * 2;
  p.head = 6 + breath * 2;
  p.cape = -4 - breath * 3;
  Feet(p, {-0.2f, kA}, {0.2f, kA});
  Hand(p, kFront, {0.32f, 1.3f - breath * 0.02f}, -12);
  Hand(p, kBack, {0.17f, 1.36f - breath * 0.02f}, -20);
  return p;
}

// The clip ends in the pose it began with, so it can repeat without a jump. Its two events are
// then 0.7 s apart, across the repeat as well.
void Idle(engine::SkeletonData& d) {
  // "IdleShown" frees an attack whose end never came (cut short by a hit, a dash or death).
  AddClip(d, "idle active", 1.4f, {{0, Guard(0)}, {0.7f, Guard(1)}, {1.4f, Guard(0)}},
          {{"IdleShown", 0.35f}, {"IdleShown", 1.05f}});
}

void Run(engine::SkeletonData& d) {
  // Two strides: contact, passing, contact, passing. Arms pump against the legs.
  auto stride = [](float lift, int lead) {
    // Run sets joint angles directly instead of planting the feet, since they leave the floor.
    // `lead` is the leg in front; its arm swings back, -40 against the thigh's 44. The other side
    // is 1 - lead, which relies on the sides being 0 and 1.
    Pose p;
    p.hy = -0.06f + lift;
    p.torso = -16;
    p.head = 12;
    p.cape = -30 - lift * 60;
    int trail = 1 - lead;
    p.th[lead] = 44, p.sh[lead] = -14, p.ft[lead] = 4;
    p.th[trail] = -34, p.sh[trail] = -52, p.ft[trail] = 30;
    p.ua[lead] = -40, p.la[lead] = 80, p.hd[lead] = 0;
    p.ua[trail] = 62, p.la[trail] = 78, p.hd[trail] = -60;
    return p;
  };
  auto passing = [](int lead) {
    Pose p;
    p.hy = 0.02f;
    p.torso = -14;
    p.head = 10;
    p.cape = -36;
    int trail = 1 - lead;
    p.th[lead] = 4, p.sh[lead] = -20, p.ft[lead] = 8;
    p.th[trail] = 12, p.sh[trail] = -112, p.ft[trail] = 20;
    p.ua[lead] = 8, p.la[lead] = 86, p.hd[lead] = -30;
    p.ua[trail] = 12, p.la[trail] = 86, p.hd[trail] = -30;
    return p;
  };
  // The keys lie a quarter of the cycle apart, 0.125 s. The second half swaps the legs and the
  // last key repeats the first, closing the loop.
  const float T = 0.5f;
  AddClip(d, "run", T,
          {{0, stride(0, kFront)},
           {T / 4, passing(kBack)},
           {T / 2, stride(0, kBack)},
           {3 * T / 4, passing(kFront)},
           {T, stride(0, kFront)}});
}

// `tuck` draws the knees up: from 0 to 1 the near thigh goes from 30 to 80 and its shin from -40
// to -100. `armsUp` is added in degrees to both upper arms. Angles are set directly because there
// is no floor to stand on.
Pose Air(float tuck, float armsUp) {
  Pose p;
  p.torso = -4 + tuck * 6;
  p.head = 4;
  p.cape = -40 - tuck * 30;
  p.th[kFront] = 30 + 50 * tuck, p.sh[kFront] = -40 - 60 * tuck, p.ft[kFront] = 20;
  p.th[kBack] = -10 + 30 * tuck, p.sh[kBack] = -30 - 50 * tuck, p.ft[kBack] = 30;
  p.ua[kFront] = 100 + armsUp, p.la[kFront] = 30, p.hd[kFront] = -40;
  p.ua[kBack] = 70 + armsUp, p.la[kBack] = 40, p.hd[kBack] = -40;
  return p;
}

void JumpAndFall(engine::SkeletonData& d) {
  // The take-off starts from the untucked pose with the legs nearly straightened, as if pushing
  // off.
  Pose push = Air(0, 20);
  push.th[kFront] = 10, push.sh[kFront] = -10, push.th[kBack] = -20, push.sh[kBack] = -8;
  push.hy = 0.04f;
  AddClip(d, "jump", 0.35f, {{0, push, Ease::OutQuad}, {0.18f, Air(1, 40)}, {0.35f, Air(0.8f, 30)}});
  Pose fallA = Air(0.2f, 10), fallB = Air(0.3f, 24);
  fallA.cape = -70, fallB.cape = -80;
  fallB.th[kBack] = -20;
  AddClip(d, "fall", 0.6f, {{0, fallA}, {0.3f, fallB}, {0.6f, fallA}});
}

void Dash(engine::SkeletonData& d) {
  // "dash" reaches this pose at 0.06 s and holds it to its end, and "dash end" starts from it, so
  // the two join without a jump.
  Pose low;
  low.hy = -0.26f, low.hx = 0.05f;
  low.torso = -42, low.head = 32, low.cape = -70;
  low.th[kFront] = 74, low.sh[kFront] = -96, low.ft[kFront] = 10;
  low.th[kBack] = -58, low.sh[kBack] = -12, low.ft[kBack] = 40;
  low.ua[kFront] = -70, low.la[kFront] = 20, low.hd[kFront] = -60;
  low.ua[kBack] = -55, low.la[kBack] = 26, low.hd[kBack] = -60;
  AddClip(d, "dash", 0.15f, {{0, Guard(), Ease::OutCubic}, {0.06f, low}, {0.15f, low}});
  AddClip(d, "dash end", 0.22f, {{0, low, Ease::OutQuad}, {0.22f, Guard()}});
}

// Punches: a short coil, a snap to full reach on the hit frame, a held follow-through.
void Punches(engine::SkeletonData& d) {
  // The hit event falls on the key of the fully stretched arm, and the end event on the clip's
  // length. If a key or a duration is retimed, its event must move with it.
  const engine::AnimationEvent hit1{"EndAttackTurn", 0.1f}, end1{"EndAnimation", 0.32f};
  Pose coil = Guard();
  // Guard's limbs were solved for Guard's hip and torso, so after changing those the feet and both
  // hands are placed again. The other attack poses follow the same order: body first, then feet,
  // then hands.
  coil.hx = -0.04f, coil.torso = 2;
  Feet(coil, {-0.24f, kA}, {0.16f, kA});
  Hand(coil, kFront, {0.2f, 1.26f}, -12);
  Hand(coil, kBack, {0.12f, 1.34f}, -20);
  Pose jab = Guard();
  jab.hx = 0.07f, jab.torso = -16, jab.head = 12;
  Feet(jab, {-0.22f, kA}, {0.26f, kA});
  Hand(jab, kFront, {0.86f, 1.27f}, -8);
  Hand(jab, kBack, {0.18f, 1.3f}, -20);
  Pose jabHold = jab;
  // The hip and torso are the same as in the jab, so only the striking hand is solved again, drawn
  // back by 0.06.
  Hand(jabHold, kFront, {0.8f, 1.28f}, -8);
  AddClip(d, "punch 1", 0.32f,
          {{0, Guard(), Ease::InQuad}, {0.06f, coil, Ease::OutCubic}, {0.1f, jab}, {0.18f, jabHold}, {0.32f, Guard()}},
          {hit1, end1});

  Pose twist = Guard();
  twist.hx = -0.05f, twist.torso = 8, twist.head = 2;
  Feet(twist, {-0.24f, kA}, {0.18f, kA});
  Hand(twist, kBack, {0.0f, 1.3f}, -20);
  Hand(twist, kFront, {0.3f, 1.34f}, -12);
  Pose cross = Guard();
  cross.hx = 0.12f, cross.torso = -26, cross.head = 20;
  // The far hand strikes this time, with the hip further forward than in the jab. The far ankle
  // rises by 0.05 and that foot turns by 40, so the weight goes over the near leg.
  Feet(cross, {-0.14f, kA + 0.05f}, {0.32f, kA}, 40);
  Hand(cross, kBack, {0.95f, 1.24f}, -10);
  Hand(cross, kFront, {0.22f, 1.2f}, -12);
  Pose crossHold = cross;
  Hand(crossHold, kBack, {0.9f, 1.25f}, -10);
  AddClip(
      d, "punch 2", 0.36f,
      {{0, Guard(), Ease::InQuad}, {0.07f, twist, Ease::OutCubic}, {0.11f, cross}, {0.2f, crossHold}, {0.36f, Guard()}},
      {{"EndAttackTurn", 0.11f}, {"EndAnimation", 0.36f}});

  // The hip drops to -0.24 and then rises to 0.14 in the next pose, while the fist climbs from
  // 0.78 to 1.98. Both ankles leave the floor at the top.
  Pose dip = Guard();
  dip.hy = -0.24f, dip.torso = -14, dip.head = 14, dip.hx = 0.02f;
  Feet(dip, {-0.26f, kA}, {0.24f, kA});
  Hand(dip, kFront, {0.28f, 0.78f}, -60);
  Hand(dip, kBack, {0.16f, 1.12f}, -20);
  Pose upper = Guard();
  upper.hy = 0.14f, upper.hx = 0.12f, upper.torso = 8, upper.head = -6, upper.cape = -30;
  Feet(upper, {-0.12f, kA + 0.16f}, {0.3f, kA + 0.08f}, 30);
  Hand(upper, kFront, {0.5f, 1.98f}, 40);
  Hand(upper, kBack, {0.16f, 1.38f}, -20);
  Pose upperHold = upper;
  // Lowering the hip calls for new feet, but the hands are left unsolved on purpose of the pose:
  // they keep their angles and sink with the body by 0.04.
  upperHold.hy = 0.1f;
  Feet(upperHold, {-0.12f, kA + 0.1f}, {0.3f, kA + 0.04f}, 30);
  AddClip(d, "punch 3", 0.46f,
          {{0, Guard()},
           {0.1f, dip, Ease::OutCubic},
           {0.15f, upper, Ease::OutQuad},
           {0.26f, upperHold, Ease::InOutSine},
           {0.46f, Guard()}},
          {{"EndAttackTurn", 0.15f}, {"EndAnimation", 0.46f}});
}

// Sword swings: the blade angle is the hand's plus 90; each swing sweeps through the target.
void Swords(engine::SkeletonData& d) {
  auto pose = [](float hx, float hy, float torso, Vector2 hand, float blade, Vector2 back, Vector2 front,
                 float lift = 0) {
    Pose p = Guard();
    // The body is set before the limbs are solved. The head turns back by 0.7 of the torso's lean,
    // so a lean of -20 gives a head of 14.
    p.hx = hx, p.hy = hy, p.torso = torso, p.head = -torso * 0.7f;
    Feet(p, back, front, lift);
    Hand(p, kFront, hand, blade - 90);
    // The free hand's target moves along with the hip, so the arm keeps its place beside the body
    // during a lunge.
    Hand(p, kBack, {0.1f + hx, 1.28f + hy}, -20);
    return p;
  };
  Vector2 b0{-0.22f, kA}, f0{0.2f, kA}, fLunge{0.36f, kA};
  Pose rest = Guard();
  // 1: a flat forehand cut from behind the shoulder.
  Pose w1 = pose(-0.05f, -0.08f, 10, {-0.08f, 1.38f}, 160, b0, f0);
  // The blade goes from 160 through 0, pointing straight ahead on the hit at 0.12 s, to -50. The
  // falling numbers make it sweep down across the front.
  Pose s1 = pose(0.1f, -0.12f, -20, {0.66f, 1.16f}, 0, b0, fLunge);
  Pose t1 = pose(0.1f, -0.14f, -24, {0.5f, 0.92f}, -50, b0, fLunge);
  AddClip(
      d, "sword 1", 0.4f,
      {{0, rest, Ease::OutQuad}, {0.07f, w1, Ease::OutCubic}, {0.12f, s1, Ease::OutQuad}, {0.22f, t1}, {0.4f, rest}},
      {{"EndAttackTurn", 0.12f}, {"EndAnimation", 0.4f}});
  // 2: an overhead chop with the whole body behind it.
  Pose w2 = pose(-0.06f, -0.02f, 14, {0.0f, 1.92f}, 130, b0, f0);
  // The blade falls from 130 to -20 while the hip drops from -0.02 to -0.2, and follows through to
  // -70.
  Pose s2 = pose(0.14f, -0.2f, -30, {0.6f, 1.02f}, -20, b0, fLunge);
  Pose t2 = pose(0.14f, -0.22f, -32, {0.46f, 0.74f}, -70, b0, fLunge);
  AddClip(
      d, "sword 2", 0.44f,
      {{0, rest, Ease::OutQuad}, {0.08f, w2, Ease::OutCubic}, {0.13f, s2, Ease::OutQuad}, {0.24f, t2}, {0.44f, rest}},
      {{"EndAttackTurn", 0.13f}, {"EndAnimation", 0.44f}});
  // 3: the finisher, a rising cut from low behind that lifts the hero off its feet.
  Pose w3 = pose(-0.06f, -0.26f, -6, {-0.2f, 0.74f}, 200, b0, {0.26f, kA});
  // 420 is 60 plus a full turn. From 200 the blade must swing 220 degrees upwards from behind;
  // written as 60, it would turn back by 140 the other way.
  Pose s3 = pose(0.16f, 0.14f, 10, {0.52f, 1.86f}, 420, {-0.1f, kA + 0.2f}, {0.3f, kA + 0.12f}, 30);
  s3.cape = -60;
  Pose t3 = pose(0.16f, 0.08f, 12, {0.3f, 2.0f}, 460, {-0.1f, kA + 0.12f}, {0.3f, kA + 0.06f}, 30);
  // The resting blade stands at 78, or 438 with the turn added, so coming from 460 it moves back
  // by 22 instead of unwinding a whole turn.
  Pose back3 = rest;
  back3.hd[kFront] += 360;  // keeps the hand turning the same way round
  AddClip(
      d, "sword 3", 0.52f,
      {{0, rest, Ease::InOutQuad}, {0.1f, w3, Ease::OutCubic}, {0.16f, s3, Ease::OutQuad}, {0.3f, t3}, {0.52f, back3}},
      {{"EndAttackTurn", 0.16f}, {"EndAnimation", 0.52f}});
}

void CrossBow(engine::SkeletonData& d) {
  auto aim = [](float angle, float kick) {
    Pose p = Guard();
    // `angle` is the aim and `kick` the recoil, from 0 to 1. A full kick leans the torso back by
    // 8, moves the grip 0.08 back and 0.03 up, and tips the bow up by 10.
    p.torso = -4 + angle * 0.2f + kick * 8, p.head = 4 + angle * 0.4f;
    p.hx = -kick * 0.05f;
    Feet(p, {-0.24f, kA}, {0.22f, kA});
    float a = angle / kDeg;
    // The grip follows the aim round a small ellipse: at 0 degrees it is at (0.46, 1.3), at 36
    // about (0.44, 1.37).
    Vector2 grip =
        Vector2{0.36f, 1.3f} + Vector2{std::cos(a) * 0.1f, std::sin(a) * 0.12f} - Vector2{kick * 0.08f, -kick * 0.03f};
    Aim(p, grip, angle + kick * 10);
    return p;
  };
  for (auto [name, angle] : {std::pair{"crossbow straight", 0.0f}, std::pair{"crossbow up", 36.0f}}) {
    // The aim is held from 0.07 s to the hit event at 0.1 s, and the recoil peaks after it at 0.14
    // s.
    Pose up = aim(angle, 0), kick = aim(angle, 1);
    AddClip(d, name, 0.4f,
            {{0, Guard(), Ease::OutCubic},
             {0.07f, up},
             {0.1f, up, Ease::OutQuad},
             {0.14f, kick},
             {0.26f, up},
             {0.4f, Guard()}},
            {{"EndAttackTurn", 0.1f}, {"EndAnimation", 0.4f}});
  }
}

void Reactions(engine::SkeletonData& d) {
  Pose hurt = Guard();
  // A positive torso leans back, away from the blow, and the near foot comes off the floor by
  // 0.06.
  hurt.hx = -0.1f, hurt.torso = 22, hurt.head = 16, hurt.cape = 10;
  Feet(hurt, {-0.26f, kA}, {0.16f, kA + 0.06f});
  Hand(hurt, kFront, {0.36f, 1.5f}, 30);
  Hand(hurt, kBack, {-0.1f, 1.46f}, 30);
  AddClip(d, "hurt", 0.3f, {{0, Guard(), Ease::OutCubic}, {0.06f, hurt, Ease::InOutSine}, {0.3f, Guard()}});

  auto daze = [](float sway) {
    Pose p;
    // `sway` runs from -1 to 1, and the head tilts against the torso. The feet are planted again
    // for each hip position, so the body rocks over still soles; the arms hang by plain angles.
    p.hy = -0.14f, p.torso = 6 + sway * 10, p.head = -10 - sway * 18, p.hx = sway * 0.04f;
    Feet(p, {-0.22f, kA}, {0.2f, kA});
    p.ua[kFront] = 12 + sway * 8, p.la[kFront] = 22, p.ua[kBack] = -8 - sway * 6, p.la[kBack] = 20;
    p.cape = 2;
    return p;
  };
  AddClip(d, "stun", 1.0f, {{0, daze(0)}, {0.25f, daze(1)}, {0.5f, daze(0)}, {0.75f, daze(-1)}, {1.0f, daze(0)}});

  auto cheer = [](float up) {
    Pose p;
    // The hip rises by 0.34 and the ankles by 0.3, so the whole figure leaves the floor with the
    // legs stretching slightly. The last two keys are the same, a rest of 0.3 s between jumps.
    p.hy = -0.1f + up * 0.34f, p.torso = 4, p.head = -10, p.cape = -20 - up * 30;
    Feet(p, {-0.18f, kA + up * 0.3f}, {0.18f, kA + up * 0.3f});
    Hand(p, kFront, {0.34f, 1.95f + up * 0.34f}, 60);
    Hand(p, kBack, {-0.16f, 1.9f + up * 0.34f}, 60);
    return p;
  };
  AddClip(d, "win", 0.9f,
          {{0, cheer(0), Ease::OutQuad}, {0.3f, cheer(1), Ease::InQuad}, {0.6f, cheer(0)}, {0.9f, cheer(0)}});

  // Death: the knees give, then the hero drops on its back and stays there.
  Pose buckle = Guard();
  buckle.hy = -0.26f, buckle.torso = 24, buckle.head = 20, buckle.hx = -0.06f;
  Feet(buckle, {-0.24f, kA}, {0.22f, kA});
  Hand(buckle, kFront, {0.3f, 1.3f}, 40);
  Hand(buckle, kBack, {-0.2f, 1.2f}, 40);
  Pose down;
  // HipAt adds kHipHeight, so subtracting it here puts the hip 0.14 above the floor. The torso
  // then points to 90 + 84 + 2 = 176, almost flat and away from the facing side, which lays the
  // hero on its back.
  down.hx = -0.3f, down.hy = 0.14f - kHipHeight, down.hr = 84, down.torso = 2, down.head = -8, down.cape = 60;
  down.th[kFront] = 12, down.sh[kFront] = -8, down.ft[kFront] = 60;
  down.th[kBack] = 4, down.sh[kBack] = -14, down.ft[kBack] = 70;
  down.ua[kFront] = 120, down.la[kFront] = 20, down.ua[kBack] = 70, down.la[kBack] = 30;
  AddClip(d, "die", 0.6f,
          {{0, Guard(), Ease::OutQuad}, {0.16f, buckle, Ease::InQuad}, {0.42f, down, Ease::OutBounce}, {0.6f, down}});

  // The first landing of a level: a crouch with a hand on the floor, then up with a fist pump.
  Pose crouch = Guard();
  // The hip is dropped far and the torso bent so that the near hand can come down to 0.1 above the
  // floor. The pose is held for the first 0.3 s.
  crouch.hy = -0.36f, crouch.torso = -30, crouch.head = 24, crouch.cape = -10;
  Feet(crouch, {-0.3f, kA}, {0.28f, kA});
  Hand(crouch, kFront, {0.42f, 0.1f}, -90);
  Hand(crouch, kBack, {-0.3f, 0.9f}, 0);
  Pose pump = Guard();
  // The hip does not move, so Guard's planted feet still hold; only the raised hand is placed
  // again.
  pump.torso = 2, pump.head = -6;
  Hand(pump, kFront, {0.34f, 1.96f}, 70);
  AddClip(
      d, "first", 0.95f,
      {{0, crouch}, {0.3f, crouch, Ease::OutBack}, {0.55f, pump}, {0.72f, pump, Ease::InOutSine}, {0.95f, Guard()}});

  // Shown on the skin screens: a relaxed stance and a wave.
  auto wave = [](float w) {
    // The hand swings 0.1 to either side of x 0.42 and turns from 20 to 80 as `w` goes from -1 to
    // 1. The feet stay valid because only the torso and head differ from Guard.
    Pose p = Guard(0.5f);
    p.torso = -2, p.head = 4 + w * 4;
    Hand(p, kFront, {0.42f + w * 0.1f, 1.84f}, 50 + w * 30);
    return p;
  };
  AddClip(d, "skin free", 0.9f, {{0, wave(-1)}, {0.45f, wave(1)}, {0.9f, wave(-1)}});
}

}  // namespace

// The bones have to be in `d` already, because each clip looks them up by name as it is built. The
// groups do not depend on one another, so their order is free.
void AddHeroClips(engine::SkeletonData& d) {
  Idle(d);
  Run(d);
  JumpAndFall(d);
  Dash(d);
  Punches(d);
  Swords(d);
  CrossBow(d);
  Reactions(d);
}

}  // namespace inkblade::hero_detail
