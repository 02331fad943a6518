// Inkblade's entry point: reads the command line, sets up the engine and runs the frame loop.
#include <cstdlib>
#include <iostream>

#include "app/RunOptions.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "game/data/GameData.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

bool RunEnded(const engine::App& app, const app::RunOptions& o) {
  if (app.quitRequested() || engine::QuitSignalled()) return true;
  if (o.frames && app.time().frameCount >= *o.frames) return true;
  // The run's own clock: fixed frames headless, so the same seed always gives the same run.
  return o.seconds && app.time().unscaledTime + 1e-9 >= *o.seconds;
}

}  // namespace

int main(int argc, char** argv) {
  app::RunOptions options;
  if (auto code = app::ParseRunOptions(argc, argv, options)) return *code;

  engine::LogLevel level = engine::LogLevel::Info;
  engine::ParseLogLevel(options.logLevel, level);
  engine::SetLogLevel(level);
  engine::InstallQuitSignals();

  if (!options.headless) {
    engine::LogInfo("No window yet in this build: running headless");
    options.headless = true;
  }
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  int exitCode = 0;
  {
    engine::App app;
    app.SetAssetsDir(options.assetsDir);
    if (options.seedGiven) app.random().Seed(options.seed);
    app.prefs().Open(options.dataDir + "/prefs.db");
    app.AddSubsystem<engine::Platform>();
    inkblade::RegisterScenes(app);
    if (auto error = inkblade::LoadGameData(app)) {
      std::cerr << "inkblade: bad game data: " << error->ToString() << "\n";
      return 1;
    }

    std::string first = options.scene.empty() ? inkblade::kFirstScene : options.scene;
    if (!app.HasScene(first)) {
      std::cerr << "inkblade: no scene named '" << first << "'\n";
      return 2;
    }
    app.LoadSceneNow(first);
    while (!RunEnded(app, options)) app.RunFrame(kHeadlessFrame);
    exitCode = app.exitCode();
  }  // the App flushes the preferences as it closes
  return exitCode;
}
