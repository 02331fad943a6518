#include "engine/render/RenderOutput.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#if defined(__GLIBC__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/StartupClock.h"

namespace engine {
namespace {

// Keeps the graphics driver's libraries loaded until the process ends. Unloading them when the
// video subsystem closes gains a game nothing, and the memory they still hold would then be
// reported as leaked by the sanitizer builds.
void PinLoadedLibraries() {
#if defined(__GLIBC__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

// SDL_RENDER_DRIVER, where set, picks the renderer as before: no switching behind its back.
RendererChoice Effective(RendererChoice choice) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (!asked || !*asked) return choice;
  return SDL_strcasecmp(asked, "software") == 0 ? RendererChoice::Software : RendererChoice::Gl;
}

// The software renderer shows its frames through SDL's plain window framebuffer; left to
// itself SDL first probes OpenGL for that, loading the whole GL driver for nothing.
SDL_Renderer* OpenSoftware(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Which GL it is: "llvmpipe (LLVM 15.0.6, 256 bits)" says the frames are drawn on the CPU.
void LogGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  if (name) LogInfo(std::string("Render: GL on ") + reinterpret_cast<const char*>(name));
}

// GL for a window that is seen (vsync), else the software renderer.
SDL_Renderer* OpenAccelerated(SDL_Window* window, bool& vsync) {
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  vsync = renderer != nullptr;
  if (renderer) {
    LogGlRenderer();
    return renderer;
  }
  LogInfo(std::string("No accelerated renderer (") + SDL_GetError() + "): using the software one");
  return OpenSoftware(window);
}

// A window on the desktop, or a hidden one on the off-screen driver (OpenGL on the CPU, far
// faster than the software renderer for many triangles).
bool OpenWindow(RenderSystem::Impl& impl, const RenderOptions& o, bool offscreen) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the engine handles SIGINT/SIGTERM itself
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as touches only
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!ok) return false;
  impl.videoStarted = true;
  LogStartupStep("video started");
  Uint32 flags = offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  impl.window =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!impl.window) return false;
  LogStartupStep("window made");
  SDL_SetWindowMinimumSize(impl.window, 320, 180);
  const RendererChoice choice = Effective(o.renderer);
  impl.vsync = false;
  if (offscreen) {
    impl.renderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_ACCELERATED);
  } else if (choice == RendererChoice::Gl) {
    impl.renderer = OpenAccelerated(impl.window, impl.vsync);
  } else {
    impl.renderer = OpenSoftware(impl.window);
    impl.switchPending = choice == RendererChoice::SoftwareFirst && impl.renderer;
  }
  PinLoadedLibraries();
  LogStartupStep("renderer made");
  return impl.renderer != nullptr;
}

// What every new renderer gets: blending, the labels' and pictures' textures made on it, and
// whether it is SDL's own rasteriser.
void AttachRenderer(RenderSystem::Impl& impl) {
  SDL_SetRenderDrawBlendMode(impl.renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  impl.software = SDL_GetRendererInfo(impl.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (impl.text) impl.text->SetRenderer(impl.renderer);
  impl.pictures = std::make_unique<PictureCache>(impl.renderer, impl.software);
}

}  // namespace

void CloseVideo(RenderSystem::Impl& impl) {
  impl.pictures.reset();
  if (impl.renderer) SDL_DestroyRenderer(impl.renderer);
  if (impl.window) SDL_DestroyWindow(impl.window);
  if (impl.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  impl.renderer = nullptr;
  impl.window = nullptr;
  impl.videoStarted = false;
  impl.switchPending = false;
}

bool OpenRenderer(RenderSystem::Impl& impl) {
  if (impl.renderer || impl.openFailed) return impl.renderer != nullptr;
  const RenderOptions& options = impl.options;
  if (!options.headless && !OpenWindow(impl, options, false)) {
    LogWarn(std::string("No window (") + SDL_GetError() + "): drawing off-screen");
    CloseVideo(impl);
  }
  if (!impl.renderer && !OpenWindow(impl, options, true)) CloseVideo(impl);
  impl.offscreen = impl.window && options.headless;
  if (!impl.renderer) {
    // Last resort, and needs no video driver at all: the software renderer on a surface.
    impl.surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl.surface) impl.renderer = SDL_CreateSoftwareRenderer(impl.surface);
    if (!impl.renderer) LogError(std::string("No renderer at all: ") + SDL_GetError());
  }
  if (!impl.renderer) {
    impl.openFailed = true;
    return false;
  }
  AttachRenderer(impl);
  return true;
}

// SDL gives the window a GL surface by making it again (hidden, then shown), which is why this
// waits for a scene change rather than happening mid-scene.
void SwitchToGl(RenderSystem::Impl& impl) {
  if (!impl.switchPending || !impl.window) return;
  impl.switchPending = false;
  const double before = MsSinceStart();
  // Their textures belong to the old renderer.
  if (impl.text) impl.text->SetRenderer(nullptr);
  impl.pictures.reset();
  const bool focused = SDL_GetWindowFlags(impl.window) & SDL_WINDOW_INPUT_FOCUS;
  SDL_DestroyRenderer(impl.renderer);
  impl.renderer = OpenAccelerated(impl.window, impl.vsync);
  // The window made again lost the focus, which pauses the game; ask for it back.
  if (focused) SDL_RaiseWindow(impl.window);
  if (!impl.renderer) {
    LogError(std::string("No renderer after leaving the software one: ") + SDL_GetError());
    impl.openFailed = true;
    return;
  }
  PinLoadedLibraries();
  AttachRenderer(impl);
  char took[32];
  std::snprintf(took, sizeof took, "%.0f", MsSinceStart() - before);
  LogDebug(std::string("Render: switched to ") + (impl.vsync ? "GL" : "software") + " in " + took + " ms");
  LogStartupStep("switched renderer");
}

}  // namespace engine
