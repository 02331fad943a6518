/*
 * Plays skeleton clips on numbered tracks, each with a current entry, the entry it is fading from
 * and a queue. SetAnimation and AddAnimation create entries, and Begin makes one current and sets
 * up its mix. Update moves the clocks, collects passed events and starts queued entries; Apply
 * then poses a skeleton from those clocks without changing them.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"

namespace engine {

// Growing the vector can move the tracks, so the returned reference holds only until the next
// growth. Negative numbers mean track 0.
AnimationState::Track& AnimationState::TrackAt(int track) {
  if (track < 0) track = 0;
  if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
  return tracks_[static_cast<size_t>(track)];
}

// The old current entry becomes the one being faded out, replacing any earlier one. Its clip name
// is needed for the mix length, so that lookup comes before the move. `carried` is the time the
// new entry has already played.
void AnimationState::Begin(Track& t, std::unique_ptr<TrackEntry> entry, double carried) {
  if (t.current) {
    entry->mixDuration = data_->MixDuration(t.current->clip->name, entry->clip->name);
    t.mixingFrom = std::move(t.current);
  } else {
    entry->mixDuration = 0;
    t.mixingFrom.reset();
  }
  entry->mixTime = 0;
  entry->time = carried;
  entry->previousTime = 0;
  entry->fresh = true;
  t.current = std::move(entry);
}

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  const SkeletonClip* clip = data_->FindClip(name);
  if (!clip) return false;
  Track& t = TrackAt(track);
  t.queue.clear();
  auto e = std::make_unique<TrackEntry>();
  e->clip = clip;
  e->loop = loop;
  Begin(t, std::move(e), 0);
  return true;
}

bool AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const SkeletonClip* clip = data_->FindClip(name);
  if (!clip) return false;
  Track& t = TrackAt(track);
  const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  auto e = std::make_unique<TrackEntry>();
  e->clip = clip;
  e->loop = loop;
  if (!last) {
    // Nothing to wait for: it starts after its own delay.
    e->delay = std::max(0.0f, delay);
    Begin(t, std::move(e), 0);
    // A negative clock serves as the wait: a delay of 0.5 starts at -0.5, and until it reaches 0
    // no events are collected and Apply does not pose this clip.
    t.current->time = -t.current->delay;
    return true;
  }
  if (delay <= 0) {
    float d = last->clip->duration;
    double played = last == t.current.get() ? last->time : 0.0;
    // For a looping 2 s clip that has played 3 s, the current loop ends at 2 * (1 + 1) = 4. With a
    // mix of 0.2 and a delay of 0, the entry is stored with 3.8. The test on d avoids dividing by
    // zero.
    double end = d <= 0 ? played : (last->loop ? d * (1 + std::floor(played / d)) : std::max<double>(d, played));
    delay += static_cast<float>(end) - data_->MixDuration(last->clip->name, clip->name);
    delay = std::max(0.0f, delay);
  }
  e->delay = delay;
  t.queue.push_back(std::move(e));
  return true;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  // Empties the slot instead of erasing it, so the other tracks keep their numbers.
  tracks_[static_cast<size_t>(track)] = Track{};
}

void AnimationState::ClearTracks() { tracks_.clear(); }

void AnimationState::UpdateTrack(Track& t, float dt) {
  if (!t.current) return;
  TrackEntry& cur = *t.current;
  cur.previousTime = cur.time;
  cur.time += dt;
  if (t.mixingFrom) {
    t.mixingFrom->time += dt;
    cur.mixTime += dt;
    if (cur.mixTime + kTimeSlack >= cur.mixDuration) t.mixingFrom.reset();
  }
  if (cur.time >= 0) {
    // Time spent waiting below zero is cut off, so the event window starts no earlier than the
    // clip does.
    double from = std::max(0.0, cur.previousTime);
    CollectEvents(cur.clip->events, cur.clip->duration, cur.loop, from, cur.time, cur.fresh, events_);
    cur.fresh = false;
  }
  // The next queued entry starts `delay` seconds after the current one began.
  if (!t.queue.empty() && cur.time + kTimeSlack >= t.queue.front()->delay) {
    // The overshoot passes to the next entry: with a delay of 1.0 and a clock at 1.03, it starts
    // at 0.03, so frame length does not add drift.
    double carried = cur.time - t.queue.front()->delay;
    auto next = std::move(t.queue.front());
    t.queue.erase(t.queue.begin());
    Begin(t, std::move(next), carried);
    TrackEntry& n = *t.current;
    CollectEvents(n.clip->events, n.clip->duration, n.loop, 0, n.time, true, events_);
    // The stretch from 0 to the carried time was collected just above, so clearing this keeps an
    // event at time 0 from firing again on the next update.
    n.fresh = false;
    n.previousTime = n.time;
  }
}

void AnimationState::Update(float dt) {
  events_.clear();
  dt *= timeScale;
  for (auto& t : tracks_) UpdateTrack(t, dt);
}

void AnimationState::Apply(Skeleton& skeleton) const {
  for (auto& t : tracks_) {
    if (!t.current) continue;
    const TrackEntry& cur = *t.current;
    if (cur.time < 0) {
      // Still waiting on its delay: whatever it replaces keeps playing.
      if (t.mixingFrom) t.mixingFrom->clip->Apply(skeleton, t.mixingFrom->time, t.mixingFrom->loop, 1);
      continue;
    }
    float alpha = 1;
    if (t.mixingFrom && cur.mixDuration > 0) {
      t.mixingFrom->clip->Apply(skeleton, t.mixingFrom->time, t.mixingFrom->loop, 1);
      // The outgoing clip is posed in full first and the new one is laid over it: 0.05 s into a
      // 0.2 s mix gives 0.25.
      alpha = std::min(1.0f, cur.mixTime / cur.mixDuration);
    }
    cur.clip->Apply(skeleton, cur.time, cur.loop, alpha);
  }
}

// Returns null for a track that does not exist or has nothing playing. The track owns the entry,
// so the pointer lasts only as long as the track keeps it.
const TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

size_t AnimationState::QueuedCount(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
  return tracks_[static_cast<size_t>(track)].queue.size();
}

}  // namespace engine
