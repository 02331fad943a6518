#pragma once

namespace inkblade {

// Every game event carried by the event bus; the values are stored in authored data. Each
// event's payload type is in EventTypes.h. "Posters" and "handlers" below are the code that
// posts and registers for it today; "(to come)" marks kinds not built yet.
enum class EventID : int {
  // Posters: a ButtonEvent left at its default. Handlers: none.
  None = 0,
  // Posters: Player (2 s after its second death), PanelRevival::NoThanks. Handlers:
  // CanvasGamePlay::ShowLose, FightWatch (autoplay).
  Lose = 1,
  // Posters: Door, after the hero has gone in. Handlers: CanvasGamePlay::ShowWin, FightWatch.
  Win = 2,
  // Posters: Door, when the hero enters it. Handlers: Player::Win.
  PlayerWin = 3,
  // Posters: Player::Die. Handlers: every Enemy (Enemy::PlayerDie).
  PlayerDie = 4,
  // Posters: Player::Die, first death only. Handlers: CanvasGamePlay::ShowRevival.
  PreRevival = 5,
  // Posters: MeleeSwing (Zombie, Creeper, Enderman, Golem, Piglet, Spider's bite),
  // Pigman::SendDame, EnemyProjectile (Arrow, AcidProjectile, Fireball). Handlers: Player::ChangeHp.
  DameToPlayer = 6,
  // Posters: BossTitan. Handlers: Player::ChangeHpByBot.
  BotHitPlayer = 7,
  // Posters: Player::LoseHp (ChangeHp, ChangeHpByBot), Player::Revival, Player::Healing.
  // Handlers: HeroHpBar::MinusHp.
  UpdateHpHero = 8,
  // Posters: LevelControl::OnStart. Handlers: CanvasGamePlay::ShowDirectionArrow,
  // MainCameraManager::FollowPlayer.
  StartLevel = 9,
  // Posters: LevelControl::NextState. Handlers: CanvasGamePlay::ShowDirectionArrow,
  // ProcessBar::SetUpbar.
  NextState = 10,
  // Posters: Enemy::EnemyDie, Enemy::DestroyEnemy, BossTitan::EnemyDie, Ghost::EnemyDie, Spider's
  // deaths.
  // Handlers: LevelControl::CheckEnemy, Player::CheckListEnemies, Autoplayer (kill tally).
  EnemyDie = 11,
  // Posters: PanelRevival::Revival. Handlers: Player::Revival, every Enemy (OnPlayerRevival).
  PlayerRevival = 12,
  // Posters: none. Handlers: none.
  HideUiWin = 13,
  // Posters: PanelWin::NextLevel. Handlers: GamePlayManager::NextLevel.
  GoNextLevel = 14,
  // Posters: the left move button (a ButtonEvent). Handlers: Player::SetbMoveLeft.
  PlayerMoveLeft = 15,
  // Posters: the move buttons on release (ButtonEvent). Handlers: Player::SetStopMove.
  PlayerStopMove = 16,
  // Posters: the right move button (a ButtonEvent). Handlers: Player::SetbMoveRight.
  PlayerMoveRight = 17,
  // Posters: CanvasGamePlay::JumpPress. Handlers: Player::Jump.
  PlayerJump = 18,
  // Posters: CanvasGamePlay::DashPress. Handlers: Player::DashEnable.
  PlayerDash = 19,
  // Posters: CanvasGamePlay::AttackPress. Handlers: Player::Attack.
  PlayerAttack = 20,
  // Posters: PanelLose::UpgradePress, PanelWin::Credit (SetUpPanel, X2RW); CanvasMain (to
  // come). Handlers: CoinBar::ShowCoin.
  ChangeCoinNum = 21,
  // Posters: GolemAnim::DisableWarning. Handlers: MainCameraManager::ShakeCamLow.
  ShakeCameraLow = 22,
  // Posters: LevelControl, when a wall has closed; BossTitan::Stun. Handlers:
  // MainCameraManager::ShakeCamHigh.
  ShakeCameraHigh = 23,
  // Posters: LevelControl::OnGoState, stage 3 of a boss level. Handlers:
  // CanvasGamePlay::ShowWarningBoss, MainCameraManager::ChangeSizeOnBoss.
  BossWarning = 24,
  // Posters: PanelWin::Credit (SetUpPanel, X2RW). Handlers: CanvasGamePlay::ShowEffectCoin.
  ShowEffectCoin = 25,
  // Posters: PanelLose::Upgrade. Handlers: CanvasGamePlay::ShowEffectUpgrade.
  ShowEffectUpgrade = 26,
  // Posters: Spider::SpawnMiniSpider, once per small spider. Handlers: LevelControl::AddEnemy.
  EnemyNewSpawn = 27,
  // Posters: LevelView (to come). Handlers: PanelSelectMap (to come).
  SelectLevel = 28,
  // Posters: PanelWin::NextLevel and GoHome, when a rating is due. Handlers: CanvasGamePlay::ShowPanelRate.
  ShowRate = 29,
  // Posters: Skin (to come). Handlers: CanvasMain (to come).
  ChooseSkin = 30,
};

inline constexpr int kEventIDCount = 31;

// The enumerator's name, e.g. "PlayerDie"; "Unknown" for a value outside the table.
const char* EventName(EventID id);

}  // namespace inkblade
