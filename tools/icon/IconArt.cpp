#include "IconArt.h"

#include <algorithm>
#include <cmath>

namespace inkblade_icon {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kPaper = Color::Rgb(0xf3e7cf);
constexpr Color kPaperEdge = Color::Rgb(0x2b2530);
constexpr Color kBlot = Color::Rgb(0xd23c2c);
constexpr Color kInk = Color::Rgb(0x16141c);
constexpr Color kSteel = Color::Rgb(0xf8f4ec);

Vector2 Along(Vector2 from, Vector2 dir, float t) { return {from.x + dir.x * t, from.y + dir.y * t}; }

void DrawTile(engine::DrawList& list, bool small) {
  const float e = kHalfExtent - (small ? 0.15f : 0.3f);
  list.FillRoundedRect({-e, -e}, {e, e}, 1.5f, kPaperEdge);
  const float inner = e - (small ? 0.45f : 0.3f);
  list.FillRoundedRect({-inner, -inner}, {inner, inner}, 1.25f, kPaper);
  list.FillCircle({0.9f, 1.0f}, 2.6f, kBlot);
  if (!small) {
    list.FillCircle({3.1f, -0.9f}, 0.45f, kBlot);  // spatters off the blot
    list.FillCircle({2.5f, -1.8f}, 0.25f, kBlot);
    list.FillEllipse({-1.4f, -3.35f}, {2.5f, 0.35f}, Color::Rgb(0x16141c, 0.18f));
  }
}

void DrawSword(engine::DrawList& list, Vector2 hand, float bold) {
  const Vector2 tip{3.7f, 3.7f};
  const float dx = tip.x - hand.x, dy = tip.y - hand.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  const Vector2 dir{dx / len, dy / len};
  const Vector2 across{-dir.y, dir.x};
  const Vector2 guard = Along(hand, dir, 0.35f);
  list.StrokeLineTapered(guard, tip, 0.55f * bold, 0.12f * bold, kInk);
  list.StrokeLineTapered(Along(guard, dir, 0.3f), Along(tip, dir, -0.6f), 0.16f * bold, 0.04f * bold, kSteel);
  list.StrokeLine(Along(guard, across, 0.65f), Along(guard, across, -0.65f), 0.32f * bold, kInk);
  list.StrokeLine(hand, Along(hand, dir, -0.5f), 0.3f * bold, kInk);  // the grip
}

void DrawHero(engine::DrawList& list, float bold) {
  const float limb = 0.5f * bold;
  const Vector2 hips{-1.5f, -0.6f}, shoulders{-0.9f, 1.2f}, hand{0.7f, 1.5f};
  list.StrokeLine(hips, shoulders, 0.62f * bold, kInk);
  list.FillCircle({-0.55f, 2.25f}, 0.78f + 0.1f * (bold - 1), kInk);
  const Vector2 limbs[4][3] = {{hips, {-2.6f, -1.7f}, {-3.5f, -3.2f}},
                               {hips, {0.1f, -1.7f}, {0.0f, -3.25f}},
                               {shoulders, {-2.1f, 0.6f}, {-2.9f, 1.3f}},
                               {shoulders, {0.0f, 0.7f}, hand}};
  for (const auto& joints : limbs) list.StrokePolyline(joints, limb, kInk, false);
  DrawSword(list, hand, bold);
}

}  // namespace

void DrawIcon(engine::DrawList& list, int pixels) {
  const bool small = pixels < 32;
  const float bold = 1.0f + std::max(0.0f, 48.0f - static_cast<float>(pixels)) / 48.0f;
  DrawTile(list, small);
  if (!small) list.FillArc({-0.9f, 1.2f}, 3.55f, 3.85f, 0.0f, 50.0f, Color::Rgb(0xf8f4ec, 0.85f));  // the swing
  DrawHero(list, bold);
}

}  // namespace inkblade_icon
