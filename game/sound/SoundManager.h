#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/sound/SoundBank.h"

namespace inkblade {

// Plays every sound effect: one-shots over one shared source, the hero's footsteps and the
// titan's charge as loops on sources of their own. Callers go through `instance` and skip the
// call when it is null, so a scene without the manager stays silent.
class SoundManager : public engine::Component {
 public:
  static inline engine::Ref<SoundManager> instance;

  engine::Ref<engine::AudioSource> audioFX;   // every one-shot
  engine::Ref<engine::AudioSource> audioFX1;  // footsteps loop
  engine::Ref<engine::AudioSource> audioFX2;  // titan charge loop

  SoundClip click, doneUpgrade, win, winUI, lose, loseUI, coin, coinUI, doneState, wallClose;
  std::vector<SoundClip> sword;      // by combo step, at least 3
  std::vector<SoundClip> playerAtk;  // by combo step, at least 3; 0 also for crossbow shots
  std::vector<SoundClip> hit;        // at least 4, picked at random
  SoundClip playerJump, slide, run, playerJumped, playerDie, playerRevival;
  SoundClip getItemWeapon, getItemHealing;
  SoundClip pig, pigDie, spider, spiderDie;
  std::vector<SoundClip> enemySpawn;  // zombie and golem calls, picked at random
  SoundClip zombieDie, bossDie, bossTitan, bossTitanBreak, bossTitanRuning, bossTitanDie;
  SoundClip creeper, shotFireAcid;

  void SetVolume();  // the three sources at "SoundVolume" (default 1)

  void PlayCustomAudio(const engine::ClipPtr& audioClip);
  void PlayClick() { OneShot(click); }
  void PlayDoneUpgrade() { OneShot(doneUpgrade); }
  void PlayWin() { OneShot(win); }
  void PlayWinUI() { OneShot(winUI); }
  void PlayLose() { OneShot(lose); }
  void PlayLoseUI() { OneShot(loseUI); }
  void PlayCoin() { OneShot(coin); }
  void PlayCoinUI() { OneShot(coinUI); }
  void PlayDoneState() { OneShot(doneState); }
  void PlayWallClose() { OneShot(wallClose); }
  void PlaySword(int index) { OneShot(Pick(sword, index)); }
  void PlayJump() { OneShot(playerJump); }
  void PlaySlide() { OneShot(slide); }
  void PlayRun() { StartLoop(audioFX1, run); }
  void StopRun() { StopLoop(audioFX1); }
  void PlayPlayerAtk(int hitNum) { OneShot(Pick(playerAtk, hitNum)); }
  void PlayHit() { OneShot(Pick(hit, random_.Range(0, 4))); }
  void PlayPlayerJumped() { OneShot(playerJumped); }
  void PlayPlayerDie() { OneShot(playerDie); }
  void PlayPlayerRevival() { OneShot(playerRevival); }
  void PlayGetItemWeapon() { OneShot(getItemWeapon); }
  void PlayGetItemHealing() { OneShot(getItemHealing); }
  void PlayPig() { OneShot(pig); }
  void PlayPigDie() { OneShot(pigDie); }
  void PlaySpider() { OneShot(spider); }
  void PlaySpiderDie() { OneShot(spiderDie); }
  void PlayZombie() { OneShot(Pick(enemySpawn, random_.Range(0, static_cast<int>(enemySpawn.size())))); }
  void PlayZombieDie() { OneShot(zombieDie); }
  void PlayBossDie() { OneShot(bossDie); }
  void PlayBossTitan() { OneShot(bossTitan); }
  void PlayBossTitanBreak() { OneShot(bossTitanBreak); }
  void PlayBossTitanRun() { StartLoop(audioFX2, bossTitanRuning); }
  void PlayBossTitanStopRun() { StopLoop(audioFX2); }
  void PlayBossTitanDie() { OneShot(bossTitanDie); }
  void PlayCreeper() { OneShot(creeper); }
  void PlayShotFireAcid() { OneShot(shotFireAcid); }

  // Seeds the random picks (hits, zombie calls); they never draw from the game's generator.
  void SeedPicks(std::uint64_t seed) { random_.Seed(seed); }

  void OnStart() override;
  void OnDestroy() override;

 private:
  void OneShot(const SoundClip& clip);
  static const SoundClip& Pick(const std::vector<SoundClip>& clips, int index);
  static void StartLoop(const engine::Ref<engine::AudioSource>& source, const SoundClip& clip);
  static void StopLoop(const engine::Ref<engine::AudioSource>& source);

  engine::Random random_{0x50a9d};
};

}  // namespace inkblade
