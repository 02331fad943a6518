#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Renderer;

// Which SDL renderer draws a window (headless runs always draw with GL off-screen).
enum class RendererChoice {
  Gl,        // OpenGL; SDL's software renderer only where GL does not open
  Software,  // SDL's software renderer: no GL driver loaded, far less memory, slower with many shapes
  // The software renderer until the first scene change after a frame was shown, GL from then on:
  // the first frame does not wait for the GL driver, which takes 100 ms or more to open.
  SoftwareFirst,
};

struct RenderOptions {
  bool headless = false;  // draw into an off-screen surface, no window
  int width = 1280;       // window size in points, or the surface in pixels
  int height = 720;
  std::string title = "Inkblade";
  std::string fontPath;  // empty: the first display font found on the system
  // Off for long headless runs that nobody watches: frames are then drawn only when a
  // screenshot or a pixel is asked for, from the scene as it stands at that moment.
  bool drawEveryFrame = true;
  // SDL_RENDER_DRIVER, where set, overrides it (software or not).
  RendererChoice renderer = RendererChoice::Gl;
};

// What the last frame drew, for tests, benchmarks and the overlay.
struct RenderStats {
  size_t renderers = 0;  // world renderers drawn
  size_t culled = 0;     // world renderers skipped: out of view
  size_t screenRenderers = 0;
  size_t triangles = 0;
  size_t geometryCalls = 0;  // SDL_RenderGeometry calls, text included
  size_t texts = 0;
  size_t cachedLabels = 0;
  size_t pictureTextures = 0;  // chunks of static scenery kept as textures
};

// Opens the window (or an off-screen surface when headless; on demand, at the first draw), draws every active world
// Renderer through the active Camera sorted by (sortingLayer, sortingOrder, creation), then
// every ScreenRenderer above it by sortingOrder, and presents. F11 or Alt+Enter toggles
// fullscreen.
class RenderSystem : public Subsystem {
 public:
  explicit RenderSystem(RenderOptions options = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  bool ok() const;  // a renderer exists or opens now (false only when even the software one failed)
  // Whether the video output is open; drawing on demand, only once something was drawn.
  bool outputOpen() const;
  bool headless() const;  // no window: asked for, or the window could not open
  bool vsync() const;
  // The display's refresh rate in frames per second (60 when it cannot tell).
  int displayRate() const;
  std::string rendererName() const;
  const std::string& fontPath() const;

  void OnInput(App& app) override;  // camera pixel size follows the window before any update
  void OnRender(App& app) override;
  void OnSceneUnloading(App& app) override;  // where a SoftwareFirst window moves to GL

  // Records and submits the current scene without presenting (OnRender does this and presents).
  void DrawFrame(App& app);

  // Turns the current scene into the world and screen lists without drawing them (DrawFrame
  // does this, then rasterises); benchmarks time it on its own.
  void RecordFrame(App& app);

  // Writes the last drawn frame as PNG. False (with the reason logged) on failure.
  bool SaveScreenshot(const std::string& path);
  // The last drawn frame's pixel at (x, y) from the top-left, as 0xRRGGBB; tests probe with it.
  bool ReadPixel(int x, int y, unsigned& rgb);

  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  // The window's size in points (a headless run: the off-screen surface's, until it is made).
  void SetWindowSize(int width, int height);
  // The windowed size in points, as it would open again; false headless.
  bool WindowSize(int& width, int& height) const;
  // Edge feathering in pixels (0 = off); follows the platform's quality level unless set.
  void SetAntialiasing(float pixels);

  // Width of a line of text whose line height is `size`, in the same units.
  float MeasureText(std::string_view text, float size);

  const DrawList& worldList() const { return world_; }
  const DrawList& screenList() const { return screen_; }
  const RenderStats& stats() const { return stats_; }

  // Order in which world renderers draw: (sortingLayer, sortingOrder), ties in creation order.
  static void SortForDrawing(std::vector<Renderer*>& renderers);

  struct Impl;  // SDL state, private to the source file

 private:
  void UpdateOutputSize();
  void Record(App& app);
  void PreparePictures();
  void Submit();
  void SubmitList(const DrawList& list, Vector2 center, float ppu);
  void SubmitText(const TextItem& item, Vector2 center, float ppu);
  void HandleWindowKeys(App& app);
  void FollowPlatform(App& app);

  std::unique_ptr<Impl> impl_;
  DrawList world_, screen_;
  RenderStats stats_;
  Color clearColor_ = Color::Black();
  Vector2 cameraCenter_{};
  float cameraPpu_ = 100;
  int pixelW_ = 0, pixelH_ = 0;
  bool fullscreen_ = false;
  bool antialiasFixed_ = false;
  float antialias_ = 1.0f;
  bool drawEveryFrame_ = true;
  App* app_ = nullptr;  // the App last rendered for, to draw on demand
  long drawnFrame_ = -1;
};

// The first bold display font found: the game's own, then common bold fallbacks.
std::string FindDisplayFont();

}  // namespace engine
