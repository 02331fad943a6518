#pragma once

namespace engine {
class App;
}

namespace inkblade {

// Registers "Enemy/Coin" and every enemy kind's template ("Enemy/Zombie", ...).
void RegisterEnemyTemplates(engine::App& app);

}  // namespace inkblade
