/*
 * Registers the coin and then the enemy kinds with the app in a single call. The order matters
 * because BuildEnemyLayout loads "Enemy/Coin" into coinPfb while a template is being built, and
 * SpawnCoin drops nothing for an enemy whose coinPfb is null.
 */
#include "game/enemies/EnemyTemplates.h"

#include "game/enemies/BossTitan.h"
#include "game/enemies/Coin.h"
#include "game/enemies/Creeper.h"
#include "game/enemies/Enderman.h"
#include "game/enemies/Ghost.h"
#include "game/enemies/Golem.h"
#include "game/enemies/Piglet.h"
#include "game/enemies/Pigman.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/Spider.h"
#include "game/enemies/Zombie.h"

namespace inkblade {

void RegisterEnemyTemplates(engine::App& app) {
  // The coin first: every enemy template looks it up when it is built.
  RegisterCoinTemplate(app);
  RegisterZombieTemplate(app);
  RegisterPigletTemplates(app);
  RegisterGolemTemplate(app);
  RegisterEndermanTemplate(app);
  RegisterPigmanTemplate(app);
  RegisterCreeperTemplate(app);
  RegisterSkeletonTemplate(app);
  RegisterGhostTemplate(app);
  RegisterSpiderTemplates(app);
  RegisterBossTitanTemplate(app);
}

}  // namespace inkblade
