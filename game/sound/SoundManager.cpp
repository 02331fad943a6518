/*
 * Plays effects from clips that are resolved only at the moment of playing, so a first play may
 * have to render its clip. One-shots share a source and can overlap, while a loop owns its source
 * from StartLoop to StopLoop. A missing source or clip makes a one-shot do nothing.
 */
#include "game/sound/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/KeySave.h"

namespace inkblade {

void SoundManager::OnStart() {
  if (!instance) instance = this;  // a second manager is left unused
  SetVolume();
}

void SoundManager::OnDestroy() {
  if (instance == this) instance.Reset();
}

void SoundManager::SetVolume() {
  float v = app().prefs().GetFloat(KeySave::SoundVolume, 1);
  for (auto* s : {&audioFX, &audioFX1, &audioFX2})
    if (*s) (*s)->SetVolume(v);
}

void SoundManager::PlayCustomAudio(const engine::ClipPtr& audioClip) {
  if (audioFX && audioClip) audioFX->PlayOneShot(audioClip);
}

void SoundManager::OneShot(const SoundClip& clip) {
  // Without the audio subsystem nothing could sound: leave the clip unrendered.
  if (!audioFX || !app().GetSubsystem<engine::Audio>()) return;
  if (engine::ClipPtr c = clip.Get()) audioFX->PlayOneShot(c);
}

const SoundClip& SoundManager::Pick(const std::vector<SoundClip>& clips, int index) {
  // Static because it is returned by reference; being empty, it yields a null clip, which OneShot
  // skips.
  static const SoundClip none;
  if (index < 0 || index >= static_cast<int>(clips.size())) {
    engine::LogWarn("SoundManager: no clip at index " + std::to_string(index) + " of " + std::to_string(clips.size()));
    return none;
  }
  return clips[static_cast<size_t>(index)];
}

void SoundManager::StartLoop(const engine::Ref<engine::AudioSource>& source, const SoundClip& clip) {
  if (!source) return;
  source->SetClip(clip.Get());
  source->SetLoop(true);
  source->Play();
}

void SoundManager::StopLoop(const engine::Ref<engine::AudioSource>& source) {
  if (!source) return;
  source->Stop();
  // Lets go of the clip as well, so the stopped source has nothing left to loop.
  source->SetClip(nullptr);
  source->SetLoop(false);
}

}  // namespace inkblade
