/*
 * Draws the level's gates, cliffs, exit door, lock and pickups as layered shapes, later shapes
 * covering earlier ones. A still piece hands DrawStatic a builder, which runs only when the kept
 * mesh is out of date; in other frames the mesh is copied. A builder may therefore depend on
 * nothing changeable beyond the look and the inputs passed with it. Moving parts, such as the
 * door's glow and the pickups, are drawn afresh from the app's time. Hash01 supplies the
 * irregularities, so a rebuilt mesh comes out the same as before.
 */
#include "game/level/LevelLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "game/level/LookColor.h"

namespace inkblade {

using look::Alpha;
using look::Mix;
using look::Rgb;

using engine::Color;
using engine::DrawList;
using engine::Vector2;

// Unsigned arithmetic wraps on overflow, which the mixing relies on; signed ints would make it
// undefined. The lowest 24 bits are divided by 2 to the 24th, so the result can be 0 but stays
// below 1, and a float holds 24 bits exactly, so it is not rounded up.
float Hash01(int i, int seed) {
  unsigned h = static_cast<unsigned>(i) * 374761393u + static_cast<unsigned>(seed) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

// The search through the scene's objects runs only while no camera is held; later calls use the
// kept reference. The result is null when none is found.
engine::Camera* LevelRenderer::FindCamera() {
  if (!camera_) camera_ = app().FindObjectOfType<engine::Camera>();
  return camera_.Get();
}

// Inputs are compared exactly, and in number too, as std::equal gets both ends of both ranges. The
// look and inputs are stored before building, so the next frame compares against what this mesh
// was made from. The copy to the list happens on every call, rebuilt or not.
void LevelRenderer::DrawStatic(DrawList& list, std::initializer_list<float> inputs,
                               const std::function<void(DrawList&)>& build, Vector2 offset) {
  if (mesh_.Stale(list) || meshLook_ != look ||
      !std::equal(inputs.begin(), inputs.end(), meshInputs_.begin(), meshInputs_.end())) {
    meshLook_ = look;
    meshInputs_.assign(inputs);
    build(mesh_.Begin(list));
    mesh_.End();
  }
  mesh_.DrawTo(list, offset);
}

// ---- gates, cliffs and the door ----

void GateRenderer::Draw(DrawList& list) {
  if (!look) return;
  DrawStatic(list, {size.x, size.y}, [this](DrawList& l) { DrawGate(l); });
}

// Coordinates run from -hw to hw and -hh to hh about the object's origin. The outline goes down
// first and 0.06 wider on both sides, so it shows as a dark edge and through the gaps between
// planks.
void GateRenderer::DrawGate(DrawList& list) {
  const ThemePalette& pal = look->palette;
  const GateRecipe& gate = look->gate;
  const float hw = size.x / 2, hh = size.y / 2;
  list.FillRect({-hw - 0.06f, -hh}, {hw + 0.06f, hh}, pal.outline);
  // Planks, lit from the left.
  const int planks = gate.planks;
  // With a width of 1.2 and four planks each share is 0.3; the first plank covers -0.57 to -0.33,
  // leaving a gap of 0.06 before the next.
  const float pw = size.x / planks;
  for (int i = 0; i < planks; ++i) {
    float a = -hw + i * pw + 0.03f, b = -hw + (i + 1) * pw - 0.03f;
    list.FillRect({a, -hh}, {b, hh}, Mix(pal.wood, pal.woodDark, 0.15f * i));
    list.FillRect({a, -hh}, {a + 0.06f, hh}, Alpha(Rgb(0xffffff), 0.12f));
    for (int g = 0; g < gate.grainLines; ++g) {  // wood grain
      // Numbering by i * 7 + g gives each grain line its own height for up to seven lines a plank;
      // an eighth would repeat the first line of the next plank.
      float y = -hh + Hash01(i * 7 + g, 61) * size.y;
      list.StrokeLine({a + 0.08f, y}, {b - 0.08f, y + 0.4f}, 0.025f, Alpha(pal.woodDark, 0.6f));
    }
  }
  // Iron bands with rivets.
  for (float y = -hh + 1.0f; y < hh - 0.8f; y += gate.bandSpacing) {
    // Bands start 1 above the foot and stop 0.8 short of the top, near the lintel. A gate 12 high
    // with a spacing of 2 gets six, from y -5 to 5. The spacing must be above zero or the loop
    // would not end.
    list.FillRect({-hw - 0.04f, y - 0.13f}, {hw + 0.04f, y + 0.13f}, pal.iron);
    list.FillRect({-hw - 0.04f, y + 0.07f}, {hw + 0.04f, y + 0.13f}, Alpha(Rgb(0xffffff), 0.15f));
    for (int r = 0; r < planks; ++r)
      list.FillCircle({-hw + (r + 0.5f) * pw, y}, 0.055f, Mix(pal.iron, Rgb(0xffffff), 0.35f));
  }
  // Iron teeth at the foot (it rises out of the way) and a stone lintel on top.
  for (int i = 0; i < gate.teeth; ++i) {
    // Each tooth stands in the middle of an equal share of the width: three on a width of 1.2 are
    // at -0.4, 0 and 0.4. The tips reach 0.3 below the gate's nominal size.
    float x = -hw + (i + 0.5f) * size.x / gate.teeth;
    list.FillTriangle({x - 0.13f, -hh + 0.02f}, {x + 0.13f, -hh + 0.02f}, {x, -hh - 0.3f}, pal.iron);
  }
  list.FillRoundedRect({-hw - 0.25f, hh - 0.6f}, {hw + 0.25f, hh}, 0.08f, pal.stoneDark);
  list.FillRoundedRect({-hw - 0.2f, hh - 0.52f}, {hw + 0.2f, hh - 0.06f}, 0.06f, pal.stone);
}

void CliffRenderer::Draw(DrawList& list) {
  if (!look) return;
  // The facing is passed as a number because inputs are floats; without it, turning the cliff
  // would leave the old mesh in use.
  DrawStatic(list, {size.x, size.y, faceRight ? 1.0f : 0.0f}, [this](DrawList& l) { DrawCliff(l); });
}

void CliffRenderer::DrawCliff(DrawList& list) {
  const ThemePalette& pal = look->palette;
  const CliffRecipe& cliff = look->cliff;
  const float hw = size.x / 2, hh = size.y / 2, face = faceRight ? 1.0f : -1.0f;
  list.FillRectGradient({-hw, -hh}, {hw, hh}, pal.stoneDark, Mix(pal.stoneDark, pal.stone, 0.5f));
  // Stacked slabs jutting towards the level, each lit on top and shadowed below.
  const float row = cliff.slab;
  // The count is cut to whole slabs: 40 high with slabs of 1.5 gives 26, covering 39, and the
  // gradient behind fills the rest. The slab height must be above zero.
  for (int i = 0; i < static_cast<int>(size.y / row); ++i) {
    const float y0 = -hh + i * row, y1 = y0 + row - 0.06f;
    const float jut = 0.15f + 0.45f * Hash01(i, 67);
    // Slabs begin behind the centre line and end 0.15 to 0.6 past the face. With hw 1.5, facing
    // right and hashes of 0.5, inner is -0.75 and outer 1.875.
    const float inner = -face * hw * (0.2f + 0.6f * Hash01(i, 73));
    const float outer = face * (hw + jut);
    // Facing left makes outer the smaller of the two, so they are sorted to keep the rectangle's
    // corners in order.
    const Vector2 lo{std::min(inner, outer), y0}, hi{std::max(inner, outer), y1};
    const Color c = Mix(pal.stone, pal.stoneDark, 0.15f + 0.5f * Hash01(i, 71));
    list.FillRoundedRect(lo - Vector2{0.03f, 0.03f}, hi + Vector2{0.03f, 0.0f}, 0.14f, pal.outline);
    list.FillRoundedRect(lo, hi, 0.12f, c);
    list.FillRect({lo.x + 0.1f, y1 - 0.1f}, {hi.x - 0.1f, y1 - 0.03f}, Alpha(Rgb(0xffffff), 0.16f));
    list.FillRect({lo.x + 0.1f, y0 + 0.02f}, {hi.x - 0.1f, y0 + 0.14f}, Alpha(pal.outline, 0.25f));
    // ledgeAbove is the share of slabs left bare: at 0.7 roughly three in ten are dressed, at 0
    // all of them, at 1 none.
    if (Hash01(i, 79) < cliff.ledgeAbove) continue;
    if (cliff.ledge == LedgeStyle::Embers) {
      list.FillEllipse({(lo.x + hi.x) / 2, y0 + row * 0.5f}, {0.25f, 0.05f}, Alpha(pal.glow, 0.7f));
    } else {  // grass, moss or snow resting on the ledge
      const float x = outer - face * 0.35f;
      list.FillEllipse({x, y1 + 0.02f}, {0.42f, 0.12f}, pal.topShade);
      list.FillEllipse({x, y1 + 0.06f}, {0.36f, 0.09f}, pal.top);
    }
  }
}

namespace {
// The arch outline: straight jambs and a round head, from the bottom left round to the right.
std::vector<Vector2> ArchPoints(float halfWidth, float height) {
  // The head is a half circle of radius halfWidth resting on the jambs, so its top is exactly at
  // `height`, which must be at least halfWidth. The angle falls from pi to 0: step 0 is the left
  // end of the curve, step 8 the top, step 16 the right end.
  std::vector<Vector2> pts{{-halfWidth, 0}};
  const float spring = height - halfWidth;
  for (int i = 0; i <= 16; ++i) {
    float a = engine::math::Pi * (1 - i / 16.0f);
    pts.push_back({std::cos(a) * halfWidth, spring + std::sin(a) * halfWidth});
  }
  pts.push_back({halfWidth, 0});
  return pts;
}
}  // namespace

void DoorRenderer::Draw(DrawList& list) {
  if (!look) return;
  const ThemePalette& pal = look->palette;
  const DoorRecipe& door = look->door;
  const float hw = kDoorWidth / 2, h = kDoorHeight;
  const float t = static_cast<float>(app().time().time);
  DrawStatic(list, {}, [this](DrawList& l) { DrawFrame(l); });
  // The way out: a deep glow that breathes.
  float pulse = door.pulseRest + door.pulseDepth * std::sin(t * door.pulseSpeed);
  // Translucent ellipses are stacked from the largest down, so the overlap grows brightest in the
  // middle. Before the pulse scales them, the fifth ring is as wide as the opening.
  for (int i = door.glowRings; i >= 1; --i)
    list.FillEllipse({0, h * 0.42f}, Vector2{hw * 0.2f * i, h * 0.09f * i} * pulse, Alpha(pal.glow, door.glowAlpha));
  list.FillEllipse({0, h * 0.42f}, {hw * 0.22f, h * 0.16f}, Alpha(Rgb(0xffffff), 0.7f));
  // Drawn after the glow to cover its lower edge; inside the kept frame it would lie beneath it.
  list.FillRoundedRect({-hw - 0.7f, -0.05f}, {hw + 0.7f, 0.22f}, 0.06f, pal.stoneDark);  // doorstep
}

// The arch and the dark opening: all of the door that does not move.
void DoorRenderer::DrawFrame(DrawList& list) {
  const ThemePalette& pal = look->palette;
  const float hw = kDoorWidth / 2, h = kDoorHeight;
  // Width and height grow by the same amount, so the curves of all three arches share one centre
  // at h - hw and the stone band has an even thickness.
  list.FillPolygon(ArchPoints(hw + 0.5f, h + 0.5f), pal.outline);
  list.FillPolygon(ArchPoints(hw + 0.42f, h + 0.42f), pal.stone);
  // Voussoirs round the head and blocks down the jambs.
  for (int i = 1; i < 8; ++i) {
    // Seven joints at multiples of 22.5 degrees; 0 and 180 are left out, as the head meets the
    // jambs there.
    float a = engine::math::Pi * i / 8;
    Vector2 c{0, h - hw};
    list.StrokeLine(c + Vector2{std::cos(a), std::sin(a)} * hw, c + Vector2{std::cos(a), std::sin(a)} * (hw + 0.42f),
                    0.05f, pal.stoneDark);
  }
  for (float y = 0.55f; y < h - hw; y += 0.6f)
    for (float s : {-1.0f, 1.0f}) list.StrokeLine({s * hw, y}, {s * (hw + 0.42f), y}, 0.05f, pal.stoneDark);
  list.FillPolygon(ArchPoints(hw, h), look->door.opening);
}

void LockRenderer::Draw(DrawList& list) {
  if (!look) return;
  DrawStatic(list, {}, [this](DrawList& l) { DrawLock(l); });
}

void LockRenderer::DrawLock(DrawList& list) {
  const ThemePalette& pal = look->palette;
  const float hw = kDoorWidth / 2, h = kDoorHeight;
  // The same arch as the opening in DrawFrame, so the cover fits it exactly.
  list.FillPolygon(ArchPoints(hw, h), pal.woodDark);
  for (int i = 0; i < 4; ++i) {  // boards across the opening
    float x0 = -hw + i * kDoorWidth / 4 + 0.03f, x1 = -hw + (i + 1) * kDoorWidth / 4 - 0.03f;
    // The outer boards stop lower because the round head drops away at the sides.
    float top = i == 0 || i == 3 ? h - hw * 0.55f : h - 0.12f;
    list.FillRect({x0, 0.05f}, {x1, top}, Mix(pal.wood, pal.woodDark, 0.2f * (i % 2)));
  }
  for (float y : {0.8f, h - 1.2f}) {  // cross braces with nails
    list.FillRect({-hw, y - 0.14f}, {hw, y + 0.14f}, pal.woodDark);
    for (float x : {-hw + 0.2f, hw - 0.2f}) list.FillCircle({x, y}, 0.05f, pal.iron);
  }
  // Chains in an X and a heavy padlock.
  for (float s : {-1.0f, 1.0f})
    for (int i = 0; i <= 8; ++i) {
      // Nine links run along each diagonal; `s` swaps the sides, so the two chains cross at the
      // fifth link.
      Vector2 a{s * -hw * 0.9f, 0.4f}, b{s * hw * 0.9f, h - 0.9f};
      Vector2 p = a + (b - a) * (i / 8.0f);
      list.StrokeCircle(p, 0.09f, 0.045f, Mix(pal.iron, Rgb(0xb8bcc4), 0.5f));
    }
  const Vector2 c{0, h * 0.45f};
  // The shackle comes before the body, which hides its ends.
  list.FillArc(c + Vector2{0, 0.22f}, 0.2f, 0.3f, 0, 180, Rgb(0x9aa0a8));
  list.FillRoundedRect(c - Vector2{0.36f, 0.3f}, c + Vector2{0.36f, 0.24f}, 0.08f, Rgb(0x3a2a10));
  list.FillRoundedRect(c - Vector2{0.32f, 0.26f}, c + Vector2{0.32f, 0.2f}, 0.07f, Rgb(0xe0b13f));
  list.FillCircle(c + Vector2{0, -0.02f}, 0.07f, Rgb(0x3a2a10));
  list.FillRect(c + Vector2{-0.025f, -0.17f}, c + Vector2{0.025f, -0.03f}, Rgb(0x3a2a10));
}

// ---- pickups ----

void PickupRenderer::Draw(DrawList& list) {
  // Only "Sword" and "CrossBow" have a branch of their own; any other kind gets the heart, and
  // only "Healing" the red halo and disc.
  const float t = static_cast<float>(app().time().time);
  const Color halo = kind == "Healing" ? Rgb(0xff6b7a) : Rgb(0xfff1a8);
  for (int i = 4; i >= 1; --i) list.FillCircle({0, 0}, 0.22f + 0.11f * i + 0.03f * std::sin(t * 3), Alpha(halo, 0.1f));
  list.FillCircle({0, 0}, 0.46f, Rgb(0x141018));
  list.FillCircle({0, 0}, 0.41f, kind == "Healing" ? Rgb(0x5a1d2a) : Rgb(0x2a3550));
  const Color outline = Rgb(0x0d0a10);
  if (kind == "Sword") {
    // The sword is drawn upright and tilted by this transform, which must be popped before the
    // branch ends or later drawing would be tilted too.
    list.PushTransform(engine::Affine2D::Rotate(-45));
    Vector2 blade[] = {{-0.06f, -0.08f}, {0.06f, -0.08f}, {0.06f, 0.42f}, {0, 0.52f}, {-0.06f, 0.42f}};
    list.FillConvex(blade, Rgb(0xe6edf5));
    list.StrokePolyline(blade, 0.03f, outline, true);
    list.StrokeLine({0, -0.05f}, {0, 0.44f}, 0.02f, Rgb(0xa9b6c6));
    list.FillRoundedRect({-0.2f, -0.14f}, {0.2f, -0.07f}, 0.03f, Rgb(0xe0b13f));
    list.FillRect({-0.04f, -0.34f}, {0.04f, -0.14f}, Rgb(0x6b3f1f));
    list.FillCircle({0, -0.37f}, 0.06f, Rgb(0xe0b13f));
    list.PopTransform();
  } else if (kind == "CrossBow") {
    list.FillArc({0, -0.05f}, 0.3f, 0.38f, 20, 140, Rgb(0x3a2a1a));
    list.StrokeLine({-0.3f, 0.05f}, {0.3f, 0.05f}, 0.025f, Rgb(0xe8e0d0));
    list.FillRoundedRect({-0.05f, -0.36f}, {0.05f, 0.3f}, 0.03f, Rgb(0x8a5a2e));
    list.StrokeLine({0, -0.1f}, {0, 0.4f}, 0.035f, Rgb(0xc9ced6));
    list.FillTriangle({-0.07f, 0.36f}, {0.07f, 0.36f}, {0, 0.47f}, Rgb(0xc9ced6));
  } else {
    const Color red = Rgb(0xf0414f);
    list.FillCircle({-0.12f, 0.08f}, 0.15f, red);
    list.FillCircle({0.12f, 0.08f}, 0.15f, red);
    list.FillTriangle({-0.26f, 0.03f}, {0.26f, 0.03f}, {0, -0.28f}, red);
    list.FillEllipse({-0.14f, 0.13f}, {0.06f, 0.04f}, Alpha(Rgb(0xffffff), 0.7f));
  }
}

// The resting place is read once, so the object must be in position by its first frame; OnUpdate
// overwrites later changes to its local position.
void Bobbing::OnStart() { rest_ = transform().localPosition(); }

void Bobbing::OnUpdate() {
  // One full swing takes `period` seconds, which must not be zero: with 1.6, a time of 0.4 gives a
  // quarter turn and the full height. Using the app's time keeps all bobbing objects with equal
  // periods in step.
  const float phase = static_cast<float>(app().time().time) * 2 * engine::math::Pi / period;
  transform().SetLocalPosition(rest_ + engine::Vector3{0, std::sin(phase) * height, 0});
}

}  // namespace inkblade
