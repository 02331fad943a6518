/*
 * Runs coroutines owned by a component and checks when they start, wait, resume and end. The
 * fixture supplies a fresh App and Owner; a test hands StartRoutine a coroutine such as Mark or
 * Ticker, which writes through a raw pointer into the test's locals, then runs frames and compares
 * the counts. Those locals must stay alive for as long as frames are run. The numbers rest on 60
 * frames to a second, so a 3 second wait ends on frame 180.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "support/FrameDriver.h"

using engine::App;

namespace {

using inkblade::test::kFrame;

struct Owner : engine::Component {};

engine::Routine Mark(engine::Routine::Wait kind, float seconds, int* hits) {
  if (kind == engine::Routine::Wait::RealTime)
    co_await engine::WaitRealSeconds{seconds};
  else
    co_await engine::WaitSeconds{seconds};
  ++*hits;
}

engine::Routine Ticker(int* ticks) {
  for (;;) {
    // Counting comes before the wait, so the total is 1 for the start plus 1 for each frame run.
    ++*ticks;
    co_await engine::NextFrame{};
  }
}

struct RoutineTest : ::testing::Test {
  App app;
  // Built from app, so it must stay declared below it: members are initialised in declaration
  // order.
  Owner* owner = app.CreateObject("owner")->AddComponent<Owner>();
  void Frames(int n) { inkblade::test::FrameDriver{app, kFrame}.Frames(n); }
};

TEST_F(RoutineTest, GameSecondsWaitForScaledTimeRealSecondsDoNot) {
  app.time().timeScale = 0;
  int game = 0, real = 0;
  owner->StartRoutine(Mark(engine::Routine::Wait::GameTime, 3, &game));
  owner->StartRoutine(Mark(engine::Routine::Wait::RealTime, 3, &real));
  Frames(179);
  EXPECT_EQ(real, 0);
  Frames(1);
  EXPECT_EQ(real, 1);
  Frames(600);
  EXPECT_EQ(game, 0);  // frozen while time stands still
  app.time().timeScale = 1;
  // The 780 frames at scale 0 added nothing to the game wait, so the full 180 are still due: 179
  // and then 1.
  Frames(179);
  EXPECT_EQ(game, 0);
  Frames(1);
  EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndNeverResumesInTheSameFrame) {
  int ticks = 0;
  owner->StartRoutine("tick", Ticker(&ticks));
  EXPECT_EQ(ticks, 1);
  Frames(1);
  EXPECT_EQ(ticks, 2);
  Frames(3);
  EXPECT_EQ(ticks, 5);
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatNameOnly) {
  int a = 0, b = 0, c = 0;
  owner->StartRoutine("spawn", Ticker(&a));
  owner->StartRoutine("spawn", Ticker(&b));
  owner->StartRoutine("other", Ticker(&c));
  EXPECT_TRUE(owner->IsRoutineRunning("spawn"));
  owner->StopRoutine("spawn");
  EXPECT_FALSE(owner->IsRoutineRunning("spawn"));
  Frames(5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 6);
  owner->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(c, 6);
}

TEST_F(RoutineTest, DeactivatingTheOwnerEndsItsRoutines) {
  int hits = 0, ticks = 0;
  owner->StartRoutine(Mark(engine::Routine::Wait::GameTime, 2, &hits));
  owner->StartRoutine(Ticker(&ticks));
  Frames(60);
  owner->gameObject().SetActive(false);
  owner->gameObject().SetActive(true);
  // 60 and 120 frames together outlast the 2 second wait, so 0 hits means cancelled, not pending.
  // Ticks stay at 1 + 60 = 61: switching the object on again revives nothing.
  Frames(120);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(ticks, 61);
  // A routine cannot start on an inactive object.
  owner->gameObject().SetActive(false);
  EXPECT_EQ(owner->StartRoutine(Ticker(&ticks)), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerOneSecondIntoATwoSecondWaitCancelsIt) {
  int hits = 0;
  owner->StartRoutine(Mark(engine::Routine::Wait::GameTime, 2, &hits));
  Frames(60);
  app.Destroy(&owner->gameObject());
  Frames(120);
  EXPECT_EQ(hits, 0);
}

engine::Routine StopsItself(Owner* self, int* after) {
  co_await engine::NextFrame{};
  self->StopRoutine("self");
  ++*after;  // runs on to its next suspension; the frame is freed then
  co_await engine::NextFrame{};
  ++*after;
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  int after = 0;
  owner->StartRoutine("self", StopsItself(owner, &after));
  Frames(4);
  EXPECT_EQ(after, 1);
}

engine::Routine Child(std::vector<int>* order) {
  order->push_back(1);
  co_await engine::WaitSeconds{0.5f};
  order->push_back(2);
}

engine::Routine Parent(std::vector<int>* order) {
  co_await Child(order);
  order->push_back(3);
  bool flag = false;
  // The condition already holds here, as order has 3 entries, yet 4 is added only a frame later.
  // Capturing flag by reference works because it lives in the coroutine's frame, which outlasts
  // the wait.
  co_await engine::WaitUntil{[&flag, order] { return flag = order->size() >= 3; }};
  order->push_back(4);
}

TEST_F(RoutineTest, NestedRoutinesAndConditions) {
  std::vector<int> order;
  owner->StartRoutine(Parent(&order));
  EXPECT_EQ(order, (std::vector<int>{1}));
  Frames(30);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

engine::Routine Throws() {
  co_await engine::NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AFailingRoutineEndsWithoutHurtingOthers) {
  int ticks = 0;
  owner->StartRoutine(Throws());
  owner->StartRoutine(Ticker(&ticks));
  Frames(3);
  EXPECT_EQ(ticks, 4);
}

}  // namespace
