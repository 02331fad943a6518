// Bones, slots and the skins of the hero's stick figure.
#include "game/player/HeroFigure.h"

#include <functional>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace inkblade {
namespace {

using engine::Attachment;
using engine::Color;
using engine::SkeletonData;
using engine::Skin;
using engine::Vector2;
using namespace hero;

// Used for outlines and as the default eye colour; several skins also paint face parts with it.
const Color kInk = Color::Rgb(0x15131c);
// Outline width of the body and larger shapes. Small accessories go through Outlined with 0.02 to
// 0.03 instead, so that the line does not swamp them.
constexpr float kLine = 0.042f;

// Filled by position in each skin function, so the field order matters. Three colours are enough
// for a plain figure with an ink eye; turning eye2 off means spelling out the eye colour before
// it, as Knight does with kInk, false.
struct Look {
  Color body, back;  // near and far side
  Color head;        // face colour
  Color eye = kInk;
  bool eye2 = true;  // an eye drawn on the face
};

Attachment Outlined(Attachment a, float w = kLine) { return a.Outline(w, kInk).OwnOutline(); }
// A polygon with no points fills a slot without drawing a shape. It carries a real attachment
// name, so Put can later find it and swap in the visible piece.
Attachment None(const char* name) { return Attachment::Polygon(name, {}, Color::Clear()); }

// The limbs, torso and head every skin shares in shape, in the skin's colours. The near arm
// and the near leg each outline as one piece over the body.
void DressBody(SkeletonData& d, Skin& skin, const Look& look) {
  auto slot = [&](const std::string& n) { return d.FindSlot(n); };
  const char* side[2] = {"back", "front"};
  for (int s = 0; s < 2; ++s) {
    std::string n = side[s];
    Color c = s ? look.body : look.back;
    // Outline groups: on the near side the arm pieces share group 1 and the leg pieces group 2,
    // which is what joins each limb into one silhouette. The far side passes 0, which also turns
    // OwnOutline's flag off.
    int arm = s ? 1 : 0, leg = s ? 2 : 0;
    // Runs from the joint at the bone's origin along its x axis for the bone's length, so length
    // constants must match those in MakeHeroSkeleton. The second width keeps neighbours flush:
    // 0.125 * 0.88 gives 0.11, the lower arm's width, and 0.15 * 0.88 gives 0.132 against the
    // shin's 0.13.
    auto limb = [&](const char* name, float len, float w, int group) {
      return Attachment::Stroke(name, {0, 0}, {len, 0}, w, c, w * 0.88f)
          .Outline(kLine, kInk)
          .OwnOutline(group > 0, group);
    };
    d.Attach(skin, slot(n + "UpperArm"), limb("upperArm", kUpperArm, 0.125f, arm));
    d.Attach(skin, slot(n + "LowerArm"), limb("lowerArm", kLowerArm, 0.11f, arm));
    // Hand and foot are built without the limb helper, so they must repeat its group number by
    // hand; with another group they would drop out of the limb's joint outline.
    d.Attach(skin, slot(n + "Hand"),
             Attachment::Circle("hand", {0.02f, 0}, 0.078f, c).Outline(kLine, kInk).OwnOutline(s == 1, arm));
    d.Attach(skin, slot(n + "Thigh"), limb("thigh", kThigh, 0.15f, leg));
    d.Attach(skin, slot(n + "Shin"), limb("shin", kShin, 0.13f, leg));
    d.Attach(
        skin, slot(n + "Foot"),
        Attachment::Stroke("foot", {-0.02f, 0}, {0.15f, 0}, 0.095f, c).Outline(kLine, kInk).OwnOutline(s == 1, leg));
  }
  d.Attach(skin, slot("torso"),
           Attachment::Stroke("torso", {-0.02f, 0}, {kTorso, 0}, 0.2f, look.body, 0.25f).Outline(kLine, kInk));
  // In the head bone's upright axes the circle spans y 0.01 to 0.41, so it rests just above the
  // bone's origin. Hats and faces in the skins are placed against these numbers.
  d.Attach(skin, slot("head"), Attachment::Circle("head", {0.02f, 0.21f}, 0.2f, look.head).Outline(kLine, kInk));
  // Skins that pass eye2 as false still get an empty "face" here, which their own Put then
  // replaces with a visor or screen.
  d.Attach(skin, slot("face"),
           look.eye2 ? Attachment::Ellipse("face", {0.125f, 0.2f}, {0.03f, 0.048f}, look.eye) : None("face"));
  // Each skin starts with a blank in every accessory slot, so a skin function only names the
  // pieces it wears. A new accessory slot should be listed here as well as in AddSlots.
  for (const char* n : {"cape", "chest", "hatBack", "faceDetail", "hat", "hatDetail"}) d.Attach(skin, slot(n), None(n));
}

// Later entries win: Skin::Find returns the first match, so accessories replace in place.
void Put(SkeletonData& d, Skin& skin, const char* slot, Attachment a) {
  // The index comes from the skeleton, so AddSlots must have run before any skin is dressed.
  int i = d.FindSlot(slot);
  // Both slot and name must match. Ninja's "face", for example, overwrites the eye DressBody made,
  // while the same name in another slot would be left alone.
  for (auto& e : skin.entries)
    if (e.slot == i && e.attachment.name == a.name) {
      // The name was compared before this move, and the return keeps the moved-from attachment
      // from reaching the Attach below.
      e.attachment = std::move(a);
      return;
    }
  d.Attach(skin, i, std::move(a));
}

// For accessories that take the full kLine outline; pieces needing a thinner line call Outlined
// themselves.
Attachment Poly(const char* name, std::vector<Vector2> pts, Color c) {
  return Outlined(Attachment::Polygon(name, std::move(pts), c));
}

// A band round the head with two tails flying behind it.
Attachment Headband(Color c) {
  // The attachment name has to stay "hat", the name of the blank it replaces. Points are in head
  // axes with x forward: the band starts near x 0.2, and the tails end at x -0.42 and -0.4 with a
  // notch between them.
  return Poly("hat",
              {{0.205f, 0.27f},
               {0.195f, 0.35f},
               {-0.16f, 0.36f},
               {-0.3f, 0.45f},
               {-0.42f, 0.39f},
               {-0.28f, 0.33f},
               {-0.4f, 0.23f},
               {-0.26f, 0.23f},
               {-0.17f, 0.29f}},
              c);
}

// Face colour of the skins whose head differs from their clothes, and of Ninja's eye slit.
const Color kSkinTone = Color::Rgb(0xf1cfa5);

// Shows the pattern all skins follow: DressBody first, then Put for the differences. In the other
// order DressBody would add its blanks after the accessories instead of before them.
void Classic(SkeletonData& d, Skin& s) {
  DressBody(d, s, {Color::Rgb(0xf6f3ec), Color::Rgb(0xbdb8c9), Color::Rgb(0xf6f3ec)});
  Put(d, s, "hat", Headband(Color::Rgb(0xe0363c)));
}

void Ninja(SkeletonData& d, Skin& s) {
  Color body = Color::Rgb(0x25232f);
  DressBody(d, s, {body, Color::Rgb(0x45425a), body, Color::Rgb(0xfaf6ee)});
  // A slit of bare face round the eye.
  Put(d, s, "faceDetail",
      Outlined(Attachment::RoundedBox("faceDetail", {0.1f, 0.2f}, {0.2f, 0.1f}, 0.04f, kSkinTone), 0.02f));
  Put(d, s, "face", Attachment::Ellipse("face", {0.135f, 0.2f}, {0.026f, 0.038f}, kInk));
  Put(d, s, "hat", Headband(Color::Rgb(0xd8343a)));
  Put(d, s, "chest", Outlined(Attachment::Box("chest", {0, 0.02f}, {0.3f, 0.07f}, Color::Rgb(0xd8343a)), 0.02f));
}

void Knight(SkeletonData& d, Skin& s) {
  Color steel = Color::Rgb(0xb4bfcc);
  DressBody(d, s, {steel, Color::Rgb(0x77839a), steel, kInk, false});
  // Keeps the name "head" so that the box takes the place of the round head rather than joining
  // it.
  Put(d, s, "head", Attachment::RoundedBox("head", {0.01f, 0.22f}, {0.4f, 0.44f}, 0.12f, steel).Outline(kLine, kInk));
  Put(d, s, "face", Attachment::Box("face", {0.12f, 0.25f}, {0.19f, 0.045f}, kInk));
  Put(d, s, "faceDetail", Attachment::Box("faceDetail", {0.1f, 0.16f}, {0.08f, 0.025f}, Color::Rgb(0x5c6678)));
  Put(d, s, "hatBack",
      Poly("hatBack",
           {{0.0f, 0.42f}, {-0.12f, 0.56f}, {-0.38f, 0.52f}, {-0.46f, 0.34f}, {-0.3f, 0.44f}, {-0.1f, 0.36f}},
           Color::Rgb(0xd8343a)));
  // The chest bone sits at the foot of the torso, so y counts up from the hip: this piece runs
  // from 0.06 below it to 0.46 above.
  Put(d, s, "chest",
      Poly("chest", {{0.13f, 0.46f}, {0.13f, -0.06f}, {-0.13f, -0.06f}, {-0.13f, 0.46f}}, Color::Rgb(0x2f56b0)));
  Put(d, s, "cape",
      Poly("cape", {{0.02f, 0.02f}, {-0.1f, 0.04f}, {-0.42f, -0.76f}, {-0.14f, -0.86f}, {0.04f, -0.7f}},
           Color::Rgb(0x24418a)));
}

void Pirate(SkeletonData& d, Skin& s) {
  DressBody(d, s, {Color::Rgb(0xece3cf), Color::Rgb(0xb0a68e), kSkinTone});
  Put(d, s, "hat",
      Poly("hat",
           {{0.3f, 0.33f},
            {0.16f, 0.47f},
            {0.08f, 0.56f},
            {-0.14f, 0.56f},
            {-0.22f, 0.46f},
            {-0.32f, 0.33f},
            {0, 0.38f}},
           Color::Rgb(0x221f2b)));
  Put(d, s, "hatBack", Attachment::Circle("hatBack", {-0.02f, 0.48f}, 0.035f, Color::Rgb(0xf4f1ea)));
  Put(d, s, "faceDetail", Poly("faceDetail", {{0.2f, 0.3f}, {0.215f, 0.28f}, {-0.17f, 0.13f}, {-0.18f, 0.16f}}, kInk));
  Put(d, s, "face", Attachment::Ellipse("face", {0.125f, 0.21f}, {0.055f, 0.05f}, kInk));
  Put(d, s, "chest",
      Poly("chest", {{0.13f, 0.06f}, {0.13f, -0.04f}, {-0.13f, -0.04f}, {-0.13f, 0.06f}}, Color::Rgb(0xc0392b)));
}

void Samurai(SkeletonData& d, Skin& s) {
  Color red = Color::Rgb(0xb8322c);
  DressBody(d, s, {red, Color::Rgb(0x7a221e), kSkinTone});
  Put(d, s, "hat",
      Poly("hat",
           {{0.25f, 0.3f}, {0.2f, 0.4f}, {0.02f, 0.47f}, {-0.2f, 0.4f}, {-0.27f, 0.26f}, {-0.12f, 0.3f}, {0.0f, 0.33f}},
           Color::Rgb(0x1f1d24)));
  // The crest rises to y 0.64 while the hat stops at 0.47, so it shows above the hat although its
  // slot comes earlier.
  Put(d, s, "hatBack",
      Poly("hatBack", {{0.02f, 0.44f}, {0.16f, 0.62f}, {0.1f, 0.64f}, {0.02f, 0.52f}, {-0.06f, 0.64f}, {-0.12f, 0.62f}},
           Color::Rgb(0xe8b52c)));
  Put(d, s, "chest",
      Poly("chest", {{0.14f, 0.44f}, {0.14f, 0.0f}, {-0.14f, 0.0f}, {-0.14f, 0.44f}}, Color::Rgb(0x2a2730)));
  Put(d, s, "faceDetail", Attachment::Box("faceDetail", {0.05f, 0.08f}, {0.18f, 0.03f}, Color::Rgb(0xe8b52c)));
}

void Viking(SkeletonData& d, Skin& s) {
  DressBody(d, s, {Color::Rgb(0x8d6b47), Color::Rgb(0x5e4630), kSkinTone});
  Color iron = Color::Rgb(0x8e98a4), horn = Color::Rgb(0xf1e6c6);
  // The horns use the slots on either side of "hat" in the AddSlots order, so one sits behind the
  // helmet and the other in front of it.
  Put(d, s, "hatBack",
      Poly("hatBack", {{-0.12f, 0.36f}, {-0.3f, 0.44f}, {-0.34f, 0.62f}, {-0.22f, 0.5f}, {-0.06f, 0.44f}}, horn));
  Put(d, s, "hat",
      Poly("hat", {{0.23f, 0.29f}, {0.16f, 0.41f}, {0.02f, 0.45f}, {-0.14f, 0.41f}, {-0.22f, 0.29f}}, iron));
  Put(d, s, "hatDetail",
      Poly("hatDetail", {{0.12f, 0.38f}, {0.3f, 0.46f}, {0.34f, 0.64f}, {0.22f, 0.52f}, {0.06f, 0.44f}}, horn));
  Put(d, s, "faceDetail",
      Poly("faceDetail",
           {{0.215f, 0.15f}, {0.2f, 0.04f}, {0.08f, -0.12f}, {-0.04f, -0.04f}, {-0.08f, 0.14f}, {0.06f, 0.12f}},
           Color::Rgb(0xd9822b)));
  Put(d, s, "cape",
      Poly("cape", {{0.02f, 0.04f}, {-0.14f, 0.06f}, {-0.32f, -0.62f}, {-0.08f, -0.7f}, {0.04f, -0.56f}},
           Color::Rgb(0x6a5a4c)));
}

void Robot(SkeletonData& d, Skin& s) {
  Color metal = Color::Rgb(0x9eabb9);
  DressBody(d, s, {metal, Color::Rgb(0x66717f), metal, kInk, false});
  Put(d, s, "head", Attachment::RoundedBox("head", {0.01f, 0.2f}, {0.42f, 0.38f}, 0.06f, metal).Outline(kLine, kInk));
  Put(d, s, "face",
      Outlined(Attachment::RoundedBox("face", {0.1f, 0.23f}, {0.22f, 0.1f}, 0.03f, Color::Rgb(0x3fe3ff)), 0.025f));
  // The stem ends at y 0.54, inside the bulb below, which spans 0.51 to 0.61 at the same x of
  // -0.06. Move both together or the antenna comes apart.
  Put(d, s, "hatBack",
      Outlined(Attachment::Stroke("hatBack", {-0.02f, 0.38f}, {-0.06f, 0.54f}, 0.03f, Color::Rgb(0x5a6472)), 0.02f));
  Put(d, s, "hat", Outlined(Attachment::Circle("hat", {-0.06f, 0.56f}, 0.05f, Color::Rgb(0xff4b3e)), 0.025f));
  Put(d, s, "chest",
      Outlined(Attachment::RoundedBox("chest", {0, 0.26f}, {0.2f, 0.16f}, 0.03f, Color::Rgb(0x4d5764)), 0.02f));
}

void Wizard(SkeletonData& d, Skin& s) {
  DressBody(d, s, {Color::Rgb(0x6243b4), Color::Rgb(0x3c2a74), kSkinTone});
  Color hat = Color::Rgb(0x4a3194);
  Put(d, s, "hat", Poly("hat", {{0.3f, 0.32f}, {0.12f, 0.42f}, {-0.22f, 0.9f}, {-0.08f, 0.42f}, {-0.28f, 0.33f}}, hat));
  Put(d, s, "hatBack", Outlined(Attachment::Circle("hatBack", {-0.2f, 0.88f}, 0.05f, Color::Rgb(0xf5cd3c)), 0.02f));
  Put(d, s, "faceDetail",
      Poly("faceDetail", {{0.22f, 0.17f}, {0.18f, 0.02f}, {0.06f, -0.3f}, {-0.02f, -0.06f}, {-0.06f, 0.14f}},
           Color::Rgb(0xf2f0f6)));
  Put(d, s, "cape",
      Poly("cape", {{0.02f, 0.04f}, {-0.12f, 0.06f}, {-0.4f, -0.86f}, {-0.08f, -0.92f}, {0.06f, -0.8f}},
           Color::Rgb(0x2d1f57)));
}

void Astronaut(SkeletonData& d, Skin& s) {
  Color suit = Color::Rgb(0xf1f3f7);
  DressBody(d, s, {suit, Color::Rgb(0xb3bac6), suit, kInk, false});
  // Radius 0.23 instead of the shared 0.2 makes the head read as a helmet around the visor.
  Put(d, s, "head", Attachment::Circle("head", {0.02f, 0.22f}, 0.23f, suit).Outline(kLine, kInk));
  Put(d, s, "face",
      Outlined(Attachment::Ellipse("face", {0.08f, 0.23f}, {0.14f, 0.12f}, Color::Rgb(0x27406b)), 0.025f));
  Put(d, s, "faceDetail", Attachment::Ellipse("faceDetail", {0.13f, 0.28f}, {0.04f, 0.025f}, Color::Rgb(0x9fc3ff), 20));
  // The cape slot holds a plain block here, 0.22 wide and 0.46 high, set behind the back.
  Put(d, s, "cape",
      Poly("cape", {{-0.08f, 0.06f}, {-0.3f, 0.06f}, {-0.3f, -0.4f}, {-0.08f, -0.4f}}, Color::Rgb(0xc9ced8)));
  Put(d, s, "chest", Outlined(Attachment::Box("chest", {0.02f, 0.3f}, {0.14f, 0.1f}, Color::Rgb(0xe0453a)), 0.02f));
}

void Cowboy(SkeletonData& d, Skin& s) {
  DressBody(d, s, {Color::Rgb(0x3f72b8), Color::Rgb(0x294d80), kSkinTone});
  Color leather = Color::Rgb(0x8b5a2b);
  Put(d, s, "hat",
      Poly("hat",
           {{0.36f, 0.36f},
            {0.2f, 0.36f},
            {0.16f, 0.56f},
            {-0.16f, 0.56f},
            {-0.2f, 0.36f},
            {-0.34f, 0.4f},
            {-0.3f, 0.31f},
            {0.32f, 0.3f}},
           leather));
  Put(d, s, "faceDetail",
      Poly("faceDetail", {{0.23f, 0.2f}, {0.2f, 0.06f}, {0.02f, 0.02f}, {-0.08f, 0.16f}}, Color::Rgb(0xc8352e)));
  Put(d, s, "chest",
      Poly("chest", {{0.14f, 0.46f}, {0.06f, 0.46f}, {0.06f, 0.0f}, {-0.14f, 0.0f}, {-0.14f, 0.46f}},
           Color::Rgb(0x7a4a24)));
}

// The weapons sit in the near hand, across the fist: the sword's blade and the crossbow's
// stock leave the hand at right angles, so one wrist angle shows both well.
void Weapons(SkeletonData& d) {
  // Each weapon is three attachments of one name, spread over three slots, so all three slots have
  // to name the same weapon to show it whole. They are stored once, in the default skin, not in
  // each named skin.
  Skin& skin = d.DefaultSkin();
  int w = d.FindSlot("weapon");
  Color blade = Color::Rgb(0xdfe7f0), grip = Color::Rgb(0x5a3a22), gold = Color::Rgb(0xe8b52c),
        wood = Color::Rgb(0x8b5a2b);
  Attachment sword =
      Poly("sword", {{-0.03f, 0.12f}, {0.03f, 0.12f}, {0.035f, 0.86f}, {0, 0.98f}, {-0.035f, 0.86f}}, blade);
  d.Attach(skin, w, sword);
  int g = d.FindSlot("weaponGrip");
  // The slot names do not describe the sword's parts: the gold crosspiece goes into weaponGrip,
  // over the root of the blade, and the brown handle into weaponTip, beneath it.
  d.Attach(skin, g, Outlined(Attachment::RoundedBox("sword", {0, 0.1f}, {0.24f, 0.05f}, 0.02f, gold), 0.03f));
  int p = d.FindSlot("weaponTip");
  d.Attach(skin, p, Outlined(Attachment::Stroke("sword", {0, -0.1f}, {0, 0.06f}, 0.05f, grip), 0.03f));
  // The crossbow, a little larger than life so it reads at phone size.
  auto big = [](std::vector<Vector2> pts) {
    // Scales a private copy of the points about the hand's origin, so 0.34 becomes 0.442. Outline
    // widths are not scaled.
    for (auto& p : pts) p = p * 1.3f;
    return pts;
  };
  d.Attach(
      skin, w,
      Poly("crossbow",
           big({{-0.26f, 0.035f}, {0.34f, 0.035f}, {0.34f, -0.03f}, {-0.1f, -0.03f}, {-0.2f, -0.1f}, {-0.3f, -0.08f}}),
           wood));
  d.Attach(skin, g,
           Outlined(Attachment::Polygon("crossbow",
                                        big({{0.3f, 0.0f},
                                             {0.2f, 0.26f},
                                             {0.23f, 0.27f},
                                             {0.35f, 0.02f},
                                             {0.35f, -0.02f},
                                             {0.23f, -0.27f},
                                             {0.2f, -0.26f},
                                             {0.3f, 0.0f}}),
                                        Color::Rgb(0x3b3f4a)),
                    0.03f));
  // The string's ends share the bow's points at (0.2, ±0.26) before scaling, so a change to one
  // shape needs the same change in the other. It has no outline, being too thin to carry one.
  d.Attach(skin, p,
           Attachment::Polygon(
               "crossbow",
               big({{0.2f, 0.26f}, {0.06f, 0.0f}, {0.2f, -0.26f}, {0.21f, -0.25f}, {0.08f, 0.0f}, {0.21f, 0.25f}}),
               Color::Rgb(0xe9e4d6)));
}

// Slots are added from the far side to the near one, and this order decides what covers what:
// cape, back leg and arm, torso and head, front leg, weapon, front arm.
void AddSlots(SkeletonData& d, int cape, int chest, int head, int hand[2], const int arm[2][2], const int leg[2][3]) {
  const char* side[2] = {"back", "front"};
  d.AddSlot("cape", cape, "cape");
  for (int s = 0; s < 2; ++s) {
    std::string n = side[s];
    // Body and head go in once the back limbs are complete and before the front ones, which places
    // them between the two sides.
    if (s == 1) {
      d.AddSlot("torso", d.FindBone("torso"), "torso");
      d.AddSlot("chest", chest, "chest");
      d.AddSlot("hatBack", head, "hatBack");
      d.AddSlot("head", head, "head");
      d.AddSlot("faceDetail", head, "faceDetail");
      d.AddSlot("face", head, "face");
      d.AddSlot("hat", head, "hat");
      d.AddSlot("hatDetail", head, "hatDetail");
    }
    // The third argument matches the attachment names used in DressBody. Both sides share names
    // such as "thigh"; the slot tells them apart.
    d.AddSlot(n + "Thigh", leg[s][0], "thigh");
    d.AddSlot(n + "Shin", leg[s][1], "shin");
    d.AddSlot(n + "Foot", leg[s][2], "foot");
    // The weapon follows the near hand and is added before the near arm, so the fist closes over
    // the handle.
    if (s == 1) {
      d.AddSlot("weaponTip", hand[1], "");
      d.AddSlot("weapon", hand[1], "");
      d.AddSlot("weaponGrip", hand[1], "");
    }
    d.AddSlot(n + "UpperArm", arm[s][0], "upperArm");
    d.AddSlot(n + "LowerArm", arm[s][1], "lowerArm");
    d.AddSlot(n + "Hand", hand[s], "hand");
  }
}

}  // namespace

// The order of steps is fixed: bones give the indices slots need, and slots must exist before
// skins and weapons look them up by name. Callers get a pointer to const, so the finished skeleton
// can be shared but not changed through it.
std::shared_ptr<const SkeletonData> MakeHeroSkeleton() {
  auto d = std::make_shared<SkeletonData>();
  int root = d->AddBone("root", -1, 0, 0, 0, 0);
  int hip = d->AddBone("hip", root, 0, kHipHeight, 0, 0);
  // Turned by 90 degrees, so the torso's x axis points up and its children's x offsets, such as
  // kShoulder, are heights along the spine.
  int torso = d->AddBone("torso", hip, 0, 0, 90, kTorso);
  // Head, chest and cape bones turn back to the world's axes, so their shapes are authored
  // with x forward and y up.
  int head = d->AddBone("head", torso, kTorso + 0.03f, 0, -90, 0.4f);
  int chest = d->AddBone("chest", torso, 0, 0, -90, 0);
  int cape = d->AddBone("cape", torso, kShoulder + 0.02f, 0, -90, 0.8f);
  const char* side[2] = {"back", "front"};
  int arm[2][2], leg[2][3], hand[2];
  for (int s = 0; s < 2; ++s) {
    std::string n = side[s];
    // Angles add up along the chain: 90 from the torso plus 180 points the arm straight down, and
    // the lower arm and hand continue that line with 0.
    arm[s][0] = d->AddBone(n + "UpperArm", torso, kShoulder, 0, 180, kUpperArm);
    arm[s][1] = d->AddBone(n + "LowerArm", arm[s][0], kUpperArm, 0, 0, kLowerArm);
    hand[s] = d->AddBone(n + "Hand", arm[s][1], kLowerArm, 0, 0, 0);
    leg[s][0] = d->AddBone(n + "Thigh", hip, 0, 0, -90, kThigh);
    leg[s][1] = d->AddBone(n + "Shin", leg[s][0], kThigh, 0, 0, kShin);
    // The leg hangs at -90, so adding 90 brings the foot level, toes towards +x.
    leg[s][2] = d->AddBone(n + "Foot", leg[s][1], kShin, 0, 90, 0.15f);
  }
  AddSlots(*d, cape, chest, head, hand, arm, leg);
  // The default skin is the classic look; every named skin re-dresses the whole figure.
  Classic(*d, d->DefaultSkin());
  Weapons(*d);
  const std::pair<const char*, void (*)(SkeletonData&, Skin&)> skins[] = {
      {"Classic", Classic}, {"Ninja", Ninja}, {"Knight", Knight}, {"Pirate", Pirate},       {"Samurai", Samurai},
      {"Viking", Viking},   {"Robot", Robot}, {"Wizard", Wizard}, {"Astronaut", Astronaut}, {"Cowboy", Cowboy},
  };
  // Each reference from AddSkin is used up before the next skin is added, so none is held while
  // the skeleton grows.
  for (auto& [name, dress] : skins) dress(*d, d->AddSkin(name));
  hero_detail::AddHeroClips(*d);
  d->defaultMix = 0.08f;
  return d;
}

}  // namespace inkblade
