/*
 * Paints the icon into a DrawList from back to front: the tile, the swing arc, then the hero with
 * his sword. Later shapes cover earlier ones, so the order of calls decides what is in front.
 * Coordinates are the same for any icon size; the pixel count only chooses line boldness, rim
 * width and which details are left out. Outlines come from drawing a shape twice, first wider in
 * the dark colour and then in its own.
 */
#include "IconArt.h"

#include <algorithm>
#include <cmath>

namespace inkblade_icon {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kEdge = Color::Rgb(0x1d2a3a);
constexpr Color kSky = Color::Rgb(0x8ed2f2);
constexpr Color kGrass = Color::Rgb(0x6cc644);
constexpr Color kSoil = Color::Rgb(0x8a5a35);
constexpr Color kBurst = Color::Rgb(0xf59a2c);
constexpr Color kOutline = Color::Rgb(0x22252e);
constexpr Color kHero = Color::Rgb(0xfbfbf8);
constexpr Color kBandana = Color::Rgb(0xe0342c);
constexpr Color kSteel = Color::Rgb(0xdfe7ee);
constexpr Color kHilt = Color::Rgb(0xc98a2b);

// `t` is a distance only when `dir` has length 1; a negative `t` goes the opposite way.
Vector2 Along(Vector2 from, Vector2 dir, float t) { return {from.x + dir.x * t, from.y + dir.y * t}; }

// Sky over a strip of grass, inside a dark rim: the game's first level in miniature.
void DrawTile(engine::DrawList& list, bool small) {
  // Both sizes end with the same inner tile: 5 - 0.3 - 0.3 and 5 - 0.15 - 0.45 are each 4.4. Small
  // icons get a rim 0.45 wide instead of 0.3, partly by reaching further out.
  const float e = kHalfExtent - (small ? 0.15f : 0.3f);
  list.FillRoundedRect({-e, -e}, {e, e}, 1.5f, kEdge);
  const float in = e - (small ? 0.45f : 0.3f);
  list.FillRoundedRect({-in, -in}, {in, in}, 1.25f, kSky);
  list.FillRoundedRect({-in, -in}, {in, -2.7f}, 1.25f, kSoil);
  // Drawn over the top 0.75 of the soil, so it must come after it.
  list.FillRect({-in, -3.45f}, {in, -2.7f}, kGrass);
  list.FillCircle({1.0f, 1.2f}, 2.5f, kBurst);
  if (!small) list.FillEllipse({-1.6f, -3.05f}, {2.3f, 0.3f}, Color::Rgb(0x22252e, 0.25f));
}

// A white limb with a dark rim, as the hero is drawn in the game.
void Limb(engine::DrawList& list, const Vector2 (&joints)[3], float width, float rim) {
  // The extra width is shared by both sides, so rim / 2 shows along each edge.
  list.StrokePolyline(joints, width + rim, kOutline, false);
  list.StrokePolyline(joints, width, kHero, false);
}

// Draws the blade from a guard just beyond the hand to a fixed tip. The hand must not lie on the
// tip, or the division by the length would be by zero.
void DrawSword(engine::DrawList& list, Vector2 hand, float bold, float rim) {
  const Vector2 tip{3.7f, 3.7f};
  const float dx = tip.x - hand.x, dy = tip.y - hand.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  const Vector2 dir{dx / len, dy / len};
  // The blade's direction turned a quarter circle, for laying the guard across it.
  const Vector2 across{-dir.y, dir.x};
  const Vector2 guard = Along(hand, dir, 0.35f);
  list.StrokeLineTapered(guard, tip, 0.5f * bold + rim, 0.1f * bold + rim, kOutline);
  list.StrokeLineTapered(guard, tip, 0.5f * bold, 0.1f * bold, kSteel);
  // Reaches 0.05 further at each end than the hilt drawn over it, so the rim shows at the ends as
  // well as the sides.
  list.StrokeLine(Along(guard, across, 0.65f), Along(guard, across, -0.65f), 0.3f * bold + rim, kOutline);
  list.StrokeLine(Along(guard, across, 0.6f), Along(guard, across, -0.6f), 0.3f * bold, kHilt);
}

void DrawHero(engine::DrawList& list, float bold, bool small) {
  const float limb = 0.5f * bold, rim = small ? 0.35f : 0.28f;
  const Vector2 hips{-1.5f, -0.6f}, shoulders{-0.9f, 1.2f}, hand{0.7f, 1.5f}, head{-0.55f, 2.25f};
  // The head grows far less than the lines: at 8 pixels bold is about 1.83 and the radius only
  // about 0.88, against 0.8 at full size.
  const float headRadius = 0.8f + 0.1f * (bold - 1);
  // The bandana's tails stream behind the head.
  list.StrokeLineTapered({-1.1f, 2.45f}, {-2.6f, 2.9f}, 0.4f * bold, 0.15f * bold, kBandana);
  if (!small) list.StrokeLineTapered({-1.1f, 2.35f}, {-2.3f, 2.1f}, 0.3f * bold, 0.1f * bold, kBandana);
  // Each limb is three joints. Both legs start at the hips and both arms at the shoulders, and the
  // second arm ends at `hand`, the same point the sword is drawn from, so the two stay joined.
  const Vector2 legs[2][3] = {{hips, {-2.6f, -1.7f}, {-3.4f, -3.0f}}, {hips, {0.1f, -1.7f}, {0.0f, -3.0f}}};
  const Vector2 arms[2][3] = {{shoulders, {-2.1f, 0.6f}, {-2.9f, 1.3f}}, {shoulders, {0.0f, 0.7f}, hand}};
  // The rear leg and arm go first so that the torso covers where they join it.
  Limb(list, legs[0], limb, rim);
  Limb(list, arms[0], limb, rim);
  list.StrokeLine(hips, shoulders, 0.62f * bold + rim, kOutline);
  list.StrokeLine(hips, shoulders, 0.62f * bold, kHero);
  Limb(list, legs[1], limb, rim);
  list.FillCircle(head, headRadius + rim / 2, kOutline);
  list.FillCircle(head, headRadius, kHero);
  list.FillArc(head, headRadius * 0.45f, headRadius, 20.0f, 140.0f, kBandana);  // the band round the brow
  DrawSword(list, hand, bold, rim);
  Limb(list, arms[1], limb, rim);  // the sword hand in front of the grip
}

}  // namespace

void DrawIcon(engine::DrawList& list, int pixels) {
  const bool small = pixels < 32;
  // Lines are at normal weight from 48 pixels up and thicken below that: 32 pixels gives 1 +
  // 16/48, about 1.33, and 16 gives about 1.67. Sizes from 32 to 47 therefore get bolder lines but
  // keep the fine touches.
  const float bold = 1.0f + std::max(0.0f, 48.0f - static_cast<float>(pixels)) / 48.0f;
  DrawTile(list, small);
  if (!small) list.FillArc({-0.9f, 1.2f}, 3.55f, 3.85f, 0.0f, 50.0f, Color::Rgb(0xffffff, 0.8f));  // the swing
  DrawHero(list, bold, small);
}

}  // namespace inkblade_icon
