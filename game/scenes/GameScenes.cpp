#include "game/scenes/GameScenes.h"

#include "engine/core/App.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/level/LevelLoader.h"
#include "game/player/PlayerTemplates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/ui/GameUiTemplates.h"
#include "game/ui/SaveNotice.h"

namespace inkblade {

namespace {

// Every scene can be the first (--scene), and a save can fail in any of them.
std::function<void(engine::App&)> WithSaveNotice(void (*build)(engine::App&)) {
  return [build](engine::App& app) {
    build(app);
    AddSaveNotice(app);
  };
}

}  // namespace

std::string SceneNames() { return std::string(kFirstScene) + ", " + kMainMenuScene + ", " + kGameScene; }

void RegisterScenes(engine::App& app) {
  app.RegisterScene(kFirstScene, WithSaveNotice(BuildLoadingScene));
  app.RegisterScene(kMainMenuScene, WithSaveNotice(BuildMainMenuScene));
  app.RegisterScene(kGameScene, WithSaveNotice(BuildGameScene));
  RegisterLevelLoader(app);
  RegisterEnemyTemplates(app);
  RegisterPlayerTemplates(app);
  RegisterGameUiTemplates(app);
}

}  // namespace inkblade
