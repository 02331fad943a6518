/*
 * Drives the game scene through wins, losses and reloads and checks what the recorder keeps of
 * them. Opening the scene starts an attempt at the level stored in the preferences, the first
 * outcome event closes it, and a reload without an outcome marks it as left. The tests read the
 * recorder's lists directly and the timings through its JSON summary, which also includes the
 * attempt still running.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "game/autoplay/RunRecorder.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeySave.h"
#include "game/level/GamePlayManager.h"
#include "game/scenes/GameScenes.h"
#include "support/FrameDriver.h"

namespace inkblade {
namespace {

struct Poster : engine::Component {};

struct RunRecorderTest : testing::Test {
  engine::App app;
  // Added while the fixture is built, before SetUp loads the scene, so the first opening is
  // recorded too.
  RunRecorder& recorder = app.AddSubsystem<RunRecorder>();
  void SetUp() override {
    for (int n = 1; n <= 3; ++n)
      app.resources().Register("level/Level" + std::to_string(n), [](engine::GameObject&) {});
    app.RegisterScene(kGameScene,
                      [](engine::App& a) { a.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>(); });
    app.prefs().SetInt(KeySave::CurrentLevel, 2);
    app.LoadSceneNow(kGameScene);
  }
  void Frames(int n) { test::FrameDriver{app, test::kFrame}.Frames(n); }
  template <EventID id>
  void Post() {
    // A post needs a component as its sender, so a bare one is made for the purpose.
    auto* p = app.CreateObject("poster")->AddComponent<Poster>();
    EventDispatcherExtension::PostEvent<id>(*p);
  }
};

TEST_F(RunRecorderTest, RecordsEachOpeningOfTheFightAndItsOutcome) {
  Frames(2);
  Post<EventID::Win>();
  // Changed after the win and before the reload: the win stays with level 2 and the next opening
  // counts for level 3. The later reload leaves the level alone, which gives 3 a second time.
  app.prefs().SetInt(KeySave::CurrentLevel, 3);
  app.ReloadActiveScene();
  Frames(2);
  Post<EventID::Lose>();
  app.ReloadActiveScene();
  Frames(2);
  EXPECT_EQ(recorder.levelsStarted, (std::vector<int>{2, 3, 3}));
  EXPECT_EQ(recorder.levelsWon, (std::vector<int>{2}));
  EXPECT_EQ(recorder.levelsLost, (std::vector<int>{3}));
}

TEST_F(RunRecorderTest, SummaryHoldsTheFiguresAndEveryStoredKey) {
  Frames(3);
  app.prefs().SetInt(KeySave::PlayerLevel, 4);
  app.prefs().SetString(KeySave::SkinsOwn, "AQAAAAA=");
  auto j = nlohmann::json::parse(recorder.SummaryJson(app));
  EXPECT_EQ(j["levels_started"], nlohmann::json::array({2}));
  EXPECT_EQ(j["hero_level"], 4);
  EXPECT_EQ(j["frames"], 3);
  EXPECT_EQ(j["prefs"]["CurrentLevel"], 2);
  EXPECT_EQ(j["prefs"]["SkinsOwn"], "AQAAAAA=");
  // Comparing sizes also covers keys that the game stored by itself during the run.
  EXPECT_EQ(j["prefs"].size(), app.prefs().values().size());
}

TEST_F(RunRecorderTest, TimesEachAttemptIncludingOneLeftAndOneCutShortByTheEnd) {
  Frames(60);  // level 2 in play for a second
  Post<EventID::Win>();
  Frames(30);
  app.prefs().SetInt(KeySave::PlayerLevel, 5);  // bought between the fights
  app.prefs().SetInt(KeySave::Coin, 40);
  app.ReloadActiveScene();  // the next fight opens...
  Frames(120);
  app.ReloadActiveScene();  // ...and is left after two seconds with no outcome
  Frames(90);
  Post<EventID::Lose>();
  Post<EventID::Win>();  // one outcome per attempt: a late second one changes nothing
  app.ReloadActiveScene();
  Frames(180);  // the run ends three seconds into this one
  const auto j = nlohmann::json::parse(recorder.SummaryJson(app));
  const auto& times = j["level_times"];
  // The first opening and three reloads make four attempts.
  ASSERT_EQ(times.size(), 4u) << times.dump();
  const char* results[] = {"won", "left", "lost", "none"};
  // Frames from opening to outcome, reload or end of run, at 60 a second: 60, 120, 90 and 180.
  const double lengths[] = {1, 2, 1.5, 3};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(times[i]["result"], results[i]) << i;
    EXPECT_NEAR(times[i]["seconds"].get<double>(), lengths[i], 0.05) << i;
    EXPECT_EQ(times[i]["level"], 2) << i;
  }
  // The first attempt's clock stopped at its win after 1 s, but the next one opened only after 30
  // more frames, so the starts lie 1.5 s apart.
  EXPECT_NEAR(times[1]["start"].get<double>() - times[0]["start"].get<double>(), 1.5, 0.05);
  // Level and coins are taken when an attempt opens, so the purchase made after the first win
  // shows up only from the second attempt on.
  EXPECT_EQ(times[0]["hero_level"], 1) << "what the hero brought into each attempt";
  EXPECT_EQ(times[1]["hero_level"], 5);
  EXPECT_EQ(times[1]["coins"], 40);
  EXPECT_NEAR(j["game_seconds"].get<double>(), times[3]["start"].get<double>() + 3, 0.05);
  EXPECT_EQ(recorder.levelsWon, (std::vector<int>{2}));
  EXPECT_EQ(recorder.levelsLost, (std::vector<int>{2}));
}

}  // namespace
}  // namespace inkblade
