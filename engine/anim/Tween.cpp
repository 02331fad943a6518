/*
 * Runs tweens from clock differences. Add stamps a new tween with the current clock; at each
 * OnTweens, Advance adds the time passed since that stamp, waits out the delay, reads the start
 * value once and applies the eased progress, and Finish lands on the end and calls the completion
 * callback. Handles share the same core objects, so ending a tween only clears its active flag,
 * and Compact drops the dead ones after the loop. Tweens made during the loop wait in added_ until
 * then.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kEndSlack = 1e-6;  // clock differences are doubles; this only absorbs rounding

// Odd Yoyo loops turn the progress round before easing, so they retrace the same curve: progress
// 0.25 of loop 1 is evaluated at 0.75.
void ApplyAt(detail::TweenCore& t, int loop, float progress) {
  bool backwards = t.loopType == LoopType::Yoyo && (loop % 2) == 1;
  t.Apply(loop, Evaluate(t.ease, backwards ? 1 - progress : progress));
}

}  // namespace

// ---- handle ----

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (core_) {
    // Any negative count means forever, and 0 becomes 1.
    core_->loops = count < 0 ? -1 : std::max(1, count);
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUpdate(TweenUpdate update) {
  if (core_ && core_->update != update) {
    core_->update = update;
    // The two clocks can be far apart, so without a fresh stamp the next dt would include their
    // difference.
    core_->lastClock = Tweens::Clock(*core_->app, update);
  }
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::Pause() {
  if (core_) core_->paused = true;
  return *this;
}
Tween& Tween::Play() {
  if (core_) core_->paused = false;
  return *this;
}
void Tween::Kill(bool complete) {
  if (!core_ || !core_->active) return;
  if (complete)
    Tweens::Finish(*core_);
  else
    core_->active = false;
}

// ---- subsystem ----

Tweens* Tweens::Of(App& app) {
  Tweens* t = app.GetSubsystem<Tweens>();
  if (!t) LogError("tween requested but the Tweens subsystem is not installed");
  return t;
}

double Tweens::Clock(const App& app, TweenUpdate update) {
  return update == TweenUpdate::Real ? app.time().unscaledTime : app.time().time;
}

Tween Tweens::Add(std::shared_ptr<detail::TweenCore> core, Object* target, const void* id, const GameObject* owner,
                  float duration) {
  core->app = &app_;
  core->life = target;
  core->hasLife = target != nullptr;
  core->id = id;
  core->owner = owner;
  core->duration = std::max(0.0f, duration);
  core->lastClock = Clock(app_, core->update);
  (updating_ ? added_ : tweens_).push_back(core);
  return Tween(std::move(core));
}

void Tweens::Advance(detail::TweenCore& t) {
  double now = Clock(*t.app, t.update);
  double dt = now - t.lastClock;
  t.lastClock = now;
  // The clock is stamped above even while paused, so resuming doesn't jump over the paused time.
  if (t.paused) return;
  if (t.hasLife && !t.life) {
    t.active = false;  // target destroyed: end without a word
    return;
  }
  t.elapsed += dt;
  if (t.elapsed + kEndSlack < t.delay) return;
  if (!t.started) {
    t.started = true;
    t.Begin();
  }
  // Time past the delay counts: delay 0.5 with elapsed 0.6 starts at run 0.1.
  double run = std::max(0.0, t.elapsed - t.delay);
  if (t.duration <= 0) {
    // An endless tween of zero length doesn't finish by itself; it writes its end value at every
    // update.
    if (t.loops < 0)
      ApplyAt(t, 0, 1);
    else
      Finish(t);
    return;
  }
  if (t.loops >= 0 && run >= static_cast<double>(t.duration) * t.loops - kEndSlack) {
    Finish(t);
    return;
  }
  // With duration 2, run 5 gives loop 2 at progress 0.5.
  double loops = std::floor(run / t.duration);
  double progress = (run - loops * t.duration) / t.duration;
  ApplyAt(t, static_cast<int>(loops), static_cast<float>(progress));
}

void Tweens::Finish(detail::TweenCore& t) {
  if (t.hasLife && !t.life) {
    t.active = false;
    return;
  }
  if (!t.started) {
    t.started = true;
    t.Begin();
  }
  // The last loop decides the resting value: a Yoyo with 2 loops ends on loop 1, evaluated at
  // progress 0. An endless tween completes at the end of loop 0.
  int last = t.loops < 0 ? 0 : t.loops - 1;
  ApplyAt(t, last, 1);
  // Cleared before the callback, so a Kill from inside it returns at once.
  t.active = false;
  if (auto callback = std::move(t.onComplete)) callback();
}

void Tweens::OnTweens(App&) {
  updating_ = true;
  // Index loop: completion callbacks may kill tweens or start new ones (those go to added_).
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto& t = *tweens_[i];
    if (t.active) Advance(t);
  }
  updating_ = false;
  Compact();
}

void Tweens::Compact() {
  std::erase_if(tweens_, [](const auto& t) { return !t->active; });
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

int Tweens::Kill(const void* id, bool complete) {
  int n = 0;
  auto killIn = [&](std::vector<std::shared_ptr<detail::TweenCore>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      auto core = list[i];  // a completion callback may add to the list
      if (!core->active || core->id != id) continue;
      ++n;
      Tween(core).Kill(complete);
    }
  };
  killIn(tweens_);
  killIn(added_);
  return n;
}

int Tweens::KillOwnedBy(const GameObject& owner, bool complete) {
  int n = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto core = tweens_[i];
    if (!core->active || core->owner != &owner) continue;
    ++n;
    Tween(core).Kill(complete);
  }
  for (size_t i = 0; i < added_.size(); ++i) {
    auto core = added_[i];
    if (!core->active || core->owner != &owner) continue;
    ++n;
    Tween(core).Kill(complete);
  }
  return n;
}

void Tweens::KillAll() {
  // Only flags change, so the lists keep their size if this is called inside the update loop; no
  // completion callbacks run.
  for (auto& t : tweens_) t->active = false;
  for (auto& t : added_) t->active = false;
}

int Tweens::CountFor(const void* id) const {
  int n = 0;
  for (auto& t : tweens_) n += t->active && t->id == id;
  for (auto& t : added_) n += t->active && t->id == id;
  return n;
}

int Tweens::activeCount() const {
  int n = 0;
  for (auto& t : tweens_) n += t->active;
  for (auto& t : added_) n += t->active;
  return n;
}

}  // namespace engine
