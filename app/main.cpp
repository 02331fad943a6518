// Inkblade's entry point: reads the command line, sets up the engine and runs the frame loop.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "app/EngineSetup.h"
#include "app/RunOptions.h"
#include "app/WindowMemory.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/StartupClock.h"
#include "engine/platform/WebPage.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/RunRecorder.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScene.h"

// Sanitizer builds: libdbus (used by SDL to keep the screen awake) keeps one buffer for the
// life of the process on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

bool RunEnded(const engine::App& app, const app::RunOptions& o) {
  if (app.quitRequested() || engine::QuitSignalled()) return true;
  if (o.frames && app.time().frameCount >= *o.frames) return true;
  // The run's own clock: fixed frames headless, so the same seed always gives the same run.
  return o.seconds && app.time().unscaledTime + 1e-9 >= *o.seconds;
}

// One frame of the run. The native build calls it in a loop; a browser build calls it once
// per animation frame, so it never waits.
class FrameLoop {
 public:
  FrameLoop(engine::App& app, const app::RunOptions& options) : app_(app), options_(options) {}

  // False once the run has ended.
  bool RunOneFrame() {
    if (RunEnded(app_, options_)) return false;
    float delta = kHeadlessFrame;
    if (!options_.headless) {
      // Real time between frames; a stall (a dragged window) counts as one long frame.
      Clock::time_point now = Clock::now();
      if (started_) delta = std::clamp(std::chrono::duration<float>(now - last_).count(), 0.0f, 0.25f);
      last_ = now;
      started_ = true;
    }
    app_.RunFrame(delta);
    return !RunEnded(app_, options_);
  }

 private:
  engine::App& app_;
  const app::RunOptions& options_;
  Clock::time_point last_{};
  bool started_ = false;
};

// Native windowed runs only: sleeps out what is left of the frame when the target rate (or the
// display's, where vsync does not block, as under a virtual display) is not reached yet.
void PaceFrame(engine::App& app, engine::RenderSystem& render, Clock::time_point frameStart) {
  auto* platform = app.GetSubsystem<engine::Platform>();
  int fps = platform && platform->targetFrameRate() > 0 ? platform->targetFrameRate() : render.displayRate();
  auto end = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  if (end - Clock::now() > std::chrono::milliseconds(1)) std::this_thread::sleep_until(end);
}

// Every launch draws differently unless --seed asks for a repeatable run; the seed is logged so
// any run can be played again.
std::uint64_t RunSeed(const app::RunOptions& o) {
  const std::uint64_t seed =
      o.seedGiven ? o.seed
                  : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                        (static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 17);
  engine::LogDebug("Random seed " + std::to_string(seed) + " (repeat this run with --seed " + std::to_string(seed) +
                   ")");
  return seed;
}

// --level N: the same choice as picking level N on the level map, so progress follows from it.
bool ChooseLevel(engine::App& app, int level) {
  const int count = inkblade::LevelCount(app);
  if (level > count) {
    std::cerr << "inkblade: no level " << level << "; the levels are 1 to " << count << "\n";
    return false;
  }
  // A first launch writes its defaults before anything else, so they must not overwrite the choice.
  inkblade::GameManager::WriteFirstOpenDefaults(app.prefs());
  inkblade::GamePlayManager::ChooseLevel(app.prefs(), level);
  return true;
}

// Kill test only (tools/kill_test.sh --every-save): INKBLADE_KILL_AFTER_FLUSH=n ends the process
// with no clean-up right after the n-th flush that wrote the store, as a kill at that moment would.
void InstallKillAfterFlush(engine::Preferences& prefs) {
  const char* value = std::getenv("INKBLADE_KILL_AFTER_FLUSH");
  const long n = value ? std::strtol(value, nullptr, 10) : 0;
  if (n <= 0) return;
  prefs.SetAfterCommit([left = n]() mutable {
    if (--left == 0) std::_Exit(137);
  });
}

// The authored data, or the exit code when it cannot be used.
std::optional<int> LoadData(engine::App& app) {
  if (auto error = inkblade::LoadGameData(app)) {
    if (engine::QuitSignalled()) return 0;  // asked to quit while loading: a quit like any other
    std::cerr << "inkblade: bad game data: " << error->ToString() << "\n";
    return 1;
  }
  engine::LogStartupStep("game data loaded");
  return std::nullopt;
}

// --window WxH, else the size and fullscreen state the last windowed run left. A headless run
// draws its pictures at --window's size and remembers nothing.
void OpenWindowAsLeft(engine::RenderSystem& render, const app::RunOptions& options, const std::string& file) {
  if (options.windowWidth > 0) return render.SetWindowSize(options.windowWidth, options.windowHeight);
  if (options.headless) return;
  if (auto left = app::ReadWindowState(file)) {
    render.SetWindowSize(left->width, left->height);
    render.SetFullscreen(left->fullscreen);
  }
}

void RememberWindow(const engine::RenderSystem& render, const std::string& file) {
  app::WindowState state;
  if (!render.WindowSize(state.width, state.height)) return;
  state.fullscreen = render.fullscreen();
  if (!app::WriteWindowState(file, state)) engine::LogWarn("The window's size could not be kept in " + file);
}

// The run from its first frame to its end. The native build calls Frame in a loop; the browser
// calls it once per animation frame, so neither it nor anything under it ever waits.
class Run {
 public:
  Run(engine::App& app, engine::RenderSystem& render, const app::RunOptions& options, bool dataAfterFirstFrame)
      : app_(app), render_(render), options_(options), loop_(app, options), dataAfterFirstFrame_(dataAfterFirstFrame) {}

  // False once the run has ended (exitCode says how).
  bool Frame() {
    const Clock::time_point start = Clock::now();
    bool running = loop_.RunOneFrame();
    if (!ranOne_) {
      ranOne_ = true;
      engine::LogStartupStep("first frame run");
      if (dataAfterFirstFrame_)
        if (auto code = LoadData(app_)) {
          exitCode_ = *code;
          unusable_ = true;
          return false;
        }
    }
    // Scenes load at the end of a frame: the menu is up once a frame has run in it.
    if (inMenu_ && !menuLogged_) {
      menuLogged_ = true;
      engine::LogStartupStep("main menu interactive");
    }
    const std::string& scene = app_.activeScene().name();
    inMenu_ = scene == inkblade::kMainMenuScene;
    const bool sceneChanged = scene != lastScene_;
    if (sceneChanged) lastScene_ = scene;
    engine::ReportFrameToPage(app_.time().frameCount,
                              std::chrono::duration<double, std::milli>(Clock::now() - start).count(), scene,
                              sceneChanged);
    if (running && !options_.headless && !engine::InBrowser()) PaceFrame(app_, render_, start);
    if (!running) exitCode_ = app_.exitCode();
    return running;
  }

  // What is left to do after the last frame; returns the exit code. A run whose data could not
  // be used ends there, keeping nothing.
  int Finish(const std::string& windowFile, inkblade::RunRecorder* recorder) {
    if (unusable_) return exitCode_;
    int exitCode = exitCode_;
    if (!engine::InBrowser()) RememberWindow(render_, windowFile);
    if (!app_.prefs().Flush()) {
      std::cerr << "inkblade: progress was not saved: " << app_.prefs().lastError() << "\n";
      if (exitCode == 0) exitCode = 1;
    }
    if (recorder && !recorder->WriteSummary(app_, options_.summary) && exitCode == 0) exitCode = 1;
    if (!options_.screenshot.empty() && !render_.SaveScreenshot(options_.screenshot) && exitCode == 0) exitCode = 1;
    return exitCode;
  }

 private:
  engine::App& app_;
  engine::RenderSystem& render_;
  const app::RunOptions& options_;
  FrameLoop loop_;
  bool dataAfterFirstFrame_;
  bool ranOne_ = false, inMenu_ = false, menuLogged_ = false, unusable_ = false;
  std::string lastScene_;
  int exitCode_ = 0;
};

// Everything a run owns, made in this order and taken down in the reverse one.
struct Game {
  app::RunOptions options;
  engine::App app;
  inkblade::RunRecorder* recorder = nullptr;
  std::string windowFile;
  std::unique_ptr<Run> run;
};

// Sets the game up to its first frame; an exit code when it cannot start.
std::optional<int> SetUp(Game& g) {
  const app::RunOptions& options = g.options;
  engine::App& app = g.app;
  app.SetAssetsDir(options.assetsDir);
  app.random().Seed(RunSeed(options));
  // Playing on with nowhere to keep progress would throw the run away without a word.
  if (!app.prefs().Open(options.dataDir + "/prefs.db")) {
    std::cerr << "inkblade: cannot keep progress: " << app.prefs().lastError() << "\n";
    return 1;
  }
  if (engine::InBrowser())
    app.prefs().SetAfterCommit(engine::PersistDataFolder);  // a reload keeps only what reached the browser's storage
  else
    InstallKillAfterFlush(app.prefs());
  engine::LogStartupStep("preferences open");
  engine::RenderSystem& render = app::SetUpEngine(app, options);
  g.windowFile = options.dataDir + "/window.json";
  if (!engine::InBrowser()) OpenWindowAsLeft(render, options, g.windowFile);  // the page sizes the canvas
  if (auto error = app::SetUpVendorSdks(app, options)) {
    std::cerr << "inkblade: " << *error << "\n";
    return 2;
  }
  if (options.bot) app.AddSubsystem<inkblade::Autoplayer>();
  g.recorder = options.summary.empty() ? nullptr : &app.AddSubsystem<inkblade::RunRecorder>();
  inkblade::RegisterScenes(app);
  std::string first = options.scene.empty() ? inkblade::kFirstScene : options.scene;
  // The loading card needs none of the data: a window shows it first and loads behind it.
  const bool dataAfterFirstFrame = !options.headless && first == inkblade::kFirstScene && options.level == 0;
  if (!dataAfterFirstFrame)
    if (auto code = LoadData(app)) return *code;
  if (!app.HasScene(first)) {
    std::cerr << "inkblade: no scene named '" << first << "'; the scenes are " << inkblade::SceneNames() << "\n";
    return 2;
  }
  if (options.level > 0 && !ChooseLevel(app, options.level)) return 2;
  app.LoadSceneNow(first);
  engine::LogStartupStep("scene " + first + " built");
  g.run = std::make_unique<Run>(app, render, options, dataAfterFirstFrame);
  return std::nullopt;
}

#if defined(__EMSCRIPTEN__)
// The browser's game lives until the page goes: the main loop outlives main().
Game* webGame = nullptr;

void WebFrame(void*) {
  if (webGame->run->Frame()) return;
  emscripten_cancel_main_loop();
  const int code = webGame->run->Finish(webGame->windowFile, webGame->recorder);
  engine::ReportStopToPage(
      code, code == 0 ? "The game has ended." : "The game stopped (exit code " + std::to_string(code) + ").");
}
#endif

}  // namespace

#if defined(__EMSCRIPTEN__)
// The page asks for the saved values (the browser test reads progress across a reload this way).
extern "C" EMSCRIPTEN_KEEPALIVE const char* inkblade_prefs_json() {
  static std::string text;
  nlohmann::json out = nlohmann::json::object();
  if (webGame)
    for (const auto& [key, value] : webGame->app.prefs().values())
      std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
  text = out.dump();
  return text.c_str();
}
#endif

int main(int argc, char** argv) {
  const double mainAt = engine::MsSinceStart();  // the loader's share, logged once the level is known
  auto game = std::make_unique<Game>();
  app::RunOptions& options = game->options;
  if (auto code = app::ParseRunOptions(argc, argv, options)) return *code;

  engine::LogLevel level = engine::LogLevel::Info;
  engine::ParseLogLevel(options.logLevel, level);
  engine::SetLogLevel(level);
  engine::InstallQuitSignals();
  engine::LogStartupStep("main entered", mainAt);
  engine::LogStartupStep("options read");

  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (auto code = SetUp(*game)) {
    engine::ReportStopToPage(*code, "The game could not start (exit code " + std::to_string(*code) + ").");
    return *code;
  }
#if defined(__EMSCRIPTEN__)
  webGame = game.release();
  emscripten_set_main_loop_arg(WebFrame, nullptr, 0, true);  // 0: the browser's animation frames
  return 0;
#else
  while (game->run->Frame()) {
  }
  return game->run->Finish(game->windowFile, game->recorder);
#endif
}
