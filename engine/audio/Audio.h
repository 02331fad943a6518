#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSource;

// The audio service: owns the mixer, drives every audio source once per frame (delayed starts,
// finished clips) and holds the game's clips by name.
class Audio : public Subsystem {
 public:
  // A null backend gives the silent virtual mixer.
  explicit Audio(std::unique_ptr<AudioBackend> backend);
  ~Audio() override;

  AudioBackend& backend() { return *backend_; }

  void OnInput(App& app) override;

  // Sources register themselves when enabled.
  void Register(AudioSource& source);

  // Named clips, e.g. the synthesised sound set made at start-up.
  void AddClip(ClipPtr clip);
  ClipPtr FindClip(std::string_view name) const;
  size_t clipCount() const { return clips_.size(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> sources_;
  std::unordered_map<std::string, ClipPtr> clips_;
  bool appPaused_ = false;
};

// The mixer for a run: the virtual one headless (repeatable, no device), else the sound card
// through SDL2_mixer, else the virtual one when no device opens at all.
std::unique_ptr<AudioBackend> OpenAudioOutput(bool headless);

}  // namespace engine
