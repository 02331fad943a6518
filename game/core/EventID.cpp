/*
 * Turns an event id into readable text through a fixed table indexed by the enum's numeric value.
 * It keeps no state beyond that constant table and hands out pointers to string literals, so
 * callers never free them.
 */
#include "game/core/EventID.h"

namespace inkblade {

const char* EventName(EventID id) {
  // Position is the only link to the enum: entry 4 has to stay PlayerDie. A name missing from the
  // list would leave a null pointer at the end.
  static constexpr const char* names[kEventIDCount] = {"None",           "Lose",           "Win",
                                                       "PlayerWin",      "PlayerDie",      "PreRevival",
                                                       "DameToPlayer",   "BotHitPlayer",   "UpdateHpHero",
                                                       "StartLevel",     "NextState",      "EnemyDie",
                                                       "PlayerRevival",  "HideUiWin",      "GoNextLevel",
                                                       "PlayerMoveLeft", "PlayerStopMove", "PlayerMoveRight",
                                                       "PlayerJump",     "PlayerDash",     "PlayerAttack",
                                                       "ChangeCoinNum",  "ShakeCameraLow", "ShakeCameraHigh",
                                                       "BossWarning",    "ShowEffectCoin", "ShowEffectUpgrade",
                                                       "EnemyNewSpawn",  "SelectLevel",    "ShowRate",
                                                       "ChooseSkin"};
  int i = static_cast<int>(id);
  return i >= 0 && i < kEventIDCount ? names[i] : "Unknown";
}

}  // namespace inkblade
