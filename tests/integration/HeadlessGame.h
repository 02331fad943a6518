#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/EngineSetup.h"
#include "app/RunOptions.h"
#include "engine/core/App.h"
#include "game/data/GameData.h"
#include "game/scenes/GameScenes.h"

namespace inkblade::integration_test {

// The engine as `inkblade --headless` sets it up, on no display and no sound card, with the
// shipped assets and a fixed seed.
inline void StartHeadlessEngine(engine::App& app, unsigned seed) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
  app.random().Seed(seed);
  app::RunOptions options;
  options.headless = true;
  app::SetUpEngine(app, options);
}

// The game's scenes and tables, then the fight opened at once.
inline void OpenGameScene(engine::App& app) {
  RegisterScenes(app);
  EXPECT_FALSE(LoadGameData(app).has_value());
  app.LoadSceneNow(kGameScene);
}

}  // namespace inkblade::integration_test
