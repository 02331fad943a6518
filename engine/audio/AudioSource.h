#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips from a scene object: one main clip (Play, PlayDelayed, loop) plus any number of
// overlapping one-shots. Timing runs on real time, so pausing the game's time scale does not
// hold the music; the application going to the background does. Without an Audio subsystem
// the source keeps its state and stays silent.
class AudioSource : public Component {
 public:
  const ClipPtr& clip() const { return clip_; }
  // A different clip stops the main clip (one-shots go on).
  void SetClip(ClipPtr clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }  // takes effect at the next Play
  float volume() const { return volume_; }
  // Clamped to 0..1; applies at once to everything the source is sounding.
  void SetVolume(float volume);

  void Play();                      // the main clip from its start
  void PlayDelayed(float seconds);  // the same, after `seconds` of real time
  // Fires `clip` once at volume × volumeScale without interrupting anything else on the source.
  void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);
  void Stop();     // the main clip, a pending delayed start and every one-shot
  void Pause();    // holds everything where it is
  void UnPause();  // carries on from where Pause held it
  void Resume() { UnPause(); }

  // The main clip is playing or waiting for its delayed start, and not paused.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  bool delayPending() const { return playing_ && pending_; }
  float time() const { return static_cast<float>(time_); }  // seconds into the main clip
  int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

  // Called by the Audio subsystem at the start of every frame.
  void Tick(AudioBackend& backend, float realDelta);

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioBackend* Backend();  // registers with the Audio subsystem on first use
  bool CanPlay(const char* what) const;
  void StartMain();
  void StopMain();
  void SetVoicesPaused(bool paused);
  void ApplyVolumes();

  ClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;

  bool playing_ = false;  // the main clip, once Play or PlayDelayed was asked for
  bool pending_ = false;  // waiting out the delay
  bool paused_ = false;
  bool mainLoop_ = false;  // the loop flag the main clip was started with
  double delayLeft_ = 0;
  double time_ = 0;
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
  bool registered_ = false;
};

}  // namespace engine
