/*
 * Keeps one slot per clip name and fills it the first time the clip is wanted. Direct requests,
 * the per-frame step and the background worker all go through Obtain, where a slot's busy flag,
 * guarded by the mutex, lets one caller render while others wait on the condition variable. Clips
 * have to be added first, because Obtain holds a reference into slots_ while it renders unlocked
 * and a growing vector would move the slot.
 */
#include "game/sound/SoundBank.h"

#include <cassert>

namespace inkblade {

SoundBank::~SoundBank() {
#if !defined(__EMSCRIPTEN__)
  if (worker_.joinable()) {
    worker_.request_stop();
    worker_.join();
  }
#endif
}

void SoundBank::Add(std::string name, Render render, Render standIn) {
#if !defined(__EMSCRIPTEN__)
  assert(!worker_.joinable() && "clips are added before the background render starts");
#endif
  std::lock_guard lock(mutex_);
  // A replaced clip keeps its place in the render order.
  if (auto it = index_.find(name); it != index_.end()) {
    slots_[it->second] = Slot{std::move(name), std::move(render), std::move(standIn), nullptr, false};
    return;
  }
  // The index copies the name before the next line moves it away.
  index_.emplace(name, slots_.size());
  slots_.push_back(Slot{std::move(name), std::move(render), std::move(standIn), nullptr, false});
}

engine::ClipPtr SoundBank::Get(std::string_view name) {
  auto it = index_.find(std::string(name));
  return it == index_.end() ? nullptr : Obtain(slots_[it->second]);
}

engine::ClipPtr SoundBank::Obtain(Slot& slot) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return !slot.busy; });
  // Also the way out for a caller that has just waited for another thread's render.
  if (slot.clip) return slot.clip;
  slot.busy = true;
  lock.unlock();
  // Long: never under the lock.
  engine::ClipPtr clip = lengthsOnly_ && slot.standIn ? slot.standIn() : slot.render();
  if (lengthsOnly_ && clip && clip->holdsSamples()) {
    auto standIn = std::make_shared<engine::AudioClip>();
    standIn->name = clip->name;
    standIn->sampleRate = clip->sampleRate;
    standIn->channels = clip->channels;
    standIn->lengthOnlyFrames = clip->frames();
    clip = std::move(standIn);  // the samples go with the last reference to the rendered clip
  }
  lock.lock();
  slot.clip = std::move(clip);
  slot.busy = false;
  done_.notify_all();
  return slot.clip;
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> out;
  for (const Slot& s : slots_) out.push_back(s.name);
  return out;
}

bool SoundBank::RenderNext() {
  for (Slot& s : slots_) {
    {
      std::lock_guard lock(mutex_);
      if (s.clip || s.busy) continue;
    }
    // If another thread took the slot since the check, Obtain waits for that clip instead of
    // rendering it again.
    Obtain(s);
    return true;
  }
  return false;
}

#if !defined(__EMSCRIPTEN__)
void SoundBank::RenderInBackground() {
  if (worker_.joinable()) return;
  worker_ = std::jthread([this](std::stop_token stop) {
    for (Slot& s : slots_) {
      if (stop.stop_requested()) return;
      Obtain(s);
    }
  });
}
#endif

int SoundBank::renderedCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Slot& s : slots_) n += s.clip != nullptr;
  return n;
}

}  // namespace inkblade
