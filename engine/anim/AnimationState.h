#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton;

// One animation on a track: playing, or queued behind the one playing.
struct TrackEntry {
  const SkeletonClip* clip = nullptr;
  bool loop = false;
  float delay = 0;  // queued: seconds after the previous entry started; playing: left to wait
  double time = 0;  // seconds played
  double previousTime = 0;
  bool fresh = true;  // nothing collected yet: an event at the start time still fires
  float mixDuration = 0;
  float mixTime = 0;

  bool complete() const { return !loop && clip && time >= clip->duration; }
};

// Tracks of skeleton animations: set one now, queue the next with a delay, blend between them.
// Higher tracks pose over lower ones.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

  // Both return false (and change nothing) for an unknown animation name.
  bool SetAnimation(int track, std::string_view name, bool loop);
  // delay > 0: seconds after the previous entry on the track starts. delay <= 0: when the
  // previous one ends (the end of its current loop), less the mix, plus delay.
  bool AddAnimation(int track, std::string_view name, bool loop, float delay);
  void ClearTrack(int track);
  void ClearTracks();

  void Update(float dt);  // advances the tracks and gathers the events passed
  void Apply(Skeleton& skeleton) const;

  const TrackEntry* GetCurrent(int track) const;
  size_t QueuedCount(int track) const;
  // Events passed in the last Update, in track order; valid until the next Update.
  const std::vector<const AnimationEvent*>& events() const { return events_; }

  float timeScale = 1;

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::unique_ptr<TrackEntry> mixingFrom;
    std::vector<std::unique_ptr<TrackEntry>> queue;
  };
  Track& TrackAt(int track);
  void Begin(Track& t, std::unique_ptr<TrackEntry> entry, double carried);
  void UpdateTrack(Track& t, float dt);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<const AnimationEvent*> events_;
};

}  // namespace engine
