#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A mixer without output whose clock only moves in Update: voices end exactly when their clip's
// length has been played. Headless runs use it so audio never depends on real time; tests read
// the calls it records.
class FakeAudioBackend : public AudioBackend {
 public:
  struct Call {
    std::string op;  // "start", "stop", "volume", "pause", "resume"
    VoiceId voice = 0;
    std::string clip;  // the voice's clip name
    float volume = 0;
    bool loop = false;
  };
  struct Voice {
    ClipPtr clip;
    float volume = 0;
    bool loop = false;
    bool paused = false;
    double position = 0;  // seconds into the clip
  };

  explicit FakeAudioBackend(bool recordCalls = true) : record_(recordCalls) {}

  std::string name() const override { return "virtual"; }
  VoiceId Start(const ClipPtr& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;
  bool IsActive(VoiceId voice) const override { return voices_.count(voice) != 0; }
  void SetAllPaused(bool paused) override { allPaused_ = paused; }
  void Update(float realDelta) override;

  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  const Voice* voice(VoiceId id) const;
  std::vector<const Voice*> ActiveVoices() const;  // in start order
  int activeCount() const { return static_cast<int>(voices_.size()); }
  double clock() const { return clock_; }
  // Makes Start fail, as a mixer out of channels would.
  void SetRefuseStarts(bool refuse) { refuse_ = refuse; }

 private:
  void Record(std::string op, VoiceId id, const Voice& v);

  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<Call> calls_;
  VoiceId next_ = 1;
  double clock_ = 0;
  bool record_;
  bool allPaused_ = false;
  bool refuse_ = false;
};

}  // namespace engine
