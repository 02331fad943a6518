/*
 * Turns play requests into mixer voices and follows them frame by frame. Play and PlayDelayed set
 * playing_, StartMain asks the mixer for a voice, and Tick counts down delays, advances time_ and
 * notices when voices end. A main_ of 0 after the start means there is no mixer voice, and the
 * main clip then runs in silence on time_ alone. Methods reach the mixer through Backend, which
 * also registers the source so that Tick gets called.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-6;  // summed frame deltas drift; compare with slack
}

AudioBackend* AudioSource::Backend() {
  Audio* audio = app().GetSubsystem<Audio>();
  if (!audio) return nullptr;
  if (!registered_) {  // the subsystem may have been added after this source was enabled
    audio->Register(*this);
    registered_ = true;
  }
  return &audio->backend();
}

void AudioSource::OnEnable() { Backend(); }

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  LogWarn(std::string("Audio: ") + what + " on disabled audio source of " + gameObject().name);
  return false;
}

void AudioSource::SetClip(ClipPtr clip) {
  if (clip == clip_) return;
  if (playing_) StopMain();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

void AudioSource::ApplyVolumes() {
  AudioBackend* b = Backend();
  if (!b) return;
  if (main_) b->SetVolume(main_, volume_);
  // The unclamped scale is kept for each one-shot: at volume 0.5 and scale 3 it sounds at 1.0, and
  // lowering the volume to 0.2 gives 0.6.
  for (const OneShot& s : oneShots_) b->SetVolume(s.voice, std::min(1.0f, volume_ * s.scale));
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
  if (!CanPlay("Play")) return;
  Backend();  // makes sure the subsystem will count the delay down
  // The main voice goes first, so the unpausing below reaches only one-shots.
  StopMain();
  if (paused_) SetVoicesPaused(false);  // playing again lifts a pause on the one-shots too
  paused_ = false;
  if (!clip_) return;
  playing_ = true;
  if (seconds > 0) {
    pending_ = true;
    delayLeft_ = seconds;
  } else {
    StartMain();
  }
}

void AudioSource::StartMain() {
  pending_ = false;
  time_ = 0;
  // Copied here so a later SetLoop cannot change how Tick treats the voice already started.
  mainLoop_ = loop_;
  if (AudioBackend* b = Backend()) main_ = b->Start(clip_, volume_, mainLoop_);
}

void AudioSource::StopMain() {
  if (main_)
    if (AudioBackend* b = Backend()) b->Stop(main_);
  main_ = 0;
  playing_ = pending_ = false;
  time_ = 0;
}

void AudioSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
  if (!clip) {
    LogWarn("Audio: PlayOneShot without a clip on " + gameObject().name);
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
  AudioBackend* b = Backend();
  if (!b) return;
  if (VoiceId v = b->Start(clip, std::min(1.0f, volume_ * scale), false)) oneShots_.push_back({v, scale});
}

void AudioSource::Stop() {
  StopMain();
  if (AudioBackend* b = Backend())
    for (const OneShot& s : oneShots_) b->Stop(s.voice);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  SetVoicesPaused(true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  SetVoicesPaused(false);
}

void AudioSource::SetVoicesPaused(bool paused) {
  AudioBackend* b = Backend();
  if (!b) return;
  if (main_) b->SetPaused(main_, paused);
  for (const OneShot& s : oneShots_) b->SetPaused(s.voice, paused);
}

void AudioSource::Tick(AudioBackend& backend, float realDelta) {
  std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsActive(s.voice); });
  // Once the paused one-shots are gone and no main clip is set to play, nothing is left to hold.
  if (paused_ && oneShots_.empty() && !playing_) paused_ = false;
  if (!playing_ || paused_) return;
  if (pending_) {
    delayLeft_ -= realDelta;
    // With 0.05 s of delay and frames of 1/60 s the third Tick starts the clip; time_ begins to
    // grow on the next one.
    if (delayLeft_ <= kTimeSlack) StartMain();
    return;
  }
  if (main_ && !backend.IsActive(main_)) {  // the clip ran out (or the mixer dropped it)
    main_ = 0;
    playing_ = false;
    time_ = 0;
    return;
  }
  time_ += realDelta;
  double length = clip_ ? clip_->length() : 0;
  if (mainLoop_ && length > 0) {
    // A 2 s loop at 1.99 s plus a 0.03 s frame wraps to 0.02 s, keeping the overshoot.
    if (time_ >= length) time_ = std::fmod(time_, length);
  } else if (!main_ && time_ + kTimeSlack >= length) {  // no mixer voice: time alone ends it
    playing_ = false;
    time_ = 0;
  }
}

}  // namespace engine
