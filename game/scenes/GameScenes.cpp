#include "game/scenes/GameScenes.h"

#include "engine/core/App.h"
#include "game/level/LevelLoader.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"

namespace inkblade {

void RegisterScenes(engine::App& app) {
  app.RegisterScene(kFirstScene, BuildLoadingScene);
  RegisterLevelLoader(app);
  app.RegisterScene("GameScene", BuildGameScene);
}

}  // namespace inkblade
