// A game controller reaches the game as the keys it stands for.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

class Gamepad : public ::testing::Test {
 protected:
  App app;
  Input& input = app.AddSubsystem<Input>();
  void Frame() { app.RunFrame(1.0f / 60); }
};

TEST_F(Gamepad, ButtonsPressTheKeysOfTheirActions) {
  const struct {
    PadButton pad;
    std::vector<Key> keys;
  } cases[] = {
      {PadButton::South, {Key::Space, Key::Enter}}, {PadButton::West, {Key::F}},       {PadButton::North, {Key::C}},
      {PadButton::RightShoulder, {Key::C}},         {PadButton::Start, {Key::Escape}}, {PadButton::East, {Key::Escape}},
      {PadButton::DpadLeft, {Key::Left, Key::A}},   {PadButton::DpadUp, {Key::Up}}};
  // Each button is let go before the next case, because keys recur: C comes from North and from
  // RightShoulder, and a key still held would show no new down edge.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pad));
    input.InjectPad(c.pad, true);
    Frame();
    for (Key k : c.keys) {
      EXPECT_TRUE(input.GetKeyDown(k));
      EXPECT_TRUE(input.GetKey(k));
    }
    input.InjectPad(c.pad, false);
    Frame();
    for (Key k : c.keys) {
      EXPECT_TRUE(input.GetKeyUp(k));
      EXPECT_FALSE(input.GetKey(k));
    }
  }
}

TEST_F(Gamepad, TheDpadRunsLikeTheKeyboard) {
  input.InjectPad(PadButton::DpadRight, true);
  Frame();
  EXPECT_EQ(input.GetAxis("Horizontal"), 1);
  input.InjectPad(PadButton::DpadRight, false);
  Frame();
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);
  EXPECT_TRUE(input.GetKeyUp(Key::D)) << "letting go stops the run, as D does";
}

TEST_F(Gamepad, TheStickPressesPastHalfWayAndLetsGoNearTheMiddle) {
  const struct {
    float x;
    float axis;
  } steps[] = {{0.4f, 0}, {0.6f, 1}, {0.4f, 1}, {0.3f, 0}, {-0.7f, -1}, {-0.36f, -1}, {0, 0}};
  // The steps build on each other, so their order matters: 0.4 reads 0 from rest but 1 after 0.6,
  // because a pressed stick holds until it falls back further. It still holds at 0.36 to the left
  // and has let go at 0.3 to the right.
  for (const auto& s : steps) {
    input.InjectStick({s.x, 0});
    Frame();
    EXPECT_EQ(input.GetAxis("Horizontal"), s.axis) << "stick at " << s.x;
  }
  // The last step left the stick in the middle, so this push is a fresh press of Up.
  input.InjectStick({0, 0.8f});
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::Up));
}

}  // namespace
}  // namespace engine
