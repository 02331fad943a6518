/*
 * Loads and saves PNG files through SDL_image and recovers transparency from two opaque drawings
 * of the same picture. Pixels are held as tightly packed R, G, B, A bytes, four per pixel, and the
 * matting step relies on that layout in both inputs. Failures are reported by an empty image or
 * false, not by exceptions.
 */
#include "Matte.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace inkblade_icon {

Rgba LoadPng(const std::string& path) {
  Rgba out;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return out;
  // RGBA32 means the bytes lie in memory as R, G, B, A whatever the machine's byte order. The
  // conversion makes a new surface, so the loaded one can be freed before the result is checked.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return out;
  out.width = s->w;
  out.height = s->h;
  const size_t row = static_cast<size_t>(s->w) * 4;
  out.pixels.resize(row * static_cast<size_t>(s->h));
  SDL_LockSurface(s);
  // Copied row by row because a surface's pitch may be larger than width * 4, while `out` has no
  // padding.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.pixels[row * static_cast<size_t>(y)],
                static_cast<const std::uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, row);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return out;
}

bool SavePng(const Rgba& image, const std::string& path) {
  // The surface borrows the image's pixels rather than copying them, so `pixels` must hold width *
  // height * 4 bytes. SDL takes a non-const pointer, hence the cast; saving only reads them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  const bool saved = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return saved;
}

Rgba MatteAndShrink(const Rgba& overBlack, const Rgba& overWhite, int factor) {
  Rgba out;
  // The factor is tested first, so the remainders are never taken by zero.
  if (factor < 1 || overBlack.width != overWhite.width || overBlack.height != overWhite.height ||
      overBlack.width % factor || overBlack.height % factor)
    return out;
  out.width = overBlack.width / factor;
  out.height = overBlack.height / factor;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  const float samples = static_cast<float>(factor * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Sums over one factor-by-factor block of source pixels, which becomes a single output
      // pixel.
      float premultiplied[3] = {0, 0, 0}, alpha = 0;
      for (int sy = y * factor; sy < (y + 1) * factor; ++sy)
        for (int sx = x * factor; sx < (x + 1) * factor; ++sx) {
          const size_t at =
              (static_cast<size_t>(sy) * static_cast<size_t>(overBlack.width) + static_cast<size_t>(sx)) * 4;
          // Over black a pixel is its colour times its coverage; over white that plus what shows through.
          float through = 0;
          for (int c = 0; c < 3; ++c) {
            premultiplied[c] += overBlack.pixels[at + c] / 255.0f;
            through += (overWhite.pixels[at + c] - overBlack.pixels[at + c]) / 255.0f;
          }
          // The three channels are averaged into one coverage. Red at half coverage is about (128,
          // 0, 0) over black and (255, 127, 127) over white: the differences are 127 each, so
          // coverage is 1 - 127/255, about 0.5.
          alpha += std::clamp(1.0f - through / 3.0f, 0.0f, 1.0f);
        }
      std::uint8_t* p =
          &out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) * 4];
      const float a = alpha / samples;
      // Dividing by coverage turns the premultiplied mean back into straight colour. With factor
      // 2, one solid red pixel and three clear ones give red 0.25 / 0.25 = 1, stored as 255, with
      // alpha 0.25 stored as 64. A block with no coverage gets zeros, which avoids dividing by
      // zero. Adding 0.5 rounds to the nearest byte.
      for (int c = 0; c < 3; ++c)
        p[c] = a > 0 ? static_cast<std::uint8_t>(std::clamp(premultiplied[c] / samples / a, 0.0f, 1.0f) * 255.0f + 0.5f)
                     : 0;
      p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
    }
  return out;
}

}  // namespace inkblade_icon
