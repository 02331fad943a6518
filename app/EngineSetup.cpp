#include "app/EngineSetup.h"

#include "app/RunOptions.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StartupClock.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "game/ads/AdOverlay.h"
#include "game/scenes/GameScenes.h"
#include "sdk/SdkHost.h"

namespace app {

namespace {
// auto: the loading card shows in software at once while GL, faster for the busy scenes after
// it, would still be opening; a run that starts elsewhere opens GL straight away.
engine::RendererChoice ChooseRenderer(const RunOptions& options) {
#if defined(__EMSCRIPTEN__)
  // A canvas that has drawn in 2D can never get WebGL: the browser starts on GL.
  (void)options;
  return engine::RendererChoice::Gl;
#else
  if (options.renderer == "software") return engine::RendererChoice::Software;
  const bool startsOnCard = options.scene.empty() || options.scene == inkblade::kFirstScene;
  if (options.renderer == "auto" && startsOnCard) return engine::RendererChoice::SoftwareFirst;
  return engine::RendererChoice::Gl;
#endif
}
}  // namespace

engine::RenderSystem& SetUpEngine(engine::App& app, const RunOptions& options) {
  app.AddSubsystem<engine::Platform>().SetOfflineOverride(options.offline);
  auto& input = app.AddSubsystem<engine::Input>();
  auto& ui = app.AddSubsystem<engine::UiEventSystem>(app);
  input.AddPointerSink(&ui);  // the UI takes the pointers it lands on before the world sees them
  app.AddSubsystem<engine::Physics2D>();
  app.AddSubsystem<engine::Animation>();
  app.AddSubsystem<engine::Tweens>(app);
  app.AddSubsystem<engine::Audio>(engine::OpenAudioOutput(options.headless));
  engine::LogStartupStep("audio open");
  engine::RenderOptions renderOptions;
  renderOptions.headless = options.headless;
  // Headless runs are soak tests and tools: draw only what a screenshot asks for.
  renderOptions.drawEveryFrame = !options.headless;
  renderOptions.renderer = ChooseRenderer(options);
  auto& render = app.AddSubsystem<engine::RenderSystem>(renderOptions);
  engine::LogStartupStep("renderer open");
  return render;
}

std::optional<std::string> SetUpVendorSdks(engine::App& app, const RunOptions& options) {
  sdk::SimulationConfig file;
  const std::string path = options.adConfig.empty() ? app.AssetPath("sdk/simulation.json") : options.adConfig;
  if (auto error = sdk::LoadSimulationConfigFile(path, file)) {
    if (!options.adConfig.empty()) return *error;
    engine::LogError(*error + "; the advert networks run on their built-in settings");
    file = sdk::SimulationConfig{};
  }
  sdk::SimulationConfig config;
  if (auto error = sdk::MergeSimulationOverrides(file, options.ads, config)) return *error;
  app.AddSubsystem<sdk::SdkHost>(config, options.dataDir);
  app.AddSubsystem<inkblade::AdOverlays>();  // after the SDKs: it draws what they show this frame
  return std::nullopt;
}

}  // namespace app
