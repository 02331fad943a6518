/*
 * Paints the parallax scenery behind a level. AddBackdrop turns a theme's recipes into child
 * objects, one ParallaxLayer each, stacked in recipe order. On Draw a layer reads the camera into
 * a View, whose shift is how far the layer slides along with it, and subtracts the object's origin
 * because the list draws in object space. Sky, glow and motes are built from the view each frame;
 * the other kinds go through DrawCached, which keeps a wider stretch of shapes and moves it by an
 * offset. Repeated shapes are hashed from the seed and their index, so they return unchanged after
 * a rebuild.
 */
#include "game/level/Backdrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "game/level/LookColor.h"

namespace inkblade {

using look::Alpha;

using engine::Color;
using engine::DrawList;
using engine::Vector2;

namespace {

struct Puff {
  float x, y, r;
};

// Smooth value noise: hashed knots one unit apart, eased between.
float Noise(float x, int seed) {
  // floor, not a plain cast, keeps the fraction in 0 to 1 left of zero: x = -0.25 gives knot -1
  // and fraction 0.75. The cosine flattens the curve at each knot, so neighbouring pieces join
  // without a kink.
  const float f = std::floor(x);
  const int i = static_cast<int>(f);
  const float t = (1 - std::cos((x - f) * engine::math::Pi)) / 2;
  return engine::math::Lerp(Hash01(i, seed), Hash01(i + 1, seed), t);
}

}  // namespace

float ParallaxLayer::RidgeAt(float u) const {
  const float spacing = recipe.spacing, amplitude = recipe.amplitude;
  if (recipe.jagged) {  // spires: sharp peaks on every other knot
    const float x = u / spacing, f = std::floor(x);
    const int i = static_cast<int>(f);
    // Odd knots stand at 0.45 to 1 of the amplitude and even ones at 0 to 0.12, so peaks and
    // valleys alternate; the straight Lerp keeps the flanks sharp.
    auto knot = [&](int k) { return (k & 1) ? 0.45f + 0.55f * Hash01(k, seed) : 0.12f * Hash01(k, seed + 1); };
    return amplitude * engine::math::Lerp(knot(i), knot(i + 1), x - f);
  }
  // The weights add up to 1, so the broad wave and the one about three times finer together stay
  // within the amplitude, which DrawRidge's early exit relies on.
  return amplitude * (0.68f * Noise(u / spacing, seed) + 0.32f * Noise(u / (spacing * 0.33f), seed + 7));
}

ParallaxLayer::View ParallaxLayer::ReadView() {
  // These values stand in when no camera is found. The half unit added to a real camera's extents
  // below keeps the fills' edges off screen.
  View v{transform().position().x, kReferenceCameraY, 10.5f, 6, {}, transform().position().xy()};
  if (engine::Camera* cam = FindCamera()) {
    v.cx = cam->center().x;
    v.cy = cam->center().y;
    v.halfWidth = cam->halfWidth() + 0.5f;
    v.halfHeight = cam->orthographicSize + 0.5f;
  }
  // With factor 0.8 and the camera at x = 10 the layer shifts by 8, so it appears to slide only 2
  // units across the screen. Height is measured from the reference, so baseY holds as written
  // there.
  v.shift = {v.cx * recipe.factor, (v.cy - kReferenceCameraY) * recipe.factor};
  return v;
}

void ParallaxLayer::Draw(DrawList& list) {
  const View v = ReadView();
  const Vector2 o = v.origin;
  const BackdropLayer& r = recipe;
  switch (r.kind) {
    case BackdropKind::Sky:
      list.FillRectGradient(Vector2{v.cx - v.halfWidth, v.cy - v.halfHeight} - o,
                            Vector2{v.cx + v.halfWidth, v.cy + v.halfHeight} - o, r.color, r.accent);
      break;
    case BackdropKind::Glow:
      // For a glow, amplitude is an opacity rather than a height, and baseY sets the top edge,
      // which moves with the layer while the other edges stick to the view.
      list.FillRectGradient(Vector2{v.cx - v.halfWidth, v.cy - v.halfHeight} - o,
                            Vector2{v.cx + v.halfWidth, r.baseY + v.shift.y} - o, Alpha(r.accent, r.amplitude),
                            Alpha(r.accent, 0));
      break;
    case BackdropKind::Motes:
      DrawMotes(list, v);
      break;
    default:
      DrawCached(list, v);
      break;
  }
}

void ParallaxLayer::DrawCached(DrawList& list, const View& v) {
  const float drift = recipe.kind == BackdropKind::Clouds ? static_cast<float>(app().time().time) * recipe.drift : 0;
  // The view in layer space; the cached stretch reaches half a view further either way.
  const float from = v.cx - v.halfWidth - v.shift.x + drift, to = v.cx + v.halfWidth - v.shift.x + drift;
  const float bottom = v.cy - v.halfHeight - 1 - v.shift.y;
  // The initial range of 0 to -1 is empty, so the first call always fills it. With a half width of
  // 10 and a view of -10 to 10, the kept stretch is -20 to 20, and the camera can slide 10 layer
  // units before a rebuild.
  if (from < cachedFrom_ || to > cachedTo_ || bottom < cachedBottom_) {
    cachedFrom_ = from - v.halfWidth;
    cachedTo_ = to + v.halfWidth;
    cachedBottom_ = bottom - v.halfHeight;
  }
  // Takes layer space to object space. Drift is part of this offset, so moving clouds reuse the
  // kept shapes, and DrawRepeated is passed a drift of 0 below.
  const Vector2 d = v.shift - v.origin - Vector2{drift, 0};
  const engine::Affine2D& t = list.transform();
  // Only the linear part of the transform applies, because d is a displacement; adding the
  // translation would count the object's position twice.
  const Vector2 offset{t.a * d.x + t.c * d.y, t.b * d.x + t.d * d.y};
  DrawStatic(
      list, {cachedFrom_, cachedTo_, cachedBottom_},
      [this, &v](DrawList& l) {
        const float halfWidth = (cachedTo_ - cachedFrom_) / 2;
        // Zero shift and origin make the drawing methods work in plain layer space. The centre
        // height is chosen so that DrawRidge's bottom, cy - halfHeight - 1, comes out exactly at
        // cachedBottom_.
        const View layer{cachedFrom_ + halfWidth, cachedBottom_ + 1 + v.halfHeight, halfWidth, v.halfHeight, {}, {}};
        if (recipe.kind == BackdropKind::Sun)
          DrawSun(l, layer);
        else if (recipe.kind == BackdropKind::Ridge)
          DrawRidge(l, layer, false);
        else
          DrawRepeated(l, layer, 0);
      },
      offset);
  if (recipe.kind == BackdropKind::Ridge) DrawRidge(list, v, true);
}

void ParallaxLayer::DrawSun(DrawList& list, const View& v) {
  const BackdropLayer& r = recipe;
  // A sun reads spacing as its horizontal position and amplitude as its size. The six faint discs
  // overlap, so the halo brightens inward: amplitude 2 gives radii from 5.2 down to 1.7 around a
  // core of 1.1.
  const Vector2 c = Vector2{r.spacing + v.shift.x, r.baseY + v.shift.y} - v.origin;
  for (int i = 6; i >= 1; --i) list.FillCircle(c, r.amplitude * (0.5f + 0.35f * i), Alpha(r.accent, 0.07f));
  list.FillCircle(c, r.amplitude * 0.55f, r.color);
}

// The body, or the caps on it: the caps' shapes follow the view (they are hashed by the
// knot's place in it), so they are drawn afresh each frame over the kept body.
void ParallaxLayer::DrawRidge(DrawList& list, const View& v, bool caps) {
  const Vector2 o = v.origin;
  const float baseY = recipe.baseY, amplitude = recipe.amplitude, spacing = recipe.spacing;
  const bool jagged = recipe.jagged;
  const float bottom = v.cy - v.halfHeight - 1;
  if (baseY + amplitude + v.shift.y < bottom) return;
  const float step = jagged ? spacing / 2 : 0.35f;
  // Samples are snapped to multiples of step, so they stay at the same layer positions as the view
  // moves; starting at the view's edge would make the outline ripple. Jagged ridges step by half a
  // knot and so hit every peak.
  const float u0 = std::floor((v.cx - v.halfWidth - v.shift.x) / step) * step - step;
  const float u1 = v.cx + v.halfWidth - v.shift.x + step;
  std::vector<Vector2> pts;
  // The tolerance absorbs rounding built up in u. The last sample lies less than one step short of
  // u1, so the closing slope down to the bottom falls outside the view.
  for (float u = u0; u <= u1 + 1e-3f; u += step)
    pts.push_back(Vector2{u + v.shift.x, baseY + RidgeAt(u) + v.shift.y} - o);
  const size_t ridgeCount = pts.size();
  pts.push_back(Vector2{u1 + v.shift.x, bottom} - o);
  pts.push_back(Vector2{u0 + v.shift.x, bottom} - o);
  if (!caps) return list.FillPolygon(pts, recipe.color);
  if (!recipe.capped) return;
  // Caps: thick at the peaks, thinning to nothing at the snow line.
  const float line = amplitude * 0.55f;
  std::vector<Vector2> cap;
  auto flush = [&] {
    // A cap needs at least two samples above the line; one alone gives just two points and no
    // area.
    if (cap.size() >= 4) list.FillPolygon(cap, recipe.accent);
    cap.clear();
  };
  std::vector<Vector2> lower;
  for (size_t i = 0; i < ridgeCount; ++i) {
    const float u = u0 + static_cast<float>(i) * step;
    const float r = RidgeAt(u);
    if (r <= line) {
      // The upper edge runs left to right, so the lower edge is appended backwards to close the
      // outline without crossing itself.
      cap.insert(cap.end(), lower.rbegin(), lower.rend());
      lower.clear();
      flush();
      continue;
    }
    // The factor of 1.2 to 1.7 takes the cap's lower edge below the snow line: with amplitude 4
    // the line is 2.2, and a sample at 3.2 gets a depth of 1.2 to 1.7.
    const float depth = (r - line) * (1.2f + 0.5f * Hash01(static_cast<int>(i), seed + 3));
    cap.push_back(pts[i]);
    lower.push_back(pts[i] - Vector2{0, depth});
  }
  // A cap still open at the right end has met no low sample to close it, so it is finished here.
  cap.insert(cap.end(), lower.rbegin(), lower.rend());
  flush();
}

void ParallaxLayer::DrawRepeated(DrawList& list, const View& v, float drift) {
  const Vector2 o = v.origin;
  const BackdropKind kind = recipe.kind;
  const float spacing = recipe.spacing;
  const Color color = recipe.color, accent = recipe.accent;
  // One spare index on each side covers shapes that are pushed up to 0.6 of a spacing to the right
  // or reach past their own slot.
  const int k0 = static_cast<int>(std::floor((v.cx - v.halfWidth - v.shift.x + drift) / spacing)) - 1;
  const int k1 = static_cast<int>(std::ceil((v.cx + v.halfWidth - v.shift.x + drift) / spacing)) + 1;
  for (int k = k0; k <= k1; ++k) {
    const float h = Hash01(k, seed), h2 = Hash01(k, seed + 5);
    const float u = k * spacing + h * spacing * 0.6f - drift;
    const Vector2 base = Vector2{u + v.shift.x, recipe.baseY + v.shift.y} - o;
    const float s = recipe.scale.min + recipe.scale.spread * h2;
    switch (kind) {
      case BackdropKind::Trees: {
        list.FillRect(base + Vector2{-0.16f * s, 0}, base + Vector2{0.16f * s, 1.6f * s}, color);
        const Vector2 crowns[] = {{0, 2.1f}, {-0.75f, 1.55f}, {0.75f, 1.6f}, {0, 2.9f}};
        for (const Vector2& c : crowns) list.FillCircle(base + c * s, 0.95f * s, color);
        list.FillCircle(base + Vector2{-0.35f, 2.7f} * s, 0.45f * s, Alpha(accent, 0.22f));
        list.FillEllipse(base + Vector2{spacing * 0.45f, 0.3f}, Vector2{1.3f, 0.7f} * s, color);  // a bush between
        break;
      }
      case BackdropKind::Pines: {
        list.FillRect(base + Vector2{-0.12f * s, 0}, base + Vector2{0.12f * s, 0.8f * s}, color);
        for (int tier = 0; tier < 3; ++tier) {
          // Tiers start at 0.6, 1.5 and 2.4 times s and are 1.5 tall, so each overlaps the next by
          // 0.6 and the trunk stays covered between them.
          const float y = (0.6f + tier * 0.9f) * s, w = (1.15f - tier * 0.28f) * s, hgt = 1.5f * s;
          list.FillTriangle(base + Vector2{-w, y}, base + Vector2{w, y}, base + Vector2{0, y + hgt}, color);
          // At 55% of its height a triangle is 45% as wide as its base, so the highlight fits the
          // tip exactly.
          list.FillTriangle(base + Vector2{-w * 0.45f, y + hgt * 0.55f}, base + Vector2{w * 0.45f, y + hgt * 0.55f},
                            base + Vector2{0, y + hgt}, Alpha(accent, 0.9f));
        }
        break;
      }
      case BackdropKind::Clouds: {
        // The hash that sizes a cloud also lifts it, by up to 2.2 units.
        const Vector2 c = base + Vector2{0, h2 * 2.2f};
        list.FillEllipse(c + Vector2{0, -0.15f}, Vector2{2.0f, 0.45f} * s, Alpha(color, 0.85f));
        const Puff puffs[] = {{-1.0f, 0.1f, 0.65f}, {0, 0.35f, 0.9f}, {0.95f, 0.15f, 0.7f}, {0.4f, 0.6f, 0.6f}};
        for (const auto& p : puffs) list.FillCircle(c + Vector2{p.x, p.y} * s, p.r * s, Alpha(accent, 0.92f));
        break;
      }
      case BackdropKind::Stalactites: {
        const float len = (0.8f + 2.6f * h) * s;
        list.FillTriangle(base + Vector2{-0.45f * s, 0.05f}, base + Vector2{0.45f * s, 0.05f},
                          base + Vector2{0.1f, -len}, color);
        if (k % 3 == 0) list.FillRect(base + Vector2{-spacing, 0}, base + Vector2{spacing, 30}, color);  // the vault
        break;
      }
      case BackdropKind::Crystals: {
        for (int i = -1; i <= 1; ++i) {
          // Three numbers per k keep the shards' hashes apart: k = 2 uses 5 to 7 and k = 3 uses 8
          // to 10.
          const float tall = (0.5f + 0.6f * Hash01(k * 3 + i, seed + 9)) * s;
          const Vector2 c = base + Vector2{i * 0.3f * s, 0};
          list.FillCircle(c + Vector2{0, tall * 0.5f}, tall * 0.9f, Alpha(accent, 0.08f));
          const Vector2 shard[] = {c + Vector2{-0.12f * s, 0}, c + Vector2{0.12f * s, 0},
                                   c + Vector2{0.08f * s + i * 0.1f, tall}, c + Vector2{i * 0.12f, tall * 1.2f},
                                   c + Vector2{-0.08f * s + i * 0.1f, tall}};
          list.FillConvex(shard, Alpha(accent, 0.85f));
        }
        break;
      }
      default:
        break;
    }
  }
}

void ParallaxLayer::DrawMotes(DrawList& list, const View& v) {
  // Snow or embers across the whole view: each mote loops through it on its own path.
  const Vector2 o = v.origin;
  const float t = static_cast<float>(app().time().time);
  const float w = v.halfWidth * 2, h = v.halfHeight * 2;
  const float rate = recipe.speed;  // above 0 the motes rise (embers), below 0 they fall (snow)
  for (int i = 0; i < recipe.count; ++i) {
    const float speed = std::fabs(rate) * (0.6f + 0.8f * Hash01(i, seed + 2));
    // The remainder wraps a mote back to its starting edge: in a view 12 high, a start of 6 with
    // speed 1 has reached 4 after 10 seconds. Positions hang on the view alone, so the recipe's
    // factor has no effect here.
    const float y = std::fmod(Hash01(i, seed + 3) * h + t * speed, h);
    const float x = Hash01(i, seed + 4) * w + std::sin(t * 0.8f + static_cast<float>(i)) * 0.6f;
    const Vector2 p{v.cx - v.halfWidth + x, rate > 0 ? v.cy - v.halfHeight + y : v.cy + v.halfHeight - y};
    list.FillCircle(p - o, recipe.size.min + recipe.size.spread * Hash01(i, seed + 6),
                    Alpha(recipe.accent, recipe.alpha.min + recipe.alpha.spread * Hash01(i, seed + 7)));
  }
}

void AddBackdrop(engine::GameObject& root, const ThemeLook& look, bool rich) {
  engine::GameObject* backdrop = root.app().CreateObject("Backdrop", &root.transform());
  int order = 0, seed = look.backdrop.seed;
  // A skipped rich layer uses up neither an order nor a seed, so the layers after it are numbered,
  // and shaped, differently when rich is off.
  auto add = [&](const BackdropLayer& recipe) {
    if (recipe.rich && !rich) return;
    auto* layer = root.app()
                      .CreateObject("Layer" + std::to_string(order + 1), &backdrop->transform())
                      ->AddComponent<ParallaxLayer>();
    layer->sortingLayer = engine::kLayerBackground;
    layer->sortingOrder = order++;
    layer->recipe = recipe;
    layer->seed = seed++;
  };
  for (const BackdropLayer& recipe : look.backdrop.layers) add(recipe);
  // The motes cover the whole view, so they go in front of every layer.
  if (look.particles.ambient) add(*look.particles.ambient);
}

}  // namespace inkblade
