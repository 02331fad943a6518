#pragma once

namespace inkblade {

// Every game event carried by the event bus; the values are stored in authored data.
enum class EventID : int {
  None = 0,
  Lose = 1,
  Win = 2,
  PlayerWin = 3,
  PlayerDie = 4,
  PreRevival = 5,
  DameToPlayer = 6,
  BotHitPlayer = 7,
  UpdateHpHero = 8,
  StartLevel = 9,
  NextState = 10,
  EnemyDie = 11,
  PlayerRevival = 12,
  HideUiWin = 13,
  GoNextLevel = 14,
  PlayerMoveLeft = 15,
  PlayerStopMove = 16,
  PlayerMoveRight = 17,
  PlayerJump = 18,
  PlayerDash = 19,
  PlayerAttack = 20,
  ChangeCoinNum = 21,
  ShakeCameraLow = 22,
  ShakeCameraHigh = 23,
  BossWarning = 24,
  ShowEffectCoin = 25,
  ShowEffectUpgrade = 26,
  EnemyNewSpawn = 27,
  SelectLevel = 28,
  ShowRate = 29,
  ChooseSkin = 30,
};

inline constexpr int kEventIDCount = 31;

// The enumerator's name, e.g. "PlayerDie"; the number for a value outside the table.
const char* EventName(EventID id);

}  // namespace inkblade
