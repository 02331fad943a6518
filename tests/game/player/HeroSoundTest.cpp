/*
 * Checks which sounds the hero's moves start and stop, using a fake mixer that records the calls
 * it gets. The sound rig is built before the hero is spawned, so that the very first landing is
 * heard as well. The last test leaves the managers out and expects the same moves to work without
 * a single call to the mixer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "HeroFixture.h"
#include "support/SoundRig.h"

namespace inkblade::player_test {
namespace {

using HeroSound = HeroWorld;

bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(HeroSound, FootstepsLoopWhileRunningAndStopWithTheRun) {
  test::SoundRig rig(app);
  GroundedHero();
  EXPECT_TRUE(Has(rig.Started(), "landing")) << "the spawn drop lands";
  // Drops the sounds of the spawn, so that the count of starts below covers the run alone.
  rig.mixer->ClearCalls();
  Post<EventID::PlayerMoveRight>();
  Run(2);  // more than three lengths of the footstep loop
  ASSERT_NE(rig.Voice("run"), nullptr);
  EXPECT_TRUE(rig.Voice("run")->loop);
  EXPECT_EQ(rig.Calls("start").size(), 1u) << "one loop, started once";
  Post<EventID::PlayerStopMove>();
  // The stop takes effect in the hero's next frame, not inside the post.
  Frames(1);
  EXPECT_EQ(rig.Voice("run"), nullptr);

  // Running again, then a jump: the footsteps stop as the feet leave the ground.
  Post<EventID::PlayerMoveRight>();
  Run(0.2f);
  ASSERT_NE(rig.Voice("run"), nullptr);
  Post<EventID::PlayerJump>();
  Frames(1);
  EXPECT_EQ(rig.Voice("run"), nullptr);
  EXPECT_TRUE(Has(rig.Started(), "jump"));
  // From here on a recorded landing can only come from this jump.
  rig.mixer->ClearCalls();
  ASSERT_GE(RunUntil([&] { return hero->onGround; }, 3), 0);
  Frames(1);
  EXPECT_TRUE(Has(rig.Started(), "landing"));
}

TEST_F(HeroSound, AttacksPlayTheirComboStepAndADashSlides) {
  test::SoundRig rig(app);
  GroundedHero();
  Post<EventID::PlayerAttack>();
  Frames(1);
  EXPECT_TRUE(Has(rig.Started(), "punch1"));
  // Leaves time for the punch to finish before the dash.
  Run(1);
  Post<EventID::PlayerDash>();
  Frames(1);
  EXPECT_TRUE(Has(rig.Started(), "slide"));
}

// The same moves with no managers anywhere: the hero plays them all and nothing sounds.
TEST_F(HeroSound, WithoutManagersTheHeroWorksInSilence) {
  auto fake = std::make_unique<engine::FakeAudioBackend>();
  // Kept because ownership moves into the audio subsystem on the next line. It stays valid as long
  // as the app holds that subsystem.
  engine::FakeAudioBackend* mixer = fake.get();
  app.AddSubsystem<engine::Audio>(std::move(fake));
  // Also makes sure that no manager from an earlier test is still registered, which would make the
  // silence below meaningless.
  ASSERT_FALSE(SoundManager::instance);
  GroundedHero();
  float x0 = pos().x;
  Post<EventID::PlayerMoveRight>();
  Run(0.5f);
  Post<EventID::PlayerJump>();
  Run(0.3f);
  Post<EventID::PlayerAttack>();
  Run(1);
  Post<EventID::PlayerDash>();
  Run(0.5f);
  EXPECT_GT(pos().x, x0 + 2) << "the hero ran";
  // Not even a stop may reach the mixer, so the check is on all calls and not just on starts.
  EXPECT_TRUE(mixer->calls().empty());
  EXPECT_EQ(mixer->activeCount(), 0);
}

}  // namespace
}  // namespace inkblade::player_test
