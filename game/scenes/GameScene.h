#pragma once

namespace engine {
class App;
}

namespace inkblade {

// "GameScene": the fight. The GamePlayManager, the camera, the hero and the HUD; the manager
// instantiates the level on its first frame and the hero is put at the level's start.
void BuildGameScene(engine::App& app);

// The collision matrix of a fight: enemies walk through each other and the hero; pickups'
// solid colliders meet only the world.
void SetUpFightLayers(engine::App& app);

}  // namespace inkblade
