#pragma once
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/sound/SoundBank.h"

namespace inkblade {

// Plays the background music on two sources, menu and level, and cross-fades between them.
// Lives across scene loads: the menu music's start fades out the level music it carried over.
// Fades count real time, the clock the sources' delayed starts use, so a fade-in and a delayed
// start stay in step whatever the game's time scale.
class MusicManager : public engine::Component {
 public:
  static inline engine::Ref<MusicManager> instance;

  std::array<engine::Ref<engine::AudioSource>, 2> audioBG;  // 0 menu, 1 level
  SoundClip clipsMainMenu;
  std::array<SoundClip, 2> clipsGamePlay;  // 0 ordinary level, 1 boss

  void SetVolume();  // both sources and the fade target at "MusicVolume" (default 1)
  void PlayMainMusic(float delay);
  void PlayGameMusic(bool isBoss);

  void StopBGMusic();
  void PauseBGMusic();
  void UnPauseBGMusic();
  void StopBGMainMusic();
  void PauseBGMainMusic();
  void UnPauseBGMainMusic();

  void FadeSoundOn(engine::Ref<engine::AudioSource> audioSrc, float fadeTime, float minVolume, float maxVolume);
  void FadeSoundOff(engine::Ref<engine::AudioSource> audioSrc, float fadeTime, float minVolume, float maxVolume);

  float currentVolumeForTests() const { return currentVolume_; }

  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine FadeOn(engine::Ref<engine::AudioSource> src, float fadeTime, float minVolume, float maxVolume);
  engine::Routine FadeOff(engine::Ref<engine::AudioSource> src, float fadeTime, float minVolume, float maxVolume);
  void SwitchTo(int from, int to, const SoundClip& clip, float delay);

  float currentVolume_ = 1;
};

}  // namespace inkblade
