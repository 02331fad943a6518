#pragma once

namespace engine {
class App;
}

namespace inkblade {

// The first scene: the process-wide managers and the loading screen.
void BuildLoadingScene(engine::App& app);

}  // namespace inkblade
