#include "game/scenes/GameScenes.h"

#include "engine/core/App.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/level/LevelLoader.h"
#include "game/player/PlayerTemplates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/ui/GameUiTemplates.h"

namespace inkblade {

void RegisterScenes(engine::App& app) {
  app.RegisterScene(kFirstScene, BuildLoadingScene);
  app.RegisterScene(kMainMenuScene, BuildMainMenuScene);
  app.RegisterScene(kGameScene, BuildGameScene);
  RegisterLevelLoader(app);
  RegisterEnemyTemplates(app);
  RegisterPlayerTemplates(app);
  RegisterGameUiTemplates(app);
}

}  // namespace inkblade
