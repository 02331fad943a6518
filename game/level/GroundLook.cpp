// Ground and platforms, drawn from their theme's ground recipe.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "game/level/LevelLook.h"
#include "game/level/LookColor.h"

namespace inkblade {

using look::Alpha;
using look::Mix;
using look::Rgb;

using engine::Color;
using engine::DrawList;
using engine::Vector2;

namespace {

// Maps a hash of 0 to 1 onto the spread: min 0.2 and spread 0.1 with h = 0.5 give 0.25.
float At(const Spread& s, float h) { return s.min + s.spread * h; }

void GrassTuft(DrawList& list, float x, float top, float h, Color c) {
  list.FillTriangle({x - 0.07f, top}, {x + 0.07f, top}, {x + 0.03f, top + h}, c);
}

// The cells of the top edge in view: decorations sit one per cell, at fixed places.
struct TopSpan {
  // x0, x1 and top are in object space, while cells are numbered in world space; subtracting ox
  // converts between them.
  float x0, x1, top, ox, cell;
  int first, last;
  float Clamp(float x) const { return std::clamp(x, x0, x1); }
  // With cell 1 and ox 10, cell 8 has its middle at -1.5. A cell cut by an end can have its middle
  // outside the span, so it is clamped to the edge.
  float Middle(int k) const { return Clamp(k * cell - ox + cell / 2); }
};

// Grass or moss: a scalloped turf, hanging strands, blades and the odd flower.
void DrawTurf(DrawList& list, const TopSpan& s, const TurfTop& turf, const ThemePalette& pal) {
  const float top = s.top, band = turf.band;
  // The dark strip, scallops and strands go first; the lighter band painted later covers their
  // upper parts and leaves a ragged fringe below it.
  list.FillRect({s.x0, top - band - 0.08f}, {s.x1, top}, pal.topShade);
  for (int k = s.first; k <= s.last; ++k) {
    float x = s.Middle(k);
    float r = At(turf.scallop, Hash01(k, 3));
    list.FillCircle({x, top - band - 0.06f}, r, pal.topShade);
    if (Hash01(k, 5) > turf.strandAbove)
      list.StrokeLineTapered({x, top - band},
                             {x, top - band - turf.strandLength.min - turf.strandLength.spread * Hash01(k, 6)}, 0.07f,
                             0.02f, pal.topShade);
  }
  list.FillRect({s.x0, top - band + 0.06f}, {s.x1, top}, pal.top);
  list.FillRect({s.x0, top - 0.06f}, {s.x1, top}, Mix(pal.top, Rgb(0xffffff), 0.25f));
  if (turf.bladesPerCell > 0) {
    const int n = turf.bladesPerCell;
    // Blades have their own finer numbering, n to a cell, so a cell of 0.6 with 3 blades puts them
    // 0.2 apart.
    for (int k = s.first * n; k <= s.last * n; ++k) {
      float x = k * (s.cell / n) - s.ox + 0.08f * Hash01(k, 17);
      // Blades past an end are dropped rather than clamped, which would pile them up at the
      // corner.
      if (x < s.x0 + 0.05f || x > s.x1 - 0.05f) continue;
      GrassTuft(list, x, top - 0.02f, At(turf.bladeHeight, Hash01(k, 19)),
                Hash01(k, 23) > 0.5f ? pal.top : pal.topShade);
    }
  }
  // Also keeps the remainder below from dividing by zero.
  if (turf.petals.empty()) return;
  const int petals = static_cast<int>(turf.petals.size());
  for (int k = s.first; k <= s.last; ++k) {
    if (Hash01(k, 29) < turf.flowerAbove) continue;
    float x = s.Middle(k);
    list.StrokeLine({x, top}, {x, top + 0.22f}, 0.03f, pal.topShade);
    // With 3 colours a hash of 0.7 picks index 2; the remainder turns a hash of exactly 1, which
    // would give 3, back into 0.
    list.FillCircle({x, top + 0.25f}, 0.07f,
                    turf.petals[static_cast<size_t>(static_cast<int>(Hash01(k, 31) * petals) % petals)]);
    list.FillCircle({x, top + 0.25f}, 0.03f, turf.flowerHeart);
  }
}

// A brick cap with embers glowing in its cracks.
void DrawCap(DrawList& list, const TopSpan& s, const CapTop& cap, const ThemePalette& pal) {
  const float top = s.top;
  // The strips share the top edge and are painted over one another, so the shade shows only where
  // it reaches deeper than the band.
  list.FillRect({s.x0, top - cap.shade}, {s.x1, top}, pal.topShade);
  list.FillRect({s.x0, top - cap.band}, {s.x1, top}, pal.top);
  list.FillRect({s.x0, top - 0.06f}, {s.x1, top}, Mix(pal.top, pal.glow, cap.glowMix));
  for (int k = s.first; k <= s.last; ++k) {
    if (Hash01(k, 37) < cap.emberAbove) continue;
    list.FillEllipse({s.Middle(k), top - 0.14f}, cap.emberSize, Alpha(pal.glow, cap.emberAlpha));
  }
}

// Snow: drifts drooping over the edge, and a glint here and there.
void DrawDrifts(DrawList& list, const TopSpan& s, const DriftTop& drifts, const ThemePalette& pal) {
  const float top = s.top;
  list.FillRect({s.x0, top - drifts.shade}, {s.x1, top}, pal.topShade);
  for (int k = s.first; k <= s.last; ++k) {
    float x = s.Middle(k);
    list.FillCircle({x, top - 0.48f}, At(drifts.lower, Hash01(k, 43)), pal.topShade);
    list.FillCircle({x + 0.1f, top - 0.38f}, At(drifts.middle, Hash01(k, 47)), pal.top);
    list.FillCircle({x, top + 0.02f}, At(drifts.crest, Hash01(k, 53)), pal.top);
  }
  // Painted after the circles, the flat band joins them into one mass, leaving the lower drifts
  // drooping beneath it and the crests bulging above the edge.
  list.FillRect({s.x0, top - drifts.band}, {s.x1, top}, pal.top);
  for (int k = s.first; k <= s.last; ++k)
    if (Hash01(k, 59) > drifts.sparkleAbove)
      list.FillCircle({s.Clamp(k * s.cell - s.ox + 0.1f), top - 0.1f}, drifts.sparkleRadius, Rgb(0xffffff));
}

}  // namespace

// The whole length is tessellated once; each frame copies only what is in view.
void GroundRenderer::Draw(DrawList& list) {
  // DrawSpan and the methods under it read look without testing it again, so this check has to
  // come first.
  if (!look) return;
  // The decorations are hashed by their world cell, so a move redraws them.
  DrawStatic(list, {size.x, size.y, platform ? 1.0f : 0.0f, transform().position().x},
             [this](DrawList& l) { DrawSpan(l, -size.x / 2, size.x / 2); });
}

void GroundRenderer::DrawSpan(DrawList& list, float x0, float x1) {
  const float ox = transform().position().x;
  const float top = size.y / 2, bottom = -size.y / 2;
  DrawBody(list, x0, x1, top, bottom);
  DrawTop(list, x0, x1, top);
  const ThemePalette& pal = look->palette;
  if (platform) {
    // Hanging roots, rock teeth or icicles under a platform, and a crisp outline to read it.
    const UndersideRecipe& u = look->ground.underside;
    // Positions are multiples of the spacing in world space: with spacing 0.5, ox 3 and x0 -2, k
    // starts at 2 and the first piece hangs at -1.8.
    for (int k = static_cast<int>(std::floor((x0 + ox) / u.spacing)); k * u.spacing < x1 + ox; ++k) {
      float x = k * u.spacing - ox + 0.2f;
      // Measured from the platform's real ends, not the span's, so nothing hangs off a corner.
      if (x < -size.x / 2 + 0.15f || x > size.x / 2 - 0.15f) continue;
      float len = At(u.length, Hash01(k, 41));
      if (u.style == UndersideStyle::Roots)
        list.StrokeLineTapered({x, bottom}, {x + 0.08f, bottom - len}, 0.05f, 0.015f, u.color);
      else
        list.FillTriangle({x - 0.12f, bottom + 0.02f}, {x + 0.12f, bottom + 0.02f}, {x, bottom - len}, u.color);
    }
    list.StrokeRoundedRect({x0, bottom}, {x1, top}, 0.06f, 0.06f, Alpha(pal.outline, 0.7f));
  } else {
    list.StrokeLine({x0, top}, {x1, top}, 0.05f, Alpha(pal.outline, 0.55f));
  }
}

void GroundRenderer::DrawBody(DrawList& list, float x0, float x1, float top, float bottom) {
  const ThemePalette& pal = look->palette;
  const BodyRecipe& body = look->ground.body;
  const float ox = transform().position().x;
  const float depth = std::min(top - bottom, body.depth);
  // Detail stops at body.depth below the surface, and only the gradient goes on to the bottom: a
  // block 8 high with depth 3 has detail from 4 down to 1.
  const float shownBottom = std::max(bottom, top - body.depth);
  list.FillRectGradient({x0, bottom}, {x1, top}, pal.bodyDeep, pal.body);
  if (body.style == BodyStyle::Bricks) {
    // Brick courses with dark mortar, each brick its own shade; a few glow with lava behind.
    const float bw = body.bricks.width, bh = body.bricks.height;
    // This dark fill is the mortar. Bricks laid over it leave gaps of 0.08 between neighbours and
    // 0.05 between courses.
    list.FillRect({x0, shownBottom}, {x1, top}, pal.detailShade);
    int row = 0;
    for (float y = top - 0.3f; y > shownBottom; y -= bh, ++row) {
      // Odd courses move half a brick sideways, so the upright joints don't line up.
      float shift = (row % 2) * bw / 2;
      for (int k = static_cast<int>(std::floor((x0 + ox - shift) / bw)); k * bw + shift < x1 + ox; ++k) {
        // Bricks cut by an end are trimmed flush with it; one trimmed to nothing has bx0 at or
        // past bx1 and is skipped.
        float bx0 = std::max(x0, k * bw + shift - ox + 0.04f), bx1 = std::min(x1, (k + 1) * bw + shift - ox - 0.04f);
        if (bx0 >= bx1) continue;
        // Runs from near 0 at the surface to 1 at full depth, so a brick 1.5 down with depth 3 is
        // at 0.5, scaled by the recipe's own fade.
        float fade = (top - y) / depth;
        Color c = Mix(Mix(pal.body, pal.detail, Hash01(k, row)), pal.bodyDeep, fade * body.bricks.fade);
        // Offsetting the row by 90 draws a different hash from the one that picked the shade, so
        // glowing is not tied to a brick's colour.
        if (Hash01(k, row + 90) > body.bricks.glowAbove) c = Mix(c, pal.glow, body.bricks.glowMix);
        list.FillRect({bx0, std::max(shownBottom, y - bh + 0.05f)}, {bx1, y}, c);
        list.FillRect({bx0, y - 0.08f}, {bx1, y}, Alpha(Rgb(0xffffff), 0.06f));
      }
    }
    return;
  }
  const EarthBody& earth = body.earth;
  // Strata: soft darker bands following the surface.
  for (int band = 1; band <= earth.strata; ++band) {
    float y = top - band * earth.strataSpacing;
    // Later bands lie deeper still, so the first one below the detail ends the loop.
    if (y < shownBottom) break;
    list.FillRect({x0, y - earth.strataThickness}, {x1, y}, Alpha(pal.bodyDeep, earth.strataAlpha));
  }
  // Stones, pebbles or crystals set in the earth.
  const float cell = earth.stoneCell;
  for (int k = static_cast<int>(std::floor((x0 + ox) / cell)); k * cell < x1 + ox; ++k) {
    for (int layer = 0; layer < earth.stoneLayers; ++layer) {
      // h sets both the depth within the layer and the choice of crystal, so crystals turn up at
      // the deeper end of each layer's jitter.
      float h = Hash01(k, 7 + layer);
      float y = top - earth.stoneDepth - layer * earth.stoneLayerSpacing - h * earth.stoneDepthJitter;
      float x = k * cell - ox + Hash01(k, 11 + layer) * cell;
      // Leaves a margin at the ends and the lower limit, so stones are dropped there instead of
      // being cut off.
      if (y < shownBottom + 0.3f || x < x0 + 0.2f || x > x1 - 0.2f) continue;
      float r = At(earth.stoneRadius, Hash01(k, 13 + layer));
      if (h > earth.crystalAbove) {
        list.FillCircle({x, y}, r * 2.2f, Alpha(pal.glow, 0.12f));
        Vector2 shard[] = {
            {x - r * 0.6f, y - r}, {x + r * 0.6f, y - r}, {x + r * 0.3f, y + r * 1.6f}, {x - r * 0.4f, y + r * 1.1f}};
        list.FillConvex(shard, Mix(pal.glow, Rgb(0xffffff), 0.3f));
        continue;
      }
      list.FillEllipse({x, y - 0.03f}, {r * 1.35f, r}, pal.detailShade);
      // Each layer down blends a further quarter into the body colour, so deeper stones stand out
      // less: the third is half body.
      list.FillEllipse({x - 0.02f, y + 0.02f}, {r * 1.2f, r * 0.85f}, Mix(pal.detail, pal.body, layer * 0.25f));
      list.FillEllipse({x - r * 0.4f, y + r * 0.3f}, {r * 0.4f, r * 0.25f}, Alpha(Rgb(0xffffff), 0.18f));
    }
  }
}

void GroundRenderer::DrawTop(DrawList& list, float x0, float x1, float top) {
  const TopRecipe& recipe = look->ground.top;
  const float ox = transform().position().x, cell = recipe.cell;
  // Rounding outward takes in cells cut by the ends: x0 -2, x1 2, ox 0.3 and cell 1 give cells -2
  // to 3. The last one's middle, 3.2, is clamped to 2.
  const TopSpan span{x0,
                     x1,
                     top,
                     ox,
                     cell,
                     static_cast<int>(std::floor((x0 + ox) / cell)),
                     static_cast<int>(std::ceil((x1 + ox) / cell))};
  switch (recipe.style) {
    case TopStyle::Turf:
      DrawTurf(list, span, recipe.turf, look->palette);
      break;
    case TopStyle::Cap:
      DrawCap(list, span, recipe.cap, look->palette);
      break;
    case TopStyle::Drifts:
      DrawDrifts(list, span, recipe.drifts, look->palette);
      break;
  }
}

}  // namespace inkblade
