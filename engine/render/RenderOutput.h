#pragma once
// Internal to the render system: the window, the SDL renderer behind it, and switching it.
#include <memory>
#include <vector>

#include "engine/render/PictureCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextCache.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Color;

namespace engine {

struct RenderSystem::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the off-screen target when headless
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextCache> text;
  std::unique_ptr<PictureCache> pictures;  // textures of the renderer, like the text's
  bool videoStarted = false;
  bool offscreen = false;  // a hidden window on the off-screen driver
  bool vsync = false;
  bool platformApplied = false;
  bool presented = false;
  bool openFailed = false;     // tried once: no renderer at all
  bool switchPending = false;  // on SDL's software renderer until the first scene change
  bool software = false;       // SDL's own rasteriser: blending costs it a scratch surface per triangle
  RenderOptions options;
  std::vector<float> xy;
  std::vector<SDL_Color> colors;
};

// The window, else a hidden one on the off-screen driver, else the software renderer on a
// surface. False only when even that failed.
bool OpenRenderer(RenderSystem::Impl& impl);

// Trades the window's software renderer for GL; keeps the software one when GL cannot open.
// Labels are drawn again for the new renderer.
void SwitchToGl(RenderSystem::Impl& impl);

void CloseVideo(RenderSystem::Impl& impl);

}  // namespace engine
