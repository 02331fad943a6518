/*
 * Switches the background music by fading one source down while the other starts its new clip; the
 * play calls choose which is which and SwitchTo does the work. The fades are coroutines that
 * advance once a frame, so both run side by side while the game goes on. The level read from the
 * preferences stays in currentVolume_, which a switch hands to its two fades as their upper end.
 */
#include "game/sound/MusicManager.h"

#include "engine/core/App.h"
#include "game/core/KeySave.h"

namespace inkblade {

namespace {
constexpr float kFadeOutSeconds = 0.5f;
constexpr float kFadeInSeconds = 1.5f;
constexpr float kGameMusicDelay = 1.0f;
constexpr float kSilent = 0.01f;  // a fading source below this is stopped
}  // namespace

void MusicManager::OnStart() {
  if (!instance) instance = this;
  SetVolume();
}

void MusicManager::OnDestroy() {
  // A manager that found `instance` taken must not clear it for the one that holds it.
  if (instance == this) instance.Reset();
}

void MusicManager::SetVolume() {
  currentVolume_ = app().prefs().GetFloat(KeySave::MusicVolume, 1);
  for (auto& s : audioBG)
    if (s) s->SetVolume(currentVolume_);
}

void MusicManager::PlayMainMusic(float delay) { SwitchTo(1, 0, clipsMainMenu, delay); }

void MusicManager::PlayGameMusic(bool isBoss) { SwitchTo(0, 1, clipsGamePlay[isBoss ? 1 : 0], kGameMusicDelay); }

// Fade the other source out, restart this one from silence with its new clip after `delay`.
void MusicManager::SwitchTo(int from, int to, const SoundClip& clip, float delay) {
  FadeSoundOff(audioBG[static_cast<size_t>(from)], kFadeOutSeconds, 0, currentVolume_);
  auto& src = audioBG[static_cast<size_t>(to)];
  // The fade-out above has already begun, so the old music fades even when there is no source for
  // the new.
  if (!src) return;
  if (src->isPlaying()) src->Stop();
  FadeSoundOn(src, kFadeInSeconds, 0, currentVolume_);
  src->SetClip(clip.Get());
  src->SetLoop(true);
  src->PlayDelayed(delay);
}

void MusicManager::FadeSoundOff(engine::Ref<engine::AudioSource> audioSrc, float fadeTime, float minVolume,
                                float maxVolume) {
  if (audioSrc) StartRoutine(FadeOff(std::move(audioSrc), fadeTime, minVolume, maxVolume));
}

void MusicManager::FadeSoundOn(engine::Ref<engine::AudioSource> audioSrc, float fadeTime, float minVolume,
                               float maxVolume) {
  if (audioSrc) StartRoutine(FadeOn(std::move(audioSrc), fadeTime, minVolume, maxVolume));
}

engine::Routine MusicManager::FadeOff(engine::Ref<engine::AudioSource> src, float fadeTime, float minVolume,
                                      float maxVolume) {
  if (fadeTime <= 0) co_return;
  // t is in seconds and t / fadeTime is the volume. With fadeTime 0.5 and maxVolume 0.4 it starts
  // at 0.2 and runs 0.2 s: the slope is fixed, not the duration.
  float t = fadeTime * maxVolume;
  while (t > minVolume) {
    co_await engine::NextFrame{};
    // The source can go away while the routine is suspended, so the ref is tested after every
    // wait.
    if (!src) co_return;
    t -= app().time().unscaledDeltaTime;
    src->SetVolume(t / fadeTime);
    if (src->volume() < kSilent) src->Stop();
  }
}

engine::Routine MusicManager::FadeOn(engine::Ref<engine::AudioSource> src, float fadeTime, float minVolume,
                                     float maxVolume) {
  if (fadeTime <= 0) co_return;
  // The ramp also runs during a delayed start: at volume 1, level music delayed by 1 s comes in at
  // about 1 / 1.5 = 0.67.
  float t = minVolume;
  while (t < fadeTime * maxVolume) {
    co_await engine::NextFrame{};
    if (!src) co_return;
    t += app().time().unscaledDeltaTime;
    src->SetVolume(t / fadeTime);
  }
}

void MusicManager::StopBGMusic() {
  for (auto& s : audioBG)
    if (s) s->Stop();
}
void MusicManager::PauseBGMusic() {
  for (auto& s : audioBG)
    if (s) s->Pause();
}
void MusicManager::UnPauseBGMusic() {
  for (auto& s : audioBG)
    if (s) s->UnPause();
}
void MusicManager::StopBGMainMusic() {
  if (audioBG[0]) audioBG[0]->Stop();
}
void MusicManager::PauseBGMainMusic() {
  if (audioBG[0]) audioBG[0]->Pause();
}
void MusicManager::UnPauseBGMainMusic() {
  if (audioBG[0]) audioBG[0]->UnPause();
}

}  // namespace inkblade
