#include "game/enemies/EnemyTemplates.h"

#include "game/enemies/Coin.h"
#include "game/enemies/Zombie.h"

namespace inkblade {

void RegisterEnemyTemplates(engine::App& app) {
  RegisterCoinTemplate(app);
  RegisterZombieTemplate(app);
}

}  // namespace inkblade
