#include "game/scenes/LoadingScene.h"

#include "engine/core/App.h"
#include "game/core/GameManager.h"

namespace inkblade {

void BuildLoadingScene(engine::App& app) {
  app.CreateObject("GameManager")->AddComponent<GameManager>();
}

}  // namespace inkblade
