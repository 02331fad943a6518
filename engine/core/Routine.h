#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Awaitables a timed routine can wait on.
struct WaitSeconds {
  float seconds;
};  // game time: frozen while the time scale is 0
struct WaitRealSeconds {
  float seconds;
};  // real time: runs on under time scale 0
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

class App;

// A timed routine: a C++20 coroutine resumed by the App once per frame, after the frame update.
// Take parameters by value: the frame outlives the call that started it.
class Routine {
 public:
  enum class Wait { None, GameTime, RealTime, Frame, Until, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;  // target game or real time
    long frame = 0;    // frame in which the wait began; never resume in that frame
    std::function<bool()> condition;
    std::unique_ptr<Routine> child;
    std::exception_ptr error;
    App* app = nullptr;

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      bool ready = false;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitRealSeconds w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(Routine r);  // run a nested routine to its end
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  void Reset() {
    if (h_) {
      h_.destroy();
      h_ = {};
    }
  }

  // Runs until the next wait (or the end) if the current wait has elapsed. Returns true when
  // the routine has finished. A routine that throws ends; the error is rethrown to the caller.
  bool Step(App& app);
  void Begin(App& app);  // first run, up to the first wait

 private:
  bool Ready(App& app);
  void Resume();
  Handle h_;
};

}  // namespace engine
