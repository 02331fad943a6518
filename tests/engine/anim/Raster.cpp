/*
 * Turns a DrawList into plain RGBA pixels for tests, without a window. Rasterize draws the
 * triangles into an enlarged SDL surface, then averages blocks of samples into an Image, which At
 * reads and SavePng writes out. SDL failures give an empty Image or false.
 */
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine::testing {
namespace {

// Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1 stays 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Color Image::At(int x, int y) const {
  // x and y must lie inside the image; the index is not checked.
  const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Image Rasterize(const DrawList& list, int width, int height, Color background, int supersample) {
  const int s = std::max(1, supersample);
  const int w = width * s, h = height * s;
  Image out;
  // RGBA32 stores bytes as R, G, B, A on any platform, which the per-channel sums below rely on.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return out;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    SDL_FreeSurface(surface);
    return out;
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, Byte(background.r), Byte(background.g), Byte(background.b), 255);
  SDL_RenderClear(r);

  std::vector<SDL_Vertex> verts;
  verts.reserve(list.vertices().size());
  for (auto& v : list.vertices())
    verts.push_back({{v.position.x * s, v.position.y * s}, {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)}, {0, 0}});
  // SDL takes int indices. They address the whole vertex array, so only the index pointer moves
  // per command.
  std::vector<int> idx(list.indices().begin(), list.indices().end());
  for (auto& cmd : list.commands())
    if (cmd.kind == DrawCommand::Kind::Triangles && cmd.count > 0)
      SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data() + cmd.first,
                         static_cast<int>(cmd.count));
  // SDL may batch draws; the pixels are read directly, so pending work must land first.
  SDL_RenderFlush(r);

  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  SDL_LockSurface(surface);
  const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        // At s = 2, samples 255, 255, 255 and 0 give 765 / 4 = 191. Rows step by pitch, which may
        // include padding.
        for (int dy = 0; dy < s; ++dy)
          for (int dx = 0; dx < s; ++dx) sum += src[(y * s + dy) * surface->pitch + (x * s + dx) * 4 + c];
        out.rgba[(static_cast<size_t>(y) * width + x) * 4 + c] = static_cast<std::uint8_t>(sum / (s * s));
      }
  SDL_UnlockSurface(surface);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return out;
}

bool SavePng(const Image& image, const std::string& path) {
  if (image.rgba.empty()) return false;
  // The surface borrows the image's pixels, so freeing it leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine::testing
