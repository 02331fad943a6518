/*
 * Constructs a bare App and checks that no frame is counted yet.
 */
#include <gtest/gtest.h>
#include "engine/core/App.h"
TEST(Smoke, Builds) { engine::App app; EXPECT_EQ(app.time().frameCount, 0); }
