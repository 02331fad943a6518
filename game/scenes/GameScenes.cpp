#include "game/scenes/GameScenes.h"

#include "engine/core/App.h"
#include "game/ads/AdServices.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/level/LevelLoader.h"
#include "game/player/PlayerTemplates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/sound/AudioServices.h"
#include "game/ui/GameUiTemplates.h"
#include "game/ui/SaveNotice.h"

namespace inkblade {

namespace {

// Every scene can be the first (--scene): the first one made brings the sound and music
// managers, which then carry on. A save can fail in any scene.
std::function<void(engine::App&)> WithServices(void (*build)(engine::App&)) {
  return [build](engine::App& app) {
    AddAudioServices(app);
    AddAdServices(app);
    build(app);
    AddSaveNotice(app);
  };
}

}  // namespace

std::string SceneNames() { return std::string(kFirstScene) + ", " + kMainMenuScene + ", " + kGameScene; }

void RegisterScenes(engine::App& app) {
  app.RegisterScene(kFirstScene, WithServices(BuildLoadingScene));
  app.RegisterScene(kMainMenuScene, WithServices(BuildMainMenuScene));
  app.RegisterScene(kGameScene, WithServices(BuildGameScene));
  RegisterLevelLoader(app);
  RegisterEnemyTemplates(app);
  RegisterPlayerTemplates(app);
  RegisterGameUiTemplates(app);
}

}  // namespace inkblade
