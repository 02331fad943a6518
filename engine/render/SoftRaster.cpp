#include "engine/render/SoftRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using i64 = long long;

// Positions are doubled, so pixel centres (x + 0.5) are whole numbers too.
struct Corner {
  i64 x, y;
  float c[4];  // r, g, b, a in 0..255
};

i64 FloorDiv(i64 a, i64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
i64 CeilDiv(i64 a, i64 b) { return -FloorDiv(-a, b); }

// One edge p -> q: e(X, Y) = a X + b Y + k, at or above zero inside. Of two triangles sharing
// the edge, only the one that runs it one way keeps the pixels exactly on it.
struct Edge {
  i64 a, b, k, bias;
  Edge(const Corner& p, const Corner& q) {
    const i64 dx = q.x - p.x, dy = q.y - p.y;
    a = -dy;
    b = dx;
    k = dy * p.x - dx * p.y;
    bias = (dy > 0 || (dy == 0 && dx < 0)) ? 0 : 1;
  }
  i64 At(i64 X, i64 Y) const { return a * X + b * Y + k; }
  // Narrows [lo, hi] to the pixels x of row centre Y on the inside.
  void Clip(i64 Y, i64& lo, i64& hi) const {
    const i64 rest = b * Y + k - bias;  // inside: a (2x + 1) + rest >= 0
    if (a == 0) {
      if (rest < 0) hi = lo - 1;
    } else if (a > 0) {
      lo = std::max(lo, CeilDiv(CeilDiv(-rest, a) - 1, 2));
    } else {
      hi = std::min(hi, FloorDiv(FloorDiv(rest, -a) - 1, 2));
    }
  }
};

struct Target {
  Uint32* pixels;
  int pitch, w, h;  // pitch in pixels
  bool alpha;
};

inline int Byte(float v) { return std::clamp(static_cast<int>(v + 0.5f), 0, 255); }

// SDL's "blend": colour over what is there by the source alpha; alpha accumulates.
struct Paint {
  int r, g, b, a, keep;
  Paint(int r0, int g0, int b0, int a0) : r(r0 * a0 + 127), g(g0 * a0 + 127), b(b0 * a0 + 127), a(a0), keep(255 - a0) {}
};

[[gnu::always_inline]] inline Uint32 Over(Uint32 dst, const Paint& p, bool alpha) {
  const int dr = static_cast<int>((dst >> 16) & 0xff), dg = static_cast<int>((dst >> 8) & 0xff),
            db = static_cast<int>(dst & 0xff), da = alpha ? static_cast<int>(dst >> 24) : 255;
  return static_cast<Uint32>(p.a + (da * p.keep + 127) / 255) << 24 |
         static_cast<Uint32>((p.r + dr * p.keep) / 255) << 16 | static_cast<Uint32>((p.g + dg * p.keep) / 255) << 8 |
         static_cast<Uint32>((p.b + db * p.keep) / 255);
}

// A run of one colour: opaque ones are stored, others blended.
void Span(Uint32* row, i64 lo, i64 hi, int r, int g, int b, int a, bool alpha) {
  if (a >= 255) {
    std::fill(row + lo, row + hi + 1, 0xff000000u | static_cast<Uint32>(r << 16 | g << 8 | b));
    return;
  }
  const Paint p(r, g, b, a);
  for (i64 x = lo; x <= hi; ++x) row[x] = Over(row[x], p, alpha);
}

void FillTriangle(const Target& t, Corner p0, Corner p1, Corner p2) {
  i64 area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p1, p2);
    area = -area;
  }
  const Edge e12(p1, p2), e20(p2, p0), e01(p0, p1);  // weights of p0, p1, p2
  const i64 y0 = std::max<i64>(0, std::min({p0.y, p1.y, p2.y}) / 2);
  const i64 y1 = std::min<i64>(t.h - 1, CeilDiv(std::max({p0.y, p1.y, p2.y}), 2) - 1);
  const i64 x0 = std::max<i64>(0, std::min({p0.x, p1.x, p2.x}) / 2);
  const i64 x1 = std::min<i64>(t.w - 1, CeilDiv(std::max({p0.x, p1.x, p2.x}), 2) - 1);
  bool uniform = true;
  for (int i = 0; i < 4; ++i) uniform = uniform && p0.c[i] == p1.c[i] && p0.c[i] == p2.c[i];
  const float inv = 1.0f / static_cast<float>(area);
  float step[4];  // per pixel along a row: the centre moves 2 in doubled units
  for (int i = 0; i < 4; ++i)
    step[i] = 2 * inv *
              (static_cast<float>(e12.a) * p0.c[i] + static_cast<float>(e20.a) * p1.c[i] +
               static_cast<float>(e01.a) * p2.c[i]);
  for (i64 y = y0; y <= y1; ++y) {
    const i64 Y = 2 * y + 1;
    i64 lo = x0, hi = x1;
    e12.Clip(Y, lo, hi);
    e20.Clip(Y, lo, hi);
    e01.Clip(Y, lo, hi);
    if (lo > hi) continue;
    Uint32* row = t.pixels + y * t.pitch;
    if (uniform) {
      const int a = Byte(p0.c[3]);
      if (a == 0) return;
      Span(row, lo, hi, Byte(p0.c[0]), Byte(p0.c[1]), Byte(p0.c[2]), a, t.alpha);
      continue;
    }
    const i64 X = 2 * lo + 1;
    const float w0 = static_cast<float>(e12.At(X, Y)) * inv, w1 = static_cast<float>(e20.At(X, Y)) * inv,
                w2 = static_cast<float>(e01.At(X, Y)) * inv;
    float c[4];
    for (int i = 0; i < 4; ++i) c[i] = w0 * p0.c[i] + w1 * p1.c[i] + w2 * p2.c[i];
    for (i64 x = lo; x <= hi; ++x) {
      const int a = Byte(c[3]);
      if (a >= 255)
        row[x] = 0xff000000u | static_cast<Uint32>(Byte(c[0]) << 16 | Byte(c[1]) << 8 | Byte(c[2]));
      else if (a > 0)
        row[x] = Over(row[x], Paint(Byte(c[0]), Byte(c[1]), Byte(c[2]), a), t.alpha);
      for (int i = 0; i < 4; ++i) c[i] += step[i];
    }
  }
}

Corner CornerAt(const float* xy, const SDL_Color* colors, std::uint32_t i) {
  const SDL_Color& c = colors[i];
  return {2 * static_cast<i64>(std::floor(xy[2 * i])),
          2 * static_cast<i64>(std::floor(xy[2 * i + 1])),
          {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)}};
}

}  // namespace

bool FillTrianglesInto(SDL_Surface* surface, const float* xy, const SDL_Color* colors, const std::uint32_t* indices,
                       std::uint32_t count) {
  const SDL_PixelFormat* f = surface ? surface->format : nullptr;
  if (!f || f->BytesPerPixel != 4 || f->Rmask != 0xff0000 || f->Gmask != 0xff00 || f->Bmask != 0xff) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const Target t{static_cast<Uint32*>(surface->pixels), surface->pitch / 4, surface->w, surface->h,
                 f->Amask == 0xff000000u};
  for (std::uint32_t i = 0; i + 3 <= count; i += 3)
    FillTriangle(t, CornerAt(xy, colors, indices[i]), CornerAt(xy, colors, indices[i + 1]),
                 CornerAt(xy, colors, indices[i + 2]));
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace engine
