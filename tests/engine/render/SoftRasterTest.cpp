#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace engine {
namespace {

// A small surface to fill, black and opaque to start with.
struct Canvas {
  SDL_Surface* s;
  explicit Canvas(Uint32 format = SDL_PIXELFORMAT_ARGB8888, int w = 40, int h = 30)
      : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 255));
  }
  ~Canvas() { SDL_FreeSurface(s); }
  Uint32 At(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
  // How many pixels hold each value.
  std::map<Uint32, int> Histogram() const {
    std::map<Uint32, int> h;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) ++h[At(x, y) & 0xffffff];
    return h;
  }
};

struct Mesh {
  std::vector<float> xy;
  std::vector<SDL_Color> colors;
  std::vector<std::uint32_t> indices;
  std::uint32_t Add(float x, float y, SDL_Color c) {
    xy.push_back(x);
    xy.push_back(y);
    colors.push_back(c);
    return static_cast<std::uint32_t>(colors.size() - 1);
  }
  bool Fill(Canvas& c) const {
    return FillTrianglesInto(c.s, xy.data(), colors.data(), indices.data(), static_cast<std::uint32_t>(indices.size()));
  }
};

constexpr SDL_Color kHalfWhite{255, 255, 255, 128};

// A see-through rectangle of two triangles, split along either diagonal and wound either way:
// each pixel of it blended exactly once (a doubled diagonal would show brighter), none outside.
TEST(SoftRaster, TrianglesSharingAnEdgeCoverEachPixelOnce) {
  const int splits[][6] = {{0, 1, 2, 0, 2, 3}, {0, 2, 1, 0, 3, 2}, {0, 1, 3, 1, 2, 3}, {1, 0, 3, 3, 2, 1}};
  for (const auto& split : splits) {
    Canvas c;
    Mesh m;
    m.Add(5, 4, kHalfWhite);
    m.Add(25, 4, kHalfWhite);
    m.Add(25, 20, kHalfWhite);
    m.Add(5, 20, kHalfWhite);
    for (int i : split) m.indices.push_back(static_cast<std::uint32_t>(i));
    ASSERT_TRUE(m.Fill(c));
    const std::map<Uint32, int> h = c.Histogram();
    ASSERT_EQ(h.size(), 2u) << "only black and one blend of white over it";
    EXPECT_EQ(h.at(0), 40 * 30 - 20 * 16);
    EXPECT_EQ(c.At(5, 4) & 0xffffff, 0x808080u);
    EXPECT_EQ(c.At(24, 19) & 0xffffff, 0x808080u);
    EXPECT_EQ(c.At(25, 19) & 0xffffff, 0u) << "the right edge is outside";
    EXPECT_EQ(c.At(5, 20) & 0xffffff, 0u) << "the bottom edge is outside";
  }
}

// A see-through disc as a fan of thin triangles about its centre (as circles are drawn): no
// seam between them, so one value throughout.
TEST(SoftRaster, AFanHasNoSeams) {
  Canvas c(SDL_PIXELFORMAT_RGB888);  // a window surface has no alpha
  Mesh m;
  const std::uint32_t centre = m.Add(20, 15, kHalfWhite);
  const int n = 37;
  for (int i = 0; i < n; ++i) {
    const float a = 2 * 3.14159265f * static_cast<float>(i) / n;
    m.Add(std::floor(20 + 13 * std::cos(a)), std::floor(15 + 13 * std::sin(a)), kHalfWhite);
  }
  for (int i = 0; i < n; ++i)
    m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(i),
                                       centre + 1 + static_cast<std::uint32_t>((i + 1) % n)});
  ASSERT_TRUE(m.Fill(c));
  const std::map<Uint32, int> h = c.Histogram();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_GT(h.at(0x808080), 450);  // about pi 13^2
}

// Colours blend across a triangle from its corners; alpha 0 leaves the pixel alone. Shapes
// reaching past the surface are cut at its edges.
TEST(SoftRaster, InterpolatesCornersAndCutsAtTheEdges) {
  Canvas c;
  Mesh m;
  m.Add(-30, -10, {255, 0, 0, 255});
  m.Add(70, -10, {255, 0, 0, 255});
  m.Add(-30, 60, {255, 0, 0, 0});
  m.indices = {0, 1, 2};
  ASSERT_TRUE(m.Fill(c));
  int last = 256;
  for (int y = 0; y < 30; ++y) {  // fading down the left column
    const int red = static_cast<int>((c.At(0, y) >> 16) & 0xff);
    EXPECT_LE(red, last) << y;
    last = red;
  }
  EXPECT_GT((c.At(0, 0) >> 16) & 0xff, 200u);
  EXPECT_LT((c.At(0, 29) >> 16) & 0xff, 200u);
  EXPECT_EQ(c.At(39, 29) & 0xffffff, 0u) << "past the far edge";
}

TEST(SoftRaster, LeavesOtherPixelFormatsToSdl) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
  Mesh m;
  m.Add(0, 0, kHalfWhite);
  m.Add(8, 0, kHalfWhite);
  m.Add(0, 8, kHalfWhite);
  m.indices = {0, 1, 2};
  EXPECT_FALSE(FillTrianglesInto(s, m.xy.data(), m.colors.data(), m.indices.data(), 3));
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine
