#include "game/level/LevelLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace inkblade {

using engine::Color;
using engine::DrawList;
using engine::Vector2;

namespace {

Color Rgb(unsigned hex, float a = 1) { return Color::Rgb(hex, a); }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

const ThemePalette kPalettes[] = {
    // Meadow: grass over warm earth, blue sky, timber gates.
    {Rgb(0x3f8fd8), Rgb(0xd4eef8), Rgb(0x9fc4dc), Rgb(0x6aa56b), Rgb(0x2f6a3c), Rgb(0x7ccb45), Rgb(0x46962e),
     Rgb(0x8f5c34), Rgb(0x45281a), Rgb(0xa99c8a), Rgb(0x6a5c4e), Rgb(0x93602f), Rgb(0x5a3717), Rgb(0x3b3f46),
     Rgb(0x9a948a), Rgb(0x5f5a52), Rgb(0xffe27a), Rgb(0x1c1410)},
    // Cavern: mossy rock under a dark vault, glowing crystals.
    {Rgb(0x0b0a14), Rgb(0x2d2546), Rgb(0x2e2844), Rgb(0x221d34), Rgb(0x15121f), Rgb(0x5aa383), Rgb(0x2f6b55),
     Rgb(0x5e586b), Rgb(0x26222f), Rgb(0x7a748d), Rgb(0x3c3748), Rgb(0x6e4a2a), Rgb(0x452c16), Rgb(0x2c2f36),
     Rgb(0x6c6878), Rgb(0x45414f), Rgb(0x6ff3ff), Rgb(0x0b0a10)},
    // Nether: dark red brick over lava light.
    {Rgb(0x1a0507), Rgb(0x7a2210), Rgb(0x52150f), Rgb(0x360c0b), Rgb(0x1f0606), Rgb(0x93332c), Rgb(0x5e1a19),
     Rgb(0x5c1a1f), Rgb(0x2c090d), Rgb(0x742428), Rgb(0x1e0507), Rgb(0x3e2622), Rgb(0x221210), Rgb(0x2a2526),
     Rgb(0x4e3234), Rgb(0x2c1a1c), Rgb(0xff8a2a), Rgb(0x0c0304)},
    // Snow: deep snow over icy rock, pale winter sky.
    {Rgb(0x6f9fd6), Rgb(0xe8f1fb), Rgb(0xb9cde4), Rgb(0x90aac9), Rgb(0x355266), Rgb(0xf5f9ff), Rgb(0xbcd2ea),
     Rgb(0x6d7d94), Rgb(0x343e57), Rgb(0x909fb5), Rgb(0x4b5873), Rgb(0x7a5234), Rgb(0x4d321d), Rgb(0x39404c),
     Rgb(0x9ba4b1), Rgb(0x646d7c), Rgb(0xfff4d0), Rgb(0x1b2030)},
};

// The top surface of ground or a platform: blades, moss, brick caps or snow.
void GrassTuft(DrawList& list, float x, float top, float h, Color c) {
  list.FillTriangle({x - 0.07f, top}, {x + 0.07f, top}, {x + 0.03f, top + h}, c);
}

}  // namespace

float Hash01(int i, int seed) {
  unsigned h = static_cast<unsigned>(i) * 374761393u + static_cast<unsigned>(seed) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0x1000000);
}

LevelTheme ThemeFromName(const std::string& name) {
  if (name == "cavern") return LevelTheme::Cavern;
  if (name == "nether") return LevelTheme::Nether;
  if (name == "snow") return LevelTheme::Snow;
  return LevelTheme::Meadow;
}

const ThemePalette& PaletteFor(LevelTheme theme) { return kPalettes[static_cast<int>(theme)]; }

engine::Camera* LevelRenderer::FindCamera() {
  if (!camera_) camera_ = app().FindObjectOfType<engine::Camera>();
  return camera_.Get();
}

void LevelRenderer::ViewRange(float& minX, float& maxX) {
  if (engine::Camera* cam = FindCamera()) {
    const float cx = cam->center().x, hw = cam->halfWidth() + 1.5f;
    minX = cx - hw;
    maxX = cx + hw;
  } else {
    minX = -1e6f;
    maxX = 1e6f;
  }
}

// ---- ground ----

void GroundRenderer::Draw(DrawList& list) {
  const float ox = transform().position().x;
  float viewMin, viewMax;
  ViewRange(viewMin, viewMax);
  const float x0 = std::max(-size.x / 2, viewMin - ox), x1 = std::min(size.x / 2, viewMax - ox);
  if (x0 >= x1) return;
  const float top = size.y / 2, bottom = -size.y / 2;
  DrawBody(list, x0, x1, top, bottom);
  DrawTop(list, x0, x1, top);
  const ThemePalette& pal = PaletteFor(theme);
  if (platform) {
    // Hanging roots, rock teeth or icicles under a platform, and a crisp outline to read it.
    for (int k = static_cast<int>(std::floor((x0 + ox) / 0.45f)); k * 0.45f < x1 + ox; ++k) {
      float x = k * 0.45f - ox + 0.2f;
      if (x < -size.x / 2 + 0.15f || x > size.x / 2 - 0.15f) continue;
      float len = 0.15f + 0.45f * Hash01(k, 41);
      Color c = theme == LevelTheme::Snow ? Alpha(Rgb(0xdff0ff), 0.95f) : pal.bodyDeep;
      if (theme == LevelTheme::Meadow) list.StrokeLineTapered({x, bottom}, {x + 0.08f, bottom - len}, 0.05f, 0.015f, pal.woodDark);
      else list.FillTriangle({x - 0.12f, bottom + 0.02f}, {x + 0.12f, bottom + 0.02f}, {x, bottom - len}, c);
    }
    list.StrokeRoundedRect({x0, bottom}, {x1, top}, 0.06f, 0.06f, Alpha(pal.outline, 0.7f));
  } else {
    list.StrokeLine({x0, top}, {x1, top}, 0.05f, Alpha(pal.outline, 0.55f));
  }
}

void GroundRenderer::DrawBody(DrawList& list, float x0, float x1, float top, float bottom) {
  const ThemePalette& pal = PaletteFor(theme);
  const float ox = transform().position().x;
  const float depth = std::min(top - bottom, 6.0f);
  const float shownBottom = std::max(bottom, top - 6.0f);
  list.FillRectGradient({x0, bottom}, {x1, top}, pal.bodyDeep, pal.body);
  if (theme == LevelTheme::Nether) {
    // Brick courses with dark mortar, each brick its own shade; a few glow with lava behind.
    constexpr float bw = 1.0f, bh = 0.45f;
    list.FillRect({x0, shownBottom}, {x1, top}, pal.detailShade);
    int row = 0;
    for (float y = top - 0.3f; y > shownBottom; y -= bh, ++row) {
      float shift = (row % 2) * bw / 2;
      for (int k = static_cast<int>(std::floor((x0 + ox - shift) / bw)); k * bw + shift < x1 + ox; ++k) {
        float bx0 = std::max(x0, k * bw + shift - ox + 0.04f), bx1 = std::min(x1, (k + 1) * bw + shift - ox - 0.04f);
        if (bx0 >= bx1) continue;
        float fade = (top - y) / depth;
        Color c = Mix(Mix(pal.body, pal.detail, Hash01(k, row)), pal.bodyDeep, fade * 0.8f);
        if (Hash01(k, row + 90) > 0.93f) c = Mix(c, pal.glow, 0.45f);
        list.FillRect({bx0, std::max(shownBottom, y - bh + 0.05f)}, {bx1, y}, c);
        list.FillRect({bx0, y - 0.08f}, {bx1, y}, Alpha(Rgb(0xffffff), 0.06f));
      }
    }
    return;
  }
  // Strata: soft darker bands following the surface.
  for (int band = 1; band <= 3; ++band) {
    float y = top - band * 1.3f;
    if (y < shownBottom) break;
    list.FillRect({x0, y - 0.35f}, {x1, y}, Alpha(pal.bodyDeep, 0.18f));
  }
  // Stones, pebbles or crystals set in the earth.
  constexpr float cell = 1.3f;
  for (int k = static_cast<int>(std::floor((x0 + ox) / cell)); k * cell < x1 + ox; ++k) {
    for (int layer = 0; layer < 3; ++layer) {
      float h = Hash01(k, 7 + layer);
      float y = top - 0.75f - layer * 1.5f - h * 0.6f;
      float x = k * cell - ox + Hash01(k, 11 + layer) * cell;
      if (y < shownBottom + 0.3f || x < x0 + 0.2f || x > x1 - 0.2f) continue;
      float r = 0.12f + 0.16f * Hash01(k, 13 + layer);
      if (theme == LevelTheme::Cavern && h > 0.8f) {
        list.FillCircle({x, y}, r * 2.2f, Alpha(pal.glow, 0.12f));
        Vector2 shard[] = {{x - r * 0.6f, y - r}, {x + r * 0.6f, y - r}, {x + r * 0.3f, y + r * 1.6f}, {x - r * 0.4f, y + r * 1.1f}};
        list.FillConvex(shard, Mix(pal.glow, Rgb(0xffffff), 0.3f));
        continue;
      }
      list.FillEllipse({x, y - 0.03f}, {r * 1.35f, r}, pal.detailShade);
      list.FillEllipse({x - 0.02f, y + 0.02f}, {r * 1.2f, r * 0.85f}, Mix(pal.detail, pal.body, layer * 0.25f));
      list.FillEllipse({x - r * 0.4f, y + r * 0.3f}, {r * 0.4f, r * 0.25f}, Alpha(Rgb(0xffffff), 0.18f));
    }
  }
}

void GroundRenderer::DrawTop(DrawList& list, float x0, float x1, float top) {
  const ThemePalette& pal = PaletteFor(theme);
  const float ox = transform().position().x;
  const int first = static_cast<int>(std::floor((x0 + ox) / 0.5f)), last = static_cast<int>(std::ceil((x1 + ox) / 0.5f));
  auto clampX = [&](float x) { return std::clamp(x, x0, x1); };
  switch (theme) {
    case LevelTheme::Meadow:
    case LevelTheme::Cavern: {
      const bool meadow = theme == LevelTheme::Meadow;
      const float band = meadow ? 0.34f : 0.18f;
      list.FillRect({x0, top - band - 0.08f}, {x1, top}, pal.topShade);
      for (int k = first; k <= last; ++k) {  // scalloped underside of the turf or moss
        float x = clampX(k * 0.5f - ox + 0.25f);
        float r = (meadow ? 0.16f : 0.1f) + 0.08f * Hash01(k, 3);
        list.FillCircle({x, top - band - 0.06f}, r, pal.topShade);
        if (!meadow && Hash01(k, 5) > 0.6f)
          list.StrokeLineTapered({x, top - band}, {x, top - band - 0.3f - 0.5f * Hash01(k, 6)}, 0.07f, 0.02f, pal.topShade);
      }
      list.FillRect({x0, top - band + 0.06f}, {x1, top}, pal.top);
      list.FillRect({x0, top - 0.06f}, {x1, top}, Mix(pal.top, Rgb(0xffffff), 0.25f));
      if (!meadow) break;
      for (int k = first * 3; k <= last * 3; ++k) {  // blades
        float x = k * (0.5f / 3) - ox + 0.08f * Hash01(k, 17);
        if (x < x0 + 0.05f || x > x1 - 0.05f) continue;
        GrassTuft(list, x, top - 0.02f, 0.1f + 0.2f * Hash01(k, 19), Hash01(k, 23) > 0.5f ? pal.top : pal.topShade);
      }
      for (int k = first; k <= last; ++k) {  // the odd flower
        if (Hash01(k, 29) < 0.82f) continue;
        float x = clampX(k * 0.5f - ox + 0.25f);
        const Color petals[] = {Rgb(0xffffff), Rgb(0xffd54a), Rgb(0xff7aa8)};
        list.StrokeLine({x, top}, {x, top + 0.22f}, 0.03f, pal.topShade);
        list.FillCircle({x, top + 0.25f}, 0.07f, petals[static_cast<int>(Hash01(k, 31) * 3) % 3]);
        list.FillCircle({x, top + 0.25f}, 0.03f, Rgb(0xffb300));
      }
      break;
    }
    case LevelTheme::Nether:
      list.FillRect({x0, top - 0.32f}, {x1, top}, pal.topShade);
      list.FillRect({x0, top - 0.24f}, {x1, top}, pal.top);
      list.FillRect({x0, top - 0.06f}, {x1, top}, Mix(pal.top, pal.glow, 0.35f));
      for (int k = first; k <= last; ++k) {  // embers glowing in the cracks of the cap
        if (Hash01(k, 37) < 0.75f) continue;
        float x = clampX(k * 0.5f - ox + 0.25f);
        list.FillEllipse({x, top - 0.14f}, {0.22f, 0.05f}, Alpha(pal.glow, 0.8f));
      }
      break;
    case LevelTheme::Snow:
      list.FillRect({x0, top - 0.5f}, {x1, top}, pal.topShade);
      for (int k = first; k <= last; ++k) {  // drifts drooping over the edge
        float x = clampX(k * 0.5f - ox + 0.25f);
        list.FillCircle({x, top - 0.48f}, 0.14f + 0.1f * Hash01(k, 43), pal.topShade);
        list.FillCircle({x + 0.1f, top - 0.38f}, 0.16f + 0.1f * Hash01(k, 47), pal.top);
        list.FillCircle({x, top + 0.02f}, 0.12f + 0.1f * Hash01(k, 53), pal.top);
      }
      list.FillRect({x0, top - 0.4f}, {x1, top}, pal.top);
      for (int k = first; k <= last; ++k)
        if (Hash01(k, 59) > 0.8f) list.FillCircle({clampX(k * 0.5f - ox + 0.1f), top - 0.1f}, 0.035f, Rgb(0xffffff));
      break;
  }
}

// ---- gates, cliffs and the door ----

void GateRenderer::Draw(DrawList& list) {
  const ThemePalette& pal = PaletteFor(theme);
  const float hw = size.x / 2, hh = size.y / 2;
  list.FillRect({-hw - 0.06f, -hh}, {hw + 0.06f, hh}, pal.outline);
  // Planks, lit from the left.
  const int planks = 3;
  const float pw = size.x / planks;
  for (int i = 0; i < planks; ++i) {
    float a = -hw + i * pw + 0.03f, b = -hw + (i + 1) * pw - 0.03f;
    list.FillRect({a, -hh}, {b, hh}, Mix(pal.wood, pal.woodDark, 0.15f * i));
    list.FillRect({a, -hh}, {a + 0.06f, hh}, Alpha(Rgb(0xffffff), 0.12f));
    for (int g = 0; g < 5; ++g) {  // wood grain
      float y = -hh + Hash01(i * 7 + g, 61) * size.y;
      list.StrokeLine({a + 0.08f, y}, {b - 0.08f, y + 0.4f}, 0.025f, Alpha(pal.woodDark, 0.6f));
    }
  }
  // Iron bands with rivets.
  for (float y = -hh + 1.0f; y < hh - 0.8f; y += 1.7f) {
    list.FillRect({-hw - 0.04f, y - 0.13f}, {hw + 0.04f, y + 0.13f}, pal.iron);
    list.FillRect({-hw - 0.04f, y + 0.07f}, {hw + 0.04f, y + 0.13f}, Alpha(Rgb(0xffffff), 0.15f));
    for (int r = 0; r < planks; ++r) list.FillCircle({-hw + (r + 0.5f) * pw, y}, 0.055f, Mix(pal.iron, Rgb(0xffffff), 0.35f));
  }
  // Iron teeth at the foot (it rises out of the way) and a stone lintel on top.
  for (int i = 0; i < 4; ++i) {
    float x = -hw + (i + 0.5f) * size.x / 4;
    list.FillTriangle({x - 0.13f, -hh + 0.02f}, {x + 0.13f, -hh + 0.02f}, {x, -hh - 0.3f}, pal.iron);
  }
  list.FillRoundedRect({-hw - 0.25f, hh - 0.6f}, {hw + 0.25f, hh}, 0.08f, pal.stoneDark);
  list.FillRoundedRect({-hw - 0.2f, hh - 0.52f}, {hw + 0.2f, hh - 0.06f}, 0.06f, pal.stone);
}

void CliffRenderer::Draw(DrawList& list) {
  const ThemePalette& pal = PaletteFor(theme);
  const float hw = size.x / 2, hh = size.y / 2, face = faceRight ? 1.0f : -1.0f;
  list.FillRectGradient({-hw, -hh}, {hw, hh}, pal.stoneDark, Mix(pal.stoneDark, pal.stone, 0.5f));
  // Stacked slabs jutting towards the level, each lit on top and shadowed below.
  const float row = 0.95f;
  for (int i = 0; i < static_cast<int>(size.y / row); ++i) {
    const float y0 = -hh + i * row, y1 = y0 + row - 0.06f;
    const float jut = 0.15f + 0.45f * Hash01(i, 67);
    const float inner = -face * hw * (0.2f + 0.6f * Hash01(i, 73));
    const float outer = face * (hw + jut);
    const Vector2 lo{std::min(inner, outer), y0}, hi{std::max(inner, outer), y1};
    const Color c = Mix(pal.stone, pal.stoneDark, 0.15f + 0.5f * Hash01(i, 71));
    list.FillRoundedRect(lo - Vector2{0.03f, 0.03f}, hi + Vector2{0.03f, 0.0f}, 0.14f, pal.outline);
    list.FillRoundedRect(lo, hi, 0.12f, c);
    list.FillRect({lo.x + 0.1f, y1 - 0.1f}, {hi.x - 0.1f, y1 - 0.03f}, Alpha(Rgb(0xffffff), 0.16f));
    list.FillRect({lo.x + 0.1f, y0 + 0.02f}, {hi.x - 0.1f, y0 + 0.14f}, Alpha(pal.outline, 0.25f));
    if (Hash01(i, 79) < 0.45f) continue;
    if (theme == LevelTheme::Nether) {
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
  const ThemePalette& pal = PaletteFor(theme);
  const float hw = kDoorWidth / 2, h = kDoorHeight;
  const float t = static_cast<float>(app().time().time);
  list.FillPolygon(ArchPoints(hw + 0.5f, h + 0.5f), pal.outline);
  list.FillPolygon(ArchPoints(hw + 0.42f, h + 0.42f), pal.stone);
  // Voussoirs round the head and blocks down the jambs.
  for (int i = 1; i < 8; ++i) {
    float a = engine::math::Pi * i / 8;
    Vector2 c{0, h - hw};
    list.StrokeLine(c + Vector2{std::cos(a), std::sin(a)} * hw, c + Vector2{std::cos(a), std::sin(a)} * (hw + 0.42f), 0.05f,
                    pal.stoneDark);
  }
  for (float y = 0.55f; y < h - hw; y += 0.6f)
    for (float s : {-1.0f, 1.0f}) list.StrokeLine({s * hw, y}, {s * (hw + 0.42f), y}, 0.05f, pal.stoneDark);
  // The way out: a deep glow that breathes.
  list.FillPolygon(ArchPoints(hw, h), Rgb(0x07060a));
  float pulse = 0.8f + 0.2f * std::sin(t * 2.4f);
  for (int i = 5; i >= 1; --i)
    list.FillEllipse({0, h * 0.42f}, Vector2{hw * 0.2f * i, h * 0.09f * i} * pulse, Alpha(pal.glow, 0.13f));
  list.FillEllipse({0, h * 0.42f}, {hw * 0.22f, h * 0.16f}, Alpha(Rgb(0xffffff), 0.7f));
  list.FillRoundedRect({-hw - 0.7f, -0.05f}, {hw + 0.7f, 0.22f}, 0.06f, pal.stoneDark);  // doorstep
}

void LockRenderer::Draw(DrawList& list) {
  const ThemePalette& pal = PaletteFor(theme);
  const float hw = kDoorWidth / 2, h = kDoorHeight;
  list.FillPolygon(ArchPoints(hw, h), pal.woodDark);
  for (int i = 0; i < 4; ++i) {  // boards across the opening
    float x0 = -hw + i * kDoorWidth / 4 + 0.03f, x1 = -hw + (i + 1) * kDoorWidth / 4 - 0.03f;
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
      Vector2 a{s * -hw * 0.9f, 0.4f}, b{s * hw * 0.9f, h - 0.9f};
      Vector2 p = a + (b - a) * (i / 8.0f);
      list.StrokeCircle(p, 0.09f, 0.045f, Mix(pal.iron, Rgb(0xb8bcc4), 0.5f));
    }
  const Vector2 c{0, h * 0.45f};
  list.FillArc(c + Vector2{0, 0.22f}, 0.2f, 0.3f, 0, 180, Rgb(0x9aa0a8));
  list.FillRoundedRect(c - Vector2{0.36f, 0.3f}, c + Vector2{0.36f, 0.24f}, 0.08f, Rgb(0x3a2a10));
  list.FillRoundedRect(c - Vector2{0.32f, 0.26f}, c + Vector2{0.32f, 0.2f}, 0.07f, Rgb(0xe0b13f));
  list.FillCircle(c + Vector2{0, -0.02f}, 0.07f, Rgb(0x3a2a10));
  list.FillRect(c + Vector2{-0.025f, -0.17f}, c + Vector2{0.025f, -0.03f}, Rgb(0x3a2a10));
}

// ---- pickups ----

void PickupRenderer::Draw(DrawList& list) {
  const float t = static_cast<float>(app().time().time);
  const Color halo = kind == "Healing" ? Rgb(0xff6b7a) : Rgb(0xfff1a8);
  for (int i = 4; i >= 1; --i) list.FillCircle({0, 0}, 0.22f + 0.11f * i + 0.03f * std::sin(t * 3), Alpha(halo, 0.1f));
  list.FillCircle({0, 0}, 0.46f, Rgb(0x141018));
  list.FillCircle({0, 0}, 0.41f, kind == "Healing" ? Rgb(0x5a1d2a) : Rgb(0x2a3550));
  const Color outline = Rgb(0x0d0a10);
  if (kind == "Sword") {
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

void Bobbing::OnStart() { rest_ = transform().localPosition(); }

void Bobbing::OnUpdate() {
  const float phase = static_cast<float>(app().time().time) * 2 * engine::math::Pi / period;
  transform().SetLocalPosition(rest_ + engine::Vector3{0, std::sin(phase) * height, 0});
}

}  // namespace inkblade
