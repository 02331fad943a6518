/*
 * Builds the stick figure the animation tests share: bones, then slots, three skins and four
 * clips. Bone indices are gathered in Parts, which lets the clip builders key bones without
 * looking names up. The three skins go through one dressing function with different palettes,
 * using the same attachment names, and that is what makes them interchangeable. The figure faces
 * +x, and bone lengths are reused for the drawn limbs so shapes end at the joints. Tests depend on
 * the names, clip lengths and event times used here.
 */
#include "TestFigure.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace engine::anim_test {
namespace {

// `body` colours the torso, head and near limbs, `back` the far limbs. The outline width is in
// skeleton units, like the bone lengths.
struct Palette {
  Color body, back, outline, band;
  float outlineWidth;
};

// Bone indices as returned by AddBone, valid only for the data they were made from.
struct Parts {
  int root, hip, torso, head, band;
  int upperArm[2], lowerArm[2], thigh[2], shin[2], foot[2];  // [0] back, [1] front
};

constexpr float kUpperArm = 0.34f, kLowerArm = 0.32f, kThigh = 0.46f, kShin = 0.46f, kTorso = 0.56f;

Parts MakeBones(SkeletonData& d) {
  Parts p{};
  // Arguments are name, parent, x, y, rotation and length. A parent must be added first, since its
  // returned index is passed on, and -1 means no parent.
  p.root = d.AddBone("root", -1, 0, 0, 0, 0);
  p.hip = d.AddBone("hip", p.root, 0, kThigh + kShin + 0.12f, 0, 0);  // soles on the origin in the idle crouch
  // Offsets and angles are in the parent's frame. Turned by 90 degrees, the torso has its x axis
  // pointing up, so the head's x of 0.60 is height above the hip.
  p.torso = d.AddBone("torso", p.hip, 0, 0, 90, kTorso);
  p.head = d.AddBone("head", p.torso, kTorso + 0.04f, 0, 0, 0.4f);
  p.band = d.AddBone("band", p.head, 0.22f, 0, 0, 0);
  const char* side[2] = {"back", "front"};
  for (int s = 0; s < 2; ++s) {
    std::string n = side[s];
    // The angle adds to the torso's 90: the front arm gets 90 + 188 = 278 degrees, hanging down
    // and 8 degrees forward. The back arm gets 264, 6 degrees backward.
    p.upperArm[s] = d.AddBone(n + "UpperArm", p.torso, kTorso - 0.06f, 0, 180 + (s ? 8.0f : -6.0f), kUpperArm);
    p.lowerArm[s] = d.AddBone(n + "LowerArm", p.upperArm[s], kUpperArm, 0, 14, kLowerArm);
    p.thigh[s] = d.AddBone(n + "Thigh", p.hip, 0, 0, -90 + (s ? 6.0f : -6.0f), kThigh);
    p.shin[s] = d.AddBone(n + "Shin", p.thigh[s], kThigh, 0, -4, kShin);
    // For the front leg, -84 for the thigh, -4 for the shin and +90 here leave the foot at 2
    // degrees, almost flat and pointing along +x.
    p.foot[s] = d.AddBone(n + "Foot", p.shin[s], kShin, 0, 90, 0.16f);
  }
  return p;
}

// One limb segment: a thick stroke along the bone, slightly thinner at its far end.
// Near limbs outline as one piece per limb (group 1 the arm, 2 the leg) over the body.
Attachment Limb(const char* name, float length, float width, Color fill, const Palette& pal, int group) {
  // The far end is 0.86 of the width, so an upper arm goes from 0.13 to about 0.112. Group 0 turns
  // the separate outline off, leaving the limb in the body's common silhouette.
  return Attachment::Stroke(name, {0, 0}, {length, 0}, width, fill, width * 0.86f)
      .Outline(pal.outlineWidth, pal.outline)
      .OwnOutline(group > 0, group);
}

// Fills one skin with a full set of shapes. The slots must exist already, because each shape is
// attached by the index FindSlot returns.
void Dress(SkeletonData& d, Skin& skin, const Parts& p, const Palette& pal) {
  auto slot = [&](const char* name) { return d.FindSlot(name); };
  const char* side[2] = {"back", "front"};
  for (int s = 0; s < 2; ++s) {
    Color c = s ? pal.body : pal.back;
    std::string n = side[s];
    bool front = s == 1;
    // Near limbs get group 1 for the arm and 2 for the leg, so an elbow or knee shows no line
    // across it, while the arm still stands out from the leg. Far limbs get 0.
    int arm = front ? 1 : 0, leg = front ? 2 : 0;
    d.Attach(skin, slot((n + "UpperArm").c_str()), Limb("upperArm", kUpperArm, 0.13f, c, pal, arm));
    d.Attach(skin, slot((n + "LowerArm").c_str()), Limb("lowerArm", kLowerArm, 0.115f, c, pal, arm));
    // The fist has no bone of its own. It sits 0.02 beyond the end of the lower arm and follows
    // it.
    d.Attach(skin, slot((n + "Fist").c_str()),
             Attachment::Circle("fist", {kLowerArm + 0.02f, 0}, 0.085f, c)
                 .Outline(pal.outlineWidth, pal.outline)
                 .OwnOutline(front, arm));
    d.Attach(skin, slot((n + "Thigh").c_str()), Limb("thigh", kThigh, 0.16f, c, pal, leg));
    d.Attach(skin, slot((n + "Shin").c_str()), Limb("shin", kShin, 0.14f, c, pal, leg));
    d.Attach(skin, slot((n + "Foot").c_str()),
             Attachment::Stroke("foot", {-0.03f, 0}, {0.16f, 0}, 0.1f, c)
                 .Outline(pal.outlineWidth, pal.outline)
                 .OwnOutline(front, leg));
  }
  d.Attach(
      skin, slot("torso"),
      Attachment::Stroke("torso", {0, 0}, {kTorso, 0}, 0.22f, pal.body, 0.25f).Outline(pal.outlineWidth, pal.outline));
  // Centre and radius are both 0.22, so the circle's lowest point touches the origin of the head
  // bone. The band bone sits at that same centre.
  d.Attach(skin, slot("head"),
           Attachment::Circle("head", {0.22f, 0}, 0.22f, pal.body).Outline(pal.outlineWidth, pal.outline));
  // Headband: a strip across the head and two tails flying behind it.
  d.Attach(skin, slot("band"),
           Attachment::Polygon("band",
                               {{0.06f, -0.215f},
                                {0.135f, -0.185f},
                                {0.135f, 0.19f},
                                {0.19f, 0.31f},
                                {0.17f, 0.44f},
                                {0.09f, 0.34f},
                                {0.03f, 0.47f},
                                {-0.02f, 0.31f},
                                {0.06f, 0.215f}},
                               pal.band)
               .Outline(pal.outlineWidth * 0.8f, pal.outline)
               .OwnOutline());
}

// Replaces the bone's rotation timeline, so a second call for the same bone drops the first.
// Angles are added to the set-up rotation; Move does the same for offsets.
void Key(SkeletonClip& c, int bone, std::initializer_list<FloatKey> keys) {
  auto& tl = c.Bone(bone).rotate;
  tl.assign(keys.begin(), keys.end());
}
void Move(SkeletonClip& c, int bone, std::initializer_list<Vector2Key> keys) {
  auto& tl = c.Bone(bone).translate;
  tl.assign(keys.begin(), keys.end());
}

void Idle(SkeletonData& d, const Parts& p) {
  auto& c = d.AddClip("idle", 1.2f);
  // Knees soft, weight low, a slow breath through the chest and arms.
  Move(c, p.hip, {{0, {0, -0.04f}}, {0.6f, {0, -0.07f}}, {1.2f, {0, -0.04f}}});
  Key(c, p.torso, {{0, -4}, {0.6f, -6}, {1.2f, -4}});
  Key(c, p.head, {{0, 4}, {0.6f, 6}, {1.2f, 4}});
  for (int s = 0; s < 2; ++s) {
    // The sign splits the stance: the front thigh swings between 24 and 28 degrees, while the back
    // one works out at -8 in all three keys. First and last keys match, so the loop has no jump.
    float k = s ? 1.0f : -1.0f;
    Key(c, p.thigh[s], {{0, 16 * k + 8}, {0.6f, 18 * k + 10}, {1.2f, 16 * k + 8}});
    Key(c, p.shin[s], {{0, -22}, {0.6f, -28}, {1.2f, -22}});
    Key(c, p.foot[s], {{0, 10}, {0.6f, 14}, {1.2f, 10}});
    // Guard up: fists near the chin, elbows bent.
    Key(c, p.upperArm[s], {{0, 38 + 10 * k}, {0.6f, 34 + 10 * k}, {1.2f, 38 + 10 * k}});
    Key(c, p.lowerArm[s], {{0, 96}, {0.6f, 100}, {1.2f, 96}});
  }
}

void RunCycle(SkeletonData& d, const Parts& p) {
  auto& c = d.AddClip("run", 0.5f);
  const float T = 0.5f, h = T / 2, q = T / 4;
  // The hip sinks and rises twice in a cycle, once for each step, while a single leg needs the
  // full 0.5 s.
  Move(c, p.hip, {{0, {0, -0.1f}}, {q, {0, 0.0f}}, {h, {0, -0.1f}}, {h + q, {0, 0.0f}}, {T, {0, -0.1f}}});
  Key(c, p.torso, {{0, -18}, {q, -14}, {h, -18}, {h + q, -14}, {T, -18}});
  Key(c, p.head, {{0, 10}, {T, 10}});
  for (int s = 0; s < 2; ++s) {
    float o = s ? 0 : h;  // legs half a cycle apart
    // Moves a time by the leg's offset and wraps it into 0 to T: for the back leg 0.375 + 0.25 =
    // 0.625 becomes 0.125.
    auto at = [&](float t) {
      float x = t + o;
      return x >= T ? x - T : x;
    };
    // Thigh: forward reach then drive back; the shin folds high behind on the recovery.
    std::initializer_list<FloatKey> thigh = {{0, 42}, {q, 5}, {h, -38}, {h + q, 8}, {T, 42}};
    std::initializer_list<FloatKey> shin = {{0, -12}, {q, -18}, {h, -46}, {h + q, -108}, {T, -12}};
    std::initializer_list<FloatKey> arm = {{0, -52}, {q, 0}, {h, 62}, {h + q, 0}, {T, -52}};
    // Rebuilds a timeline with shifted times. For the back thigh, the keys at 0 and T both land on
    // 0.25 and the one at h on 0, giving -38, 8, 42, 42, 5 after sorting.
    auto shift = [&](std::initializer_list<FloatKey> keys, std::vector<FloatKey>& out) {
      out.clear();
      for (auto k : keys) out.push_back({at(k.time), k.value, Ease::InOutSine});
      std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
      if (out.front().time > 0) out.insert(out.begin(), {0, out.back().value, Ease::InOutSine});
      // The two keys that meet carry the same value, as the cycle closes on itself, so either may
      // go. Comparing times with == works because these quarter steps are exact in binary.
      out.erase(std::unique(out.begin(), out.end(), [](auto& a, auto& b) { return a.time == b.time; }), out.end());
      // Repeating the first value at T closes the loop without a jump.
      out.push_back({T, out.front().value, Ease::InOutSine});
    };
    shift(thigh, c.Bone(p.thigh[s]).rotate);
    shift(shin, c.Bone(p.shin[s]).rotate);
    shift(arm, c.Bone(p.upperArm[s]).rotate);
    for (auto& k : c.Bone(p.upperArm[s]).rotate) k.value = -k.value;  // arms swing against the legs
    Key(c, p.lowerArm[s], {{0, 88}, {T, 88}});
    Key(c, p.foot[s], {{0, 6}, {T, 6}});
  }
}

// One-shot blow that starts and ends in the same stance. Eases belong to the key where a span
// begins, so InQuad at 0.08 s speeds the arm up towards the reach at 0.14 s.
void Punch(SkeletonData& d, const Parts& p) {
  auto& c = d.AddClip("punch", 0.45f);
  const int back = 0, front = 1;
  // Wind up (coil back), snap forward, hold the reach, recover. The blow lands at 0.14 s.
  Move(c, p.hip,
       {{0, {0, -0.06f}}, {0.08f, {-0.04f, -0.1f}}, {0.14f, {0.1f, -0.12f}, Ease::OutCubic}, {0.45f, {0, -0.06f}}});
  Key(c, p.torso, {{0, -4}, {0.08f, 6, Ease::OutQuad}, {0.14f, -22, Ease::OutCubic}, {0.28f, -20}, {0.45f, -4}});
  Key(c, p.head, {{0, 4}, {0.14f, 14}, {0.45f, 4}});
  Key(c, p.upperArm[front],
      {{0, 40}, {0.08f, 20, Ease::InQuad}, {0.14f, 100, Ease::OutBack}, {0.28f, 98}, {0.45f, 40}});
  // The elbow opens from 120 to 4 degrees in 0.06 s, arriving together with the shoulder's swing
  // to 100.
  Key(c, p.lowerArm[front], {{0, 96}, {0.08f, 120, Ease::InQuad}, {0.14f, 4, Ease::OutCubic}, {0.28f, 8}, {0.45f, 96}});
  Key(c, p.upperArm[back], {{0, 30}, {0.14f, -30, Ease::OutCubic}, {0.28f, -26}, {0.45f, 30}});
  Key(c, p.lowerArm[back], {{0, 96}, {0.14f, 120}, {0.45f, 96}});
  // Lunge: the front leg steps out, the back leg braces straight.
  Key(c, p.thigh[front], {{0, 18}, {0.14f, 48, Ease::OutCubic}, {0.3f, 46}, {0.45f, 18}});
  Key(c, p.shin[front], {{0, -18}, {0.14f, -52}, {0.3f, -50}, {0.45f, -18}});
  Key(c, p.foot[front], {{0, 10}, {0.14f, 40}, {0.45f, 10}});
  Key(c, p.thigh[back], {{0, -4}, {0.14f, -30, Ease::OutCubic}, {0.3f, -28}, {0.45f, -4}});
  Key(c, p.shin[back], {{0, -18}, {0.14f, 0}, {0.3f, -2}, {0.45f, -18}});
  Key(c, p.foot[back], {{0, 10}, {0.14f, 30}, {0.45f, 10}});
  // "Hit" must stay on the time of the reach keys. "EndAnimation" equals the clip length.
  c.events = {{"Hit", 0.14f}, {"EndAnimation", 0.45f}};
}

void SkinFree(SkeletonData& d, const Parts& p) {
  // A short victory hop with both arms up, and the band blinking.
  auto& c = d.AddClip("skin free", 0.6f);
  Move(c, p.hip, {{0, {0, -0.05f}}, {0.25f, {0, 0.25f}, Ease::OutQuad}, {0.6f, {0, -0.05f}, Ease::InQuad}});
  for (int s = 0; s < 2; ++s) {
    // The front arm's 278 degrees plus 168 make 446, which is 86: almost straight up.
    Key(c, p.upperArm[s], {{0, 30}, {0.25f, 160 + 8.0f * s}, {0.6f, 30}});
    Key(c, p.lowerArm[s], {{0, 90}, {0.25f, 10}, {0.6f, 90}});
  }
  // Needs the "band" slot, so this clip has to be built after the slots.
  auto& band = c.Slot(d.FindSlot("band"));
  band.color = {{0, Color::White()}, {0.2f, Color{1, 1, 1, 0.3f}}, {0.6f, Color::White()}};
}

}  // namespace

// The order matters: slots take bone indices, the skins look slots up, and the clips need both
// bones and slots.
std::shared_ptr<SkeletonData> MakeStickFigure() {
  auto d = std::make_shared<SkeletonData>();
  Parts p = MakeBones(*d);
  const char* side[2] = {"back", "front"};
  // Draw order, back to front: far limbs, body and head, near limbs.
  for (int s = 0; s < 2; ++s) {
    // Inserting the body at the start of the second pass puts it after the far limbs and before
    // the near ones.
    if (s == 1) {
      d->AddSlot("torso", p.torso, "torso");
      d->AddSlot("head", p.head, "head");
      d->AddSlot("band", p.band, "band");
    }
    std::string n = side[s];
    // Slot names differ by side, but the attachment name is shared. Each skin files its shape
    // under slot and name together.
    d->AddSlot(n + "Thigh", p.thigh[s], "thigh");
    d->AddSlot(n + "Shin", p.shin[s], "shin");
    d->AddSlot(n + "Foot", p.foot[s], "foot");
    d->AddSlot(n + "UpperArm", p.upperArm[s], "upperArm");
    d->AddSlot(n + "LowerArm", p.lowerArm[s], "lowerArm");
    d->AddSlot(n + "Fist", p.lowerArm[s], "fist");
  }
  Dress(*d, d->DefaultSkin(), p,
        {Color::Rgb(0xf4f1ea), Color::Rgb(0xbcb8c8), Color::Rgb(0x16141d), Color::Rgb(0xd8343a), 0.045f});
  Dress(*d, d->AddSkin("ninja"), p,
        {Color::Rgb(0x1d1b26), Color::Rgb(0x3b3850), Color::Rgb(0x0b0a10), Color::Rgb(0xe8b52c), 0.04f});
  Skin& gold = d->AddSkin("gold");
  Dress(*d, gold, p, {Color::Rgb(0xf2c43d), Color::Rgb(0xb98a1c), Color::Rgb(0x2a1a08), Color::Rgb(0x2f6fe0), 0.045f});
  // Tints the band slot for this skin alone; it takes effect when slots are reset to the set-up
  // pose.
  gold.colors.push_back({d->FindSlot("band"), Color{0.9f, 0.95f, 1, 1}});
  Idle(*d, p);
  RunCycle(*d, p);
  Punch(*d, p);
  SkinFree(*d, p);
  // Taken off the 1.2 s idle loop when a queued clip has delay 0, so the track tests expect the
  // change at 1.08 s.
  d->defaultMix = 0.12f;
  return d;
}

}  // namespace engine::anim_test
