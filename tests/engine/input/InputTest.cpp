/*
 * Checks how injected key and pointer events turn into the state that a frame sees. Events queue
 * up until the next RunFrame, which applies them in order, sets the key edges and axes, and passes
 * pointer events to the sinks in the order they were added. The tests therefore inject, run a
 * frame and then query; ReleaseAll is the exception, as its effects show without a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/App.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  App app;
  Input& input = app.AddSubsystem<Input>();
  void Frame() { app.RunFrame(1.0f / 60.0f); }
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndHeldSpansFrames) {
  input.InjectKey(Key::Space, true);
  EXPECT_FALSE(input.GetKey(Key::Space)) << "injected input waits for the next frame";
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  EXPECT_TRUE(input.GetKey(Key::Space));
  EXPECT_FALSE(input.GetKeyUp(Key::Space));
  Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::Space));
  EXPECT_TRUE(input.GetKey(Key::Space));
  input.InjectKey(Key::Space, true);  // a repeated press while held is no new edge
  Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::Space));
  input.InjectKey(Key::Space, false);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::Space));
  EXPECT_FALSE(input.GetKey(Key::Space));
  Frame();
  EXPECT_FALSE(input.GetKeyUp(Key::Space));
  EXPECT_FALSE(input.GetKeyDown(Key::Space));
  EXPECT_FALSE(input.GetKey(Key::F)) << "other keys are untouched";
}

TEST_F(InputTest, TapShorterThanAFrameReportsBothEdges) {
  // Both events fall into one frame. The edges are kept apart from the held state, so down and up
  // both read true while the key ends as not held.
  input.InjectKey(Key::F, true);
  input.InjectKey(Key::F, false);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::F));
  EXPECT_TRUE(input.GetKeyUp(Key::F));
  EXPECT_FALSE(input.GetKey(Key::F));
}

TEST_F(InputTest, ComponentsSeeTheEdgeInTheirUpdate) {
  struct Probe : Component {
    std::vector<bool> downs;
    void OnUpdate() override { downs.push_back(app().GetSubsystem<Input>()->GetKeyDown(Key::C)); }
  };
  auto* probe = app.CreateObject("probe")->AddComponent<Probe>();
  Frame();
  input.InjectKey(Key::C, true);
  Frame();
  Frame();
  // One entry per update. The press shows in the very frame that applies it, so input is handled
  // before components update; the other way round would give false, false, true.
  EXPECT_EQ(probe->downs, (std::vector<bool>{false, true, false}));
}

struct AxisCase {
  std::vector<Key> held;
  float horizontal, vertical;
};

TEST_F(InputTest, AxesFromArrowsAndLetters) {
  const AxisCase cases[] = {
      {{}, 0, 0},
      {{Key::Left}, -1, 0},
      {{Key::A}, -1, 0},
      {{Key::D}, 1, 0},
      {{Key::Right, Key::D}, 1, 0},  // two keys for one direction do not add up
      {{Key::Left, Key::Right}, 0, 0},
      {{Key::A, Key::Right}, 0, 0},
      {{Key::W}, 0, 1},
      {{Key::Up, Key::S}, 0, 0},
      {{Key::Down, Key::S, Key::D}, 1, -1},
  };
  for (const AxisCase& c : cases) {
    for (Key k : c.held) input.InjectKey(k, true);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal) << "case with " << c.held.size() << " keys";
    EXPECT_EQ(input.GetAxis("Vertical"), c.vertical) << "case with " << c.held.size() << " keys";
    // Released again so that the next case starts with no key held; otherwise Left from one case
    // would cancel D in a later one.
    for (Key k : c.held) input.InjectKey(k, false);
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
  }
  // A name other than the two axes above reads 0 instead of failing.
  EXPECT_EQ(input.GetAxis("Jump"), 0);
}

struct RecordingSink : PointerSink {
  std::vector<PointerEvent> seen;
  // Returning true keeps the event from the sinks added later. The default lets everything pass,
  // and OnPointer records the event before asking.
  std::function<bool(const PointerEvent&)> take = [](const PointerEvent&) { return false; };
  bool OnPointer(const PointerEvent& e) override {
    seen.push_back(e);
    return take(e);
  }
};

TEST_F(InputTest, MouseAndFingerAreIndependentPointers) {
  RecordingSink fingers, all;
  fingers.take = [](const PointerEvent& e) { return e.pointerId == 7; };
  input.AddPointerSink(&fingers);
  input.AddPointerSink(&all);
  using P = PointerEvent::Phase;
  input.InjectPointer({-1, P::Down, {100, 50}});
  input.InjectPointer({7, P::Down, {900, 60}});
  Frame();
  ASSERT_EQ(input.pointers().size(), 2u);
  input.InjectPointer({7, P::Move, {910, 70}});
  input.InjectPointer({-1, P::Up, {100, 50}});
  Frame();
  // The mouse's Up drops its entry from the list, so the finger is now the only one, at index 0.
  ASSERT_EQ(input.pointers().size(), 1u);
  EXPECT_EQ(input.pointers()[0].id, 7);
  EXPECT_EQ(input.pointers()[0].position, (Vector2{910, 70}));

  // The first sink sees everything and keeps the finger; the second only gets the mouse.
  ASSERT_EQ(fingers.seen.size(), 4u);
  // Of the two Downs, the Move and the Up, the finger's two were taken, which leaves the mouse's
  // Down and Up.
  ASSERT_EQ(all.seen.size(), 2u);
  EXPECT_EQ(all.seen[0].pointerId, -1);
  EXPECT_EQ(all.seen[0].phase, P::Down);
  EXPECT_EQ(all.seen[1].phase, P::Up);
  EXPECT_EQ(fingers.seen[2].phase, P::Move);
  EXPECT_EQ(fingers.seen[2].position, (Vector2{910, 70}));

  input.RemovePointerSink(&fingers);
  // With the first sink gone nobody takes the finger any more, so its Up reaches the second sink.
  input.InjectPointer({7, P::Up, {910, 70}});
  Frame();
  EXPECT_EQ(all.seen.back().pointerId, 7);
  EXPECT_TRUE(input.pointers().empty());
}

TEST_F(InputTest, SinkMayRemoveItselfWhileHandlingAnEvent) {
  RecordingSink self, next;
  self.take = [&](const PointerEvent&) {
    input.RemovePointerSink(&self);
    return false;
  };
  input.AddPointerSink(&self);
  input.AddPointerSink(&next);
  input.InjectPointer({3, PointerEvent::Phase::Down, {1, 1}});
  input.InjectPointer({3, PointerEvent::Phase::Up, {1, 1}});
  Frame();
  // Removal takes effect between two events of the same frame: self sees the Down but not the Up.
  // The sink behind it must not be skipped when the list shrinks during delivery, hence 2 events
  // there.
  EXPECT_EQ(self.seen.size(), 1u);
  EXPECT_EQ(next.seen.size(), 2u);
}

TEST_F(InputTest, ReleaseAllEndsHeldKeysAndCancelsPointers) {
  RecordingSink sink;
  input.AddPointerSink(&sink);
  input.InjectKey(Key::D, true);
  input.InjectPointer({4, PointerEvent::Phase::Down, {5, 5}});
  Frame();
  // No frame is run after this call: the up edge, the zero axis and the Cancel event must all be
  // there as soon as it returns.
  input.ReleaseAll();
  EXPECT_FALSE(input.GetKey(Key::D));
  EXPECT_TRUE(input.GetKeyUp(Key::D));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);
  ASSERT_EQ(sink.seen.size(), 2u);
  EXPECT_EQ(sink.seen[1].phase, PointerEvent::Phase::Cancel);
  EXPECT_TRUE(input.pointers().empty());
}

}  // namespace
}  // namespace engine
