#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace inkblade::test {

// A saved picture read back, so a test can probe every pixel of what it wrote without drawing
// the frame again per pixel. A test including this links SDL2 and SDL2_image.
struct PngImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // row 0 at the top

  engine::Color At(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
};

// Empty (width 0) when the file cannot be read as an image.
inline PngImage LoadPng(const std::string& path) {
  PngImage out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return out;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.rgba[static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4],
                static_cast<const std::uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace inkblade::test
