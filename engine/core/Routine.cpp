/*
 * Runs coroutines by polling. Each co_await stores its wait in the promise and suspends; Step asks
 * Ready whether that wait is over, and Resume runs the body to its next one. Begin has to come
 * first, since it sets the app pointer that the awaits read.
 */
#include "engine/core/Routine.h"

#include "engine/core/App.h"

namespace engine {
namespace {
// Remaining waits are compared with a little slack: frame deltas rarely sum to exact seconds.
constexpr double kTimeSlack = 1e-5;
}  // namespace

using Promise = Routine::promise_type;

Promise::Awaiter Promise::await_transform(WaitSeconds w) {
  wait = Wait::GameTime;
  until = app->time().time + w.seconds;
  frame = app->time().frameCount;
  return {};
}

Promise::Awaiter Promise::await_transform(WaitRealSeconds w) {
  wait = Wait::RealTime;
  until = app->time().unscaledTime + w.seconds;
  frame = app->time().frameCount;
  return {};
}

Promise::Awaiter Promise::await_transform(NextFrame) {
  wait = Wait::Frame;
  frame = app->time().frameCount;
  return {};
}

Promise::Awaiter Promise::await_transform(WaitUntil w) {
  wait = Wait::Until;
  condition = std::move(w.condition);
  frame = app->time().frameCount;
  return {};
}

Promise::Awaiter Promise::await_transform(Routine r) {
  wait = Wait::Child;
  child = std::make_unique<Routine>(std::move(r));
  // The child runs at once to its first wait; if it has already finished, the awaiter is ready and
  // the parent goes on without suspending.
  child->Begin(*app);
  return {child->Done()};
}

bool Routine::Ready(App& app) {
  auto& p = h_.promise();
  const Time& t = app.time();
  switch (p.wait) {
    case Wait::None:
      return true;
    case Wait::GameTime:
      // The frame test makes even a zero-second wait last until a later frame.
      return t.frameCount > p.frame && t.time >= p.until - kTimeSlack;
    case Wait::RealTime:
      return t.frameCount > p.frame && t.unscaledTime >= p.until - kTimeSlack;
    case Wait::Frame:
      return t.frameCount > p.frame;
    case Wait::Until:
      return t.frameCount > p.frame && p.condition();
    case Wait::Child:
      // When the child finishes here, the parent resumes within the same Step.
      return p.child->Step(app);
  }
  return true;
}

void Routine::Resume() {
  auto& p = h_.promise();
  // Cleared before resuming, because the body's next co_await fills these same fields.
  p.wait = Wait::None;
  p.child.reset();
  p.condition = nullptr;
  h_.resume();
  if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
}

void Routine::Begin(App& app) {
  if (!h_) return;
  h_.promise().app = &app;
  Resume();
}

bool Routine::Step(App& app) {
  if (Done()) return true;
  if (!Ready(app)) return false;
  Resume();
  return Done();
}

}  // namespace engine
