#include "game/scenes/GameScenes.h"

#include "engine/core/App.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/player/PlayerTemplates.h"
#include "game/scenes/LoadingScene.h"

namespace inkblade {

void RegisterScenes(engine::App& app) {
  app.RegisterScene(kFirstScene, BuildLoadingScene);
  RegisterEnemyTemplates(app);
  RegisterPlayerTemplates(app);
}

}  // namespace inkblade
