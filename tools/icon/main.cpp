// inkblade-icon: draws the game's icon with the engine's own renderer, headless, into the
// hicolor layout (DIR/<N>x<N>/apps/inkblade.png), so the package's icons are made at build time
// from code instead of being committed as pictures.
//
//   inkblade-icon DIR SIZE...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "IconArt.h"
#include "Matte.h"
#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

// Sanitizer builds run this tool too: the same allowances as the game (app/main.cpp) and the
// whole-game tests (tests/integration/SanitizerDefaults.cpp) make for SDL's libraries.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {

namespace fs = std::filesystem;

// Off-screen windows are at least this wide, so small icons are drawn larger and averaged down,
// which also smooths their edges.
constexpr int kSmallestDrawing = 320;

struct IconRenderer : engine::Renderer {
  int pixels = 0;
  void Draw(engine::DrawList& list) override { inkblade_icon::DrawIcon(list, pixels); }
};

// The icon meant for `pixels` drawn `drawn` pixels square over `background`, read back.
inkblade_icon::Rgba DrawOver(int pixels, int drawn, engine::Color background, const fs::path& scratch) {
  engine::App app;
  engine::RenderOptions options;
  options.headless = true;
  options.width = drawn;
  options.height = drawn;
  auto& render = app.AddSubsystem<engine::RenderSystem>(options);
  auto* camera = app.CreateObject("camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = inkblade_icon::kHalfExtent;
  camera->backgroundColor = background;
  app.CreateObject("icon")->AddComponent<IconRenderer>()->pixels = pixels;
  app.RunFrame(1.0f / 60.0f);
  if (!render.SaveScreenshot(scratch.string())) return {};
  return inkblade_icon::LoadPng(scratch.string());
}

bool RenderIcon(int pixels, const fs::path& file) {
  const int factor = std::max(2, (kSmallestDrawing + pixels - 1) / pixels);
  const fs::path scratch = file.parent_path() / "drawing.png";
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const auto black = DrawOver(pixels, pixels * factor, engine::Color::Black(), scratch);
  const auto white = DrawOver(pixels, pixels * factor, engine::Color::White(), scratch);
  fs::remove(scratch, ec);
  const auto icon = inkblade_icon::MatteAndShrink(black, white, factor);
  return icon.width == pixels && icon.height == pixels && inkblade_icon::SavePng(icon, file.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: inkblade-icon DIR SIZE...\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);  // no display needed, nor wanted, at build time
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long pixels = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || pixels < 8 || pixels > 1024) {
      std::fprintf(stderr, "inkblade-icon: size '%s' is not a number from 8 to 1024\n", argv[i]);
      return 2;
    }
    const std::string square = std::to_string(pixels) + "x" + std::to_string(pixels);
    const fs::path file = dir / square / "apps" / "inkblade.png";
    if (!RenderIcon(static_cast<int>(pixels), file)) {
      std::fprintf(stderr, "inkblade-icon: cannot draw %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
