// The window's size and fullscreen state, kept between runs.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/WindowMemory.h"
#include "support/ScratchDir.h"

namespace {

// The first read comes before any write: a file that does not exist gives no value and is not an
// error.
TEST(WindowMemory, WhatIsWrittenIsReadBack) {
  const inkblade::test::ScratchDir dir("window");
  const std::string file = (dir / "window.json").string();
  EXPECT_FALSE(app::ReadWindowState(file).has_value()) << "nothing kept yet";
  ASSERT_TRUE(app::WriteWindowState(file, {1600, 900, true}));
  const auto back = app::ReadWindowState(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 1600);
  EXPECT_EQ(back->height, 900);
  EXPECT_TRUE(back->fullscreen);
}

// Text that is empty, not JSON, not an object, of the wrong type, out of range or lacking the
// width must all give no value, never a half-filled state.
TEST(WindowMemory, ADamagedFileOpensTheDefaultWindow) {
  const inkblade::test::ScratchDir dir("window");
  const std::string file = (dir / "window.json").string();
  for (const char* text :
       {"", "not json", "[1, 2]", R"({"width": 0, "height": 600})", R"({"width": "wide", "height": 600})",
        R"({"width": 99999, "height": 600})", R"({"height": 600})"}) {
    // The temporary stream closes here, so the text is on disk before the read below.
    std::ofstream(file, std::ios::trunc) << text;
    EXPECT_FALSE(app::ReadWindowState(file).has_value()) << text;
  }
}

}  // namespace
