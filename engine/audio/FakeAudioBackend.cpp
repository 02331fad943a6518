/*
 * Simulates a mixer by bookkeeping alone: Start puts a voice in a map, Update moves its position
 * on and removes it when its clip is over, and Stop removes it early. An id is active exactly
 * while it is in the map, so calls on a finished or stopped voice do nothing. Starts, stops,
 * volume and pause changes go through Record, which keeps them only when recording is on.
 */
#include "engine/audio/FakeAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FakeAudioBackend::Record(std::string op, VoiceId id, const Voice& v) {
  if (!record_) return;
  calls_.push_back({std::move(op), id, v.clip ? v.clip->name : std::string{}, v.volume, v.loop});
}

VoiceId FakeAudioBackend::Start(const ClipPtr& clip, float volume, bool loop) {
  // Refused starts use up no id and are not recorded.
  if (!clip || clip->empty() || refuse_) return 0;
  VoiceId id = next_++;
  Voice& v = voices_[id];
  v.clip = clip;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.loop = loop;
  Record("start", id, v);
  return id;
}

void FakeAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Recorded before the erase, which destroys the voice being read.
  Record("stop", voice, it->second);
  voices_.erase(it);
}

void FakeAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  Record("volume", voice, it->second);
}

void FakeAudioBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  Record(paused ? "pause" : "resume", voice, it->second);
}

void FakeAudioBackend::Update(float realDelta) {
  if (allPaused_) return;
  clock_ += realDelta;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) v.position += realDelta;
    double length = v.clip->length();
    if (v.loop) {
      // A 1 s loop at 0.9 s plus 0.25 s wraps to 0.15 s.
      if (v.position >= length) v.position = std::fmod(v.position, length);
      ++it;
    } else if (v.position + 1e-9 >= length) {
      it = voices_.erase(it);  // finished by itself: no "stop" call
    } else {
      ++it;
    }
  }
}

const FakeAudioBackend::Voice* FakeAudioBackend::voice(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

std::vector<const FakeAudioBackend::Voice*> FakeAudioBackend::ActiveVoices() const {
  std::vector<std::pair<VoiceId, const Voice*>> all;
  for (auto& [id, v] : voices_) all.emplace_back(id, &v);
  // The map has no order, but ids count up from 1, so sorting by id gives start order.
  std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<const Voice*> out;
  for (auto& p : all) out.push_back(p.second);
  return out;
}

}  // namespace engine
