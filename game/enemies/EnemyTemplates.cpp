#include "game/enemies/EnemyTemplates.h"

#include "game/enemies/Coin.h"

namespace inkblade {

void RegisterEnemyTemplates(engine::App& app) {
  RegisterCoinTemplate(app);
}

}  // namespace inkblade
