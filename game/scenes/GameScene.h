#pragma once

namespace engine {
class App;
}

namespace inkblade {

// "GameScene": the fight. The GamePlayManager, the camera, the hero and the HUD; the manager
// instantiates the level on its first frame and the hero is put at the level's start.
void BuildGameScene(engine::App& app);

// Sets the app's physics up with the fight's collision matrix (SetUpFightCollisions).
void SetUpFightLayers(engine::App& app);

}  // namespace inkblade
