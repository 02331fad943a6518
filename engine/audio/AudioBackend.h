#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sounding instance of a clip on the mixer; 0 is never a valid voice.
using VoiceId = std::uint32_t;

// The mixer behind audio sources. Real output (SDL2_mixer channels) and the deterministic
// virtual mixer used headless and in tests implement it. Main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string name() const = 0;

  // Starts `clip` at `volume` (0..1); returns 0 when it cannot be played.
  virtual VoiceId Start(const ClipPtr& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // True while the voice sounds or is paused; false once it finished or was stopped.
  virtual bool IsActive(VoiceId voice) const = 0;

  // Holds every voice (the application went to the background) without touching their own
  // paused state.
  virtual void SetAllPaused(bool paused) = 0;

  // Once per frame with the real frame time: reclaims finished voices. The virtual mixer
  // advances its clock here.
  virtual void Update(float realDelta) = 0;

  // Gets a clip ready for playing (format conversion) so its first play does not stall.
  virtual void Preload(const ClipPtr& clip) {}
};

// Opens the sound card through SDL2_mixer, falling back to SDL's dummy driver when no device
// opens (machines without sound hardware). Nothing when even that fails.
std::unique_ptr<AudioBackend> OpenSdlMixerBackend();

}  // namespace engine
