#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class App;
class GameObject;

enum class LoopType { Restart, Yoyo, Incremental };
enum class TweenUpdate { Game, Real };  // Real ignores the time scale: runs while paused

namespace detail {

// One running tween, type-erased. The value it drives is reached through Apply/Begin, so the
// engine can tween fields of things it knows nothing about (UI widgets, game components).
struct TweenCore {
  virtual ~TweenCore() = default;
  virtual void Begin() = 0;                       // reads the start value once the delay is over
  virtual void Apply(int loop, float eased) = 0;  // eased fraction of loop `loop` (0-based)

  Ref<Object> life;  // the tween ends silently once this is gone
  bool hasLife = false;
  const void* id = nullptr;  // what "kill every tween on X" matches
  const GameObject* owner = nullptr;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1 forever
  LoopType loopType = LoopType::Restart;
  TweenUpdate update = TweenUpdate::Game;
  std::function<void()> onComplete;
  double elapsed = 0;  // since creation, delay included
  double lastClock = 0;
  bool started = false;
  bool active = true;
  bool paused = false;
  App* app = nullptr;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
inline float Step(float a, float b, int n) { return (b - a) * static_cast<float>(n); }
inline Vector2 Step(Vector2 a, Vector2 b, int n) { return (b - a) * static_cast<float>(n); }
inline Vector3 Step(Vector3 a, Vector3 b, int n) { return (b - a) * static_cast<float>(n); }
inline Color Step(Color a, Color b, int n) {
  float k = static_cast<float>(n);
  return {(b.r - a.r) * k, (b.g - a.g) * k, (b.b - a.b) * k, (b.a - a.a) * k};
}
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <class T>
T Add(T a, T b) {
  return a + b;
}

template <class T>
struct ValueTween final : TweenCore {
  std::function<T()> get;
  std::function<void(T)> set;
  std::function<T(T)> aim;  // end value from the start value (shortest turn, fades)
  T from{}, to{};

  void Begin() override {
    from = get();
    if (aim) to = aim(from);
  }
  void Apply(int loop, float eased) override {
    if (loopType == LoopType::Incremental && loop > 0) {
      T shift = Step(from, to, loop);
      set(Lerp(Add(from, shift), Add(to, shift), eased));
    } else {
      set(Lerp(from, to, eased));
    }
  }
};

}  // namespace detail

// Handle to a tween. Chain settings right after making it: a tween first moves at the next
// tween update, so settings made in the same frame always apply from the start.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // count -1: forever
  Tween& SetUpdate(TweenUpdate update);
  Tween& SetUpdate(bool ignoreTimeScale) { return SetUpdate(ignoreTimeScale ? TweenUpdate::Real : TweenUpdate::Game); }
  Tween& OnComplete(std::function<void()> callback);
  Tween& Pause();
  Tween& Play();

  // complete: jump to the end value and run the completion callback.
  void Kill(bool complete = false);
  bool IsActive() const { return core_ && core_->active; }
  bool IsPlaying() const { return IsActive() && !core_->paused; }
  explicit operator bool() const { return core_ != nullptr; }

 private:
  friend class Tweens;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> core_;
};

// Runs every tween in the tween phase of the frame.
class Tweens : public Subsystem {
 public:
  explicit Tweens(App& app) : app_(app) {}

  // A tween of a value reached through get/set. `target` (optional) bounds its life and is
  // what KillTweens matches; `id` narrows the match (a transform inside its object).
  template <class T>
  Tween To(Object* target, const void* id, const GameObject* owner, std::function<T()> get, std::function<void(T)> set,
           T to, float duration, std::function<T(T)> aim = {}) {
    auto core = std::make_shared<detail::ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->to = to;
    core->aim = std::move(aim);
    return Add(core, target, id ? id : target, owner, duration);
  }

  // Kills every tween whose id is `id`, or whose owning object is `owner`.
  int Kill(const void* id, bool complete = false);
  int KillOwnedBy(const GameObject& owner, bool complete = false);
  void KillAll();
  int CountFor(const void* id) const;
  int activeCount() const;

  void OnTweens(App& app) override;

  static Tweens* Of(App& app);

 private:
  friend class Tween;
  Tween Add(std::shared_ptr<detail::TweenCore> core, Object* target, const void* id, const GameObject* owner,
            float duration);
  static double Clock(const App& app, TweenUpdate update);
  static void Advance(detail::TweenCore& t);
  static void Finish(detail::TweenCore& t);
  void Compact();

  App& app_;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  bool updating_ = false;
  std::vector<std::shared_ptr<detail::TweenCore>> added_;  // made during an update
};

}  // namespace engine
