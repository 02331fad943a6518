#pragma once

namespace engine {
class App;
}

namespace inkblade {

inline constexpr const char* kMainMenuScene = "MainMenu";

// The menu between fights: the title, the wallet, the hero's level and a big Fight button.
void BuildMainMenuScene(engine::App& app);

}  // namespace inkblade
