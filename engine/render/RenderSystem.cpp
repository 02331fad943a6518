/*
 * Records the scene into two draw lists, one in world units and one in screen pixels, then plays
 * them to the SDL renderer. The renderer opens at the first call that needs it, so runs that draw
 * on demand may never open one. A frame goes in a fixed order: the platform's settings and the
 * output size are read, the lists recorded, picture chunks rendered into textures, and last the
 * lists submitted. Submitting leaves the lists as they are, so a screenshot or pixel read can play
 * the last frame again.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StartupClock.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureCache.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderOutput.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticMesh.h"
#include "engine/render/TextCache.h"

namespace engine {

// The first path that exists wins, so the order is the order of preference. An empty string means
// no font was found.
std::string FindDisplayFont() {
  static constexpr const char* kCandidates[] = {
      "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf",
      "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
  };
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  for (const char* path : kCandidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}

namespace {

constexpr float kCullMarginPixels = 4;

// The software renderer's output, to fill triangles into ourselves; none on other renderers
// or while a texture is the target.
SDL_Surface* SoftwareOutput(RenderSystem::Impl& impl) {
  if (!impl.software || SDL_GetRenderTarget(impl.renderer)) return nullptr;
  // A surface exists when the last-resort renderer was made on it. The window's surface is asked
  // for anew on each call, since SDL replaces it when the window changes size.
  if (impl.surface) return impl.surface;
  return impl.window ? SDL_GetWindowSurface(impl.window) : nullptr;
}

}  // namespace

// Runs that draw only on demand (long headless runs) open no video at all until something is
// drawn: a run nobody watches then never loads the graphics driver (tens of megabytes for a
// software GL). A run that draws every frame opens it at once.
RenderSystem::RenderSystem(RenderOptions options)
    : impl_(std::make_unique<Impl>()),
      pixelW_(options.width),
      pixelH_(options.height),
      drawEveryFrame_(options.drawEveryFrame) {
  std::string font = options.fontPath.empty() ? FindDisplayFont() : options.fontPath;
  if (font.empty()) LogWarn("No display font found: text is off");
  // Moved from only here: the font path above and the member initialisers still read `options`.
  impl_->options = std::move(options);
  if (drawEveryFrame_ && OpenRenderer(*impl_)) UpdateOutputSize();  // else at the first screenshot or pixel read
  // When nothing is open yet the renderer is null here; AttachRenderer hands it to the text cache
  // once one opens.
  impl_->text = std::make_unique<TextCache>(font, impl_->renderer);
  if (drawEveryFrame_) impl_->text->hasFont();  // the first frame will want it
}

RenderSystem::~RenderSystem() {
  impl_->text.reset();  // its textures belong to the renderer
  impl_->pictures.reset();
  CloseVideo(*impl_);
  // Freed last, because a software renderer made on this surface draws into it until CloseVideo
  // destroys it.
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

// Despite being const this opens the renderer on first use. A failure is remembered in
// `openFailed`, so later calls return at once instead of trying again.
bool RenderSystem::ok() const { return OpenRenderer(*impl_); }
// Asks without opening anything, unlike ok().
bool RenderSystem::outputOpen() const { return impl_->renderer != nullptr; }
// Also true before the first opening, when there is no window yet.
bool RenderSystem::headless() const { return impl_->window == nullptr || impl_->offscreen; }
bool RenderSystem::vsync() const { return impl_->vsync; }
const std::string& RenderSystem::fontPath() const {
  static const std::string none;
  return impl_->text ? impl_->text->fontPath() : none;
}

std::string RenderSystem::rendererName() const {
  SDL_RendererInfo info;
  if (!ok() || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "none";
  return info.name;
}

int RenderSystem::displayRate() const {
  SDL_DisplayMode mode;
  // SDL gives a refresh rate of 0 when it does not know it; that case falls through to 60 too.
  if (!headless() && SDL_GetWindowDisplayMode(impl_->window, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

float RenderSystem::MeasureText(std::string_view text, float size) {
  // Without a text cache the width is a guess from the byte count: 10 bytes at size 20 give 110.
  return impl_->text ? impl_->text->MeasureWidth(text, size) : 0.55f * size * static_cast<float>(text.size());
}

void RenderSystem::SetAntialiasing(float pixels) {
  antialias_ = std::max(0.0f, pixels);
  // From now on FollowPlatform leaves the value alone, whatever the quality level.
  antialiasFixed_ = true;
}

void RenderSystem::SetFullscreen(bool on) {
  if (headless() || on == fullscreen_) return;
  // The early return guarantees the window is not fullscreen here, so this is the windowed size,
  // which WindowSize reports while fullscreen lasts.
  if (on) SDL_GetWindowSize(impl_->window, &impl_->options.width, &impl_->options.height);  // to come back to
  // The flag follows SDL's answer, so a refused switch leaves the state true to the window and can
  // be asked for again.
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void RenderSystem::SetWindowSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  impl_->options.width = width;
  impl_->options.height = height;
  if (!impl_->renderer) {  // opens at this size, at the first draw
    pixelW_ = width;
    pixelH_ = height;
    return;
  }
  if (headless()) return;  // an off-screen surface already made keeps its size
  SDL_SetWindowSize(impl_->window, width, height);
  UpdateOutputSize();
}

bool RenderSystem::WindowSize(int& width, int& height) const {
  if (headless()) return false;
  if (fullscreen_) {  // the size it goes back to
    width = impl_->options.width;
    height = impl_->options.height;
    return true;
  }
  SDL_GetWindowSize(impl_->window, &width, &height);
  return width > 0 && height > 0;
}

void RenderSystem::UpdateOutputSize() {
  // Read from the renderer, not the window, as the two differ on high-density displays. With no
  // renderer the requested size stays.
  if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &pixelW_, &pixelH_);
}

void RenderSystem::HandleWindowKeys(App& app) {
  auto* input = app.GetSubsystem<Input>();
  if (!input || headless()) return;
  bool alt = input->GetKey(Key::LeftAlt) || input->GetKey(Key::RightAlt);
  if (input->GetKeyDown(Key::F11) || (alt && input->GetKeyDown(Key::Enter))) SetFullscreen(!fullscreen_);
}

// Quality level, screen sleep and frame rate come from the platform service.
void RenderSystem::FollowPlatform(App& app) {
  auto* platform = app.GetSubsystem<Platform>();
  if (!platform) return;
  if (!antialiasFixed_) antialias_ = platform->highQuality() ? 1.0f : 0.0f;
  // Done once, at the first recorded frame that finds a platform; RecordFrame has made sure of a
  // renderer by then.
  if (!impl_->platformApplied) {
    impl_->platformApplied = true;
    platform->SetScreenNeverSleeps(platform->screenNeverSleeps());
  }
  if (headless()) return;
  int fps = platform->targetFrameRate();
  // No target, or one the display cannot exceed, is left to vsync: on a 60 Hz display 0, 60 and
  // 120 turn it on, 30 turns it off.
  bool wantVsync = fps <= 0 || fps >= displayRate();
  // The new state is stored only when SDL accepts it, so a refusal is tried again next frame.
  if (wantVsync != impl_->vsync && SDL_RenderSetVSync(impl_->renderer, wantVsync ? 1 : 0) == 0)
    impl_->vsync = wantVsync;
}

void RenderSystem::OnInput(App& app) {
  // Keys come first, so the cameras below get the size that follows a fullscreen toggle.
  HandleWindowKeys(app);
  UpdateOutputSize();
  for (Camera* cam : app.FindObjectsOfType<Camera>()) {
    cam->pixelWidth = pixelW_;
    cam->pixelHeight = pixelH_;
  }
}

void RenderSystem::OnRender(App& app) {
  // Kept even when nothing is drawn: SaveScreenshot and ReadPixel need it to draw a frame on
  // demand.
  app_ = &app;
  if (!drawEveryFrame_ || !ok()) return;
  DrawFrame(app);
  if (!impl_->presented) LogStartupStep("first frame drawn");
  SDL_RenderPresent(impl_->renderer);
  if (!impl_->presented) {
    impl_->presented = true;
    LogStartupStep("first frame presented");
  }
  if (impl_->text) impl_->text->EndFrame();
}

void RenderSystem::OnSceneUnloading(App&) {
  // Waits for a presented frame, so a scene unloaded before anything was shown does not trigger
  // the switch.
  if (!impl_->presented || !impl_->switchPending) return;
  SwitchToGl(*impl_);
  UpdateOutputSize();
}

void RenderSystem::DrawFrame(App& app) {
  if (!ok()) return;
  RecordFrame(app);
  PreparePictures();
  Submit();
  // Tells later reads which frame the lists hold, so one frame is not recorded again for each
  // pixel read.
  drawnFrame_ = app.time().frameCount;
}

void RenderSystem::RecordFrame(App& app) {
  if (!ok()) return;
  FollowPlatform(app);
  UpdateOutputSize();
  Record(app);
}

void RenderSystem::SortForDrawing(std::vector<Renderer*>& renderers) {
  std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
    // The layer outranks the order: layer 0, order 100 is drawn before layer 1, order -5.
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    return a->sortingOrder < b->sortingOrder;
  });
}

void RenderSystem::Record(App& app) {
  world_.Clear();
  screen_.Clear();
  world_.SetFeather(antialias_);
  screen_.SetFeather(antialias_);
  stats_ = {};

  Camera* camera = nullptr;
  // The first enabled camera is used. With none, the world list stays empty and the screen
  // renderers draw over black.
  for (Camera* c : app.FindObjectsOfType<Camera>())
    if (c->enabled()) {
      camera = c;
      break;
    }
  clearColor_ = camera ? camera->backgroundColor : Color::Black();
  if (camera) {
    // Set again before the camera is asked for its extents and scale, as the output size was read
    // anew since OnInput.
    camera->pixelWidth = pixelW_;
    camera->pixelHeight = pixelH_;
    cameraCenter_ = camera->center();
    cameraPpu_ = camera->pixelsPerUnit();
    world_.SetPixelsPerUnit(cameraPpu_);
    // A pixel's margin, so fringes at the border still count as in view.
    const Vector2 half{camera->halfWidth() + 1 / cameraPpu_, camera->orthographicSize + 1 / cameraPpu_};
    world_.SetView(cameraCenter_ - half, cameraCenter_ + half);
    // Renderers whose box misses the view draw nothing that shows. Their boxes leave out the
    // fringe, so the view grows by a few pixels more: nothing at the border can pop.
    const Vector2 reach = half + Vector2{kCullMarginPixels, kCullMarginPixels} / cameraPpu_;
    // At 50 pixels per unit the pixel's margin is 0.02 units and the cull margin 0.08, so the box
    // tested reaches 0.1 units past the camera's view on each side.
    const Vector2 viewMin = cameraCenter_ - reach, viewMax = cameraCenter_ + reach;
    // Components are listed in creation order, so the stable sort breaks ties by creation.
    std::vector<Renderer*> renderers = app.FindObjectsOfType<Renderer>();
    std::erase_if(renderers, [&](Renderer* r) {
      if (!r->enabled()) return true;
      Vector2 min, max;
      // A renderer that gives no bounds is kept, as is one that just touches the edge.
      const bool out = r->WorldBounds(min, max) &&
                       (max.x < viewMin.x || min.x > viewMax.x || max.y < viewMin.y || min.y > viewMax.y);
      stats_.culled += out;
      return out;
    });
    SortForDrawing(renderers);
    const float alpha = app.time().fixedAlpha;
    for (Renderer* r : renderers) {
      const Transform& t = r->transform();
      // Only the position is taken at `alpha`; rotation and scale are used as they stand.
      world_.PushTransform(Affine2D::TRS(t.drawPosition(alpha).xy(), t.rotation(), t.lossyScale().xy()));
      world_.PushTint(r->color);
      world_.PushFlash(r->flash);
      r->Draw(world_);
      // Undone in the reverse order of the pushes, so the next renderer starts from a clean state.
      world_.PopFlash();
      world_.PopTint();
      world_.PopTransform();
    }
    stats_.renderers = renderers.size();
  }

  std::vector<ScreenRenderer*> screens = app.FindObjectsOfType<ScreenRenderer>();
  std::erase_if(screens, [](ScreenRenderer* s) { return !s->enabled(); });
  std::stable_sort(screens.begin(), screens.end(),
                   [](const ScreenRenderer* a, const ScreenRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  // One unit is one pixel in this list, matching the scale of 1 that Submit passes for it.
  screen_.SetPixelsPerUnit(1);
  for (ScreenRenderer* s : screens) s->DrawScreen(screen_, pixelW_, pixelH_);
  stats_.screenRenderers = screens.size();
}

// Chunks of static pictures are drawn into their textures before the frame, not in its middle.
void RenderSystem::PreparePictures() {
  // The cache exists only once a renderer is attached, so ok() must have succeeded before this.
  PictureCache& cache = *impl_->pictures;
  cache.BeginFrame(cameraPpu_);
  // Must agree with the map SubmitList builds for the world list, or chunks would be prepared for
  // another placement than the one drawn.
  const PixelMap map{cameraCenter_, cameraPpu_, pixelW_ * 0.5f, pixelH_ * 0.5f};
  for (const PictureItem& item : world_.pictures()) cache.Prepare(*item.picture, item.offset, map, pixelW_, pixelH_);
  stats_.pictureTextures = cache.textureCount();
}

void RenderSystem::Submit() {
  SDL_Color bg = ToSdlColor(clearColor_);
  SDL_SetRenderDrawColor(impl_->renderer, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(impl_->renderer);
  SubmitList(world_, cameraCenter_, cameraPpu_);
  // Centring on half the output puts the origin at the bottom left: at 1280 by 720, (0, 0) maps to
  // pixel (0, 720) and (1280, 720) to (1280, 0). Submitted second, so it covers the world.
  SubmitList(screen_, {pixelW_ * 0.5f, pixelH_ * 0.5f}, 1.0f);
  stats_.triangles = world_.triangleCount() + screen_.triangleCount();
  stats_.texts = world_.texts().size() + screen_.texts().size();
  stats_.cachedLabels = impl_->text ? impl_->text->labelCount() : 0;
}

void RenderSystem::SubmitList(const DrawList& list, Vector2 center, float ppu) {
  const PixelMap map{center, ppu, pixelW_ * 0.5f, pixelH_ * 0.5f};
  const auto& verts = list.vertices();
  // Scratch buffers shared by both lists in turn; keeping them in `impl_` saves allocating each
  // frame.
  impl_->xy.resize(verts.size() * 2);
  impl_->colors.resize(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    Vector2 p = map(verts[i].position);
    impl_->xy[2 * i] = RasterPixel(p.x, impl_->software);
    impl_->xy[2 * i + 1] = RasterPixel(p.y, impl_->software);
    impl_->colors[i] = ToSdlColor(verts[i].color);
  }
  const auto& indices = list.indices();
  SDL_Surface* output = SoftwareOutput(*impl_);
  // Commands run in recorded order, which keeps texts and pictures correctly layered among
  // triangles. `first` is an index into the texts, the pictures or the index array, depending on
  // the kind.
  for (const DrawCommand& cmd : list.commands()) {
    if (cmd.kind == DrawCommand::Kind::Text) {
      SubmitText(list.texts()[cmd.first], center, ppu);
      continue;
    }
    if (cmd.kind == DrawCommand::Kind::Picture) {
      const PictureItem& item = list.pictures()[cmd.first];
      stats_.geometryCalls += impl_->pictures->Draw(*item.picture, item.offset, map, pixelW_, pixelH_, output);
      continue;
    }
    if (cmd.count == 0) continue;
    stats_.geometryCalls +=
        RasteriseTriangles(impl_->renderer, output, impl_->software, impl_->xy.data(), impl_->colors.data(),
                           static_cast<int>(verts.size()), indices.data() + cmd.first, cmd.count);
  }
}

void RenderSystem::SubmitText(const TextItem& item, Vector2 center, float ppu) {
  if (!impl_->text || item.size <= 0 || (item.color.a <= 0 && item.outline.a <= 0)) return;
  Affine2D t = item.transform;
  // Multiplied on the right, the flip acts in the label's own axes: it cancels the mirroring and
  // leaves the anchor where it was.
  if (t.Mirrors()) t = t * Affine2D::Scale({-1, 1});  // labels on a turned-about figure stay readable
  // Height on screen: size 0.5 at scale 2 and 50 pixels per unit gives 50. Labels under 3 pixels
  // are skipped.
  const float pixels = item.size * t.UniformScale() * ppu;
  if (pixels < 3) return;
  // Textures are asked for at whole pixel heights, so 20.4 and 19.8 both use 20; the quad is still
  // drawn at the exact size.
  const int lineHeight = static_cast<int>(std::lround(pixels));
  const LabelTexture* fill = impl_->text->Get(item.text, lineHeight, 0);
  if (!fill) return;
  // A 50 pixel high texture for size 0.5 gives 0.01. The outline uses the same factor, which keeps
  // it in register with the fill.
  const float k = item.size / static_cast<float>(fill->height);  // texture pixels to text units
  const float width = static_cast<float>(fill->width) * k;
  const float x0 = item.align == TextAlign::Left ? 0 : item.align == TextAlign::Center ? -width * 0.5f : -width;
  const float y0 = -item.size * 0.5f;
  const PixelMap map{center, ppu, pixelW_ * 0.5f, pixelH_ * 0.5f};

  auto quad = [&](const LabelTexture& tex, Color color) {
    // An outline texture is larger than the fill by its border, so its corner moves out by that
    // much: 2 pixels at 0.01 shift it by 0.02. The fill is fetched with outline 0.
    float pad = static_cast<float>(tex.outline) * k;
    float w = static_cast<float>(tex.width) * k, h = static_cast<float>(tex.height) * k;
    Vector2 local[4] = {
        {x0 - pad, y0 - pad}, {x0 - pad + w, y0 - pad}, {x0 - pad + w, y0 - pad + h}, {x0 - pad, y0 - pad + h}};
    // Texture rows run downwards while label space runs upwards, so the bottom corners take v = 1.
    static constexpr float uv[8] = {0, 1, 1, 1, 1, 0, 0, 0};
    static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
    float xy[8];
    for (int i = 0; i < 4; ++i) {
      Vector2 p = map(t.Apply(local[i]));
      xy[2 * i] = p.x;
      xy[2 * i + 1] = p.y;
    }
    SDL_Color c = ToSdlColor(color);
    SDL_Color cs[4] = {c, c, c, c};
    SDL_RenderGeometryRaw(impl_->renderer, tex.texture, xy, 2 * sizeof(float), cs, sizeof(SDL_Color), uv,
                          2 * sizeof(float), 4, idx, 6, 4);
    ++stats_.geometryCalls;
  };
  if (item.outline.a > 0) {
    // Seven hundredths of the height, at least one pixel: 100 gives 7, and 5 gives 0.35, raised to
    // 1.
    int outlinePx = std::max(1, static_cast<int>(std::lround(pixels * 0.07f)));
    // `fill` is held across this second Get and drawn afterwards, so fetching a label must not
    // invalidate one fetched earlier in the frame.
    if (const LabelTexture* ring = impl_->text->Get(item.text, lineHeight, outlinePx)) quad(*ring, item.outline);
  }
  // Drawn after the outline so that it lies on top.
  if (item.color.a > 0) quad(*fill, item.color);
}

namespace {
// The caller owns the surface and frees it. Null means failure, with the reason left in
// SDL_GetError.
SDL_Surface* Capture(SDL_Renderer* renderer, int w, int h) {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return nullptr;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    SDL_FreeSurface(shot);
    return nullptr;
  }
  return shot;
}
}  // namespace

bool RenderSystem::SaveScreenshot(const std::string& path) {
  if (!ok()) return false;
  // The back buffer is undefined after presenting: draw the last frame's lists again.
  if (!drawEveryFrame_ && app_ && drawnFrame_ != app_->time().frameCount)
    DrawFrame(*app_);
  else
    Submit();
  SDL_Surface* shot = Capture(impl_->renderer, pixelW_, pixelH_);
  if (!shot) {
    LogError(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  std::string error;
  const bool written = WritePng(shot, path, error);
  // Freed before the result is looked at, so success and failure both release it; `error` already
  // holds the reason.
  SDL_FreeSurface(shot);
  if (!written) LogError("Cannot write " + path + ": " + error);
  return written;
}

// Counts y down from the top, as SDL does, and leaves `rgb` untouched on failure. Each call draws
// the whole frame again, so reading many pixels this way is slow.
bool RenderSystem::ReadPixel(int x, int y, unsigned& rgb) {
  if (!ok() || x < 0 || y < 0 || x >= pixelW_ || y >= pixelH_) return false;
  if (!drawEveryFrame_ && app_ && drawnFrame_ != app_->time().frameCount)
    DrawFrame(*app_);
  else
    Submit();
  Uint32 pixel = 0;
  SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(impl_->renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return false;
  // Drops the alpha byte: 0xFF336699 becomes 0x336699.
  rgb = pixel & 0xffffff;
  return true;
}

}  // namespace engine
