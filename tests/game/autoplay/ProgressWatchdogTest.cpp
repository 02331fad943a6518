#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/autoplay/ProgressWatchdog.h"

namespace inkblade {
namespace {

constexpr double kStep = 1.0 / 60;

// Feeds the watchdog one frame at a time; the hero's place and the fight's figures come from a
// function of the time, and the first time it reports a stall is kept.
struct Feed {
  ProgressWatchdog dog;
  double firstStall = -1;
  int stalls = 0;

  void Run(double seconds, const std::function<FightProgress(double)>& at) {
    for (int i = 0; i <= static_cast<int>(std::lround(seconds / kStep)); ++i) {
      const double t = i * kStep;
      if (dog.Stalled(t, at(t))) {
        if (stalls++ == 0) firstStall = t;
      }
    }
  }
};

FightProgress Standing() {
  FightProgress p;
  p.hero = {4, 0};
  p.stage = 1;
  p.enemiesAlive = 2;
  p.heroHp = 100;
  p.enemyHp = 60;
  return p;
}

TEST(ProgressWatchdog, ReportsAFightStandingStillAfterItsPatienceAndAgainAfterEachWait) {
  Feed feed;
  feed.Run(65, [](double) { return Standing(); });
  EXPECT_NEAR(feed.firstStall, ProgressWatchdog::kPatience, 2 * kStep);
  EXPECT_EQ(feed.stalls, 3) << "at 20, 40 and 60 s";
}

// Ways of going nowhere: none of them is progress, however busy they look.
struct Idle {
  std::string name;
  std::function<FightProgress(double)> at;
};

class GoingNowhere : public testing::TestWithParam<Idle> {};

// The first pass over the pacer's stretch is new ground; going over it again is not.
TEST_P(GoingNowhere, IsReportedOnTime) {
  Feed feed;
  feed.Run(25, GetParam().at);
  EXPECT_GE(feed.firstStall, ProgressWatchdog::kPatience - 2 * kStep);
  EXPECT_LT(feed.firstStall, ProgressWatchdog::kPatience + 1.5);
}

INSTANTIATE_TEST_SUITE_P(Ways, GoingNowhere,
                         testing::Values(Idle{"JumpingOnTheSpot",
                                              [](double t) {
                                                FightProgress p = Standing();
                                                p.hero.y = 3 * static_cast<float>(std::fabs(std::sin(4 * t)));
                                                return p;
                                              }},
                                         // Back and forth over four metres, twice a span's width of new ground.
                                         Idle{"PacingToAndFro",
                                              [](double t) {
                                                FightProgress p = Standing();
                                                p.hero.x = 4 + 4 * static_cast<float>(std::fabs(std::sin(0.5 * t)));
                                                return p;
                                              }},
                                         Idle{"HpJitterBelowAPoint",
                                              [](double t) {
                                                FightProgress p = Standing();
                                                p.heroHp += 0.3f * static_cast<float>(std::sin(t));
                                                p.enemyHp -= 0.3f * static_cast<float>(std::sin(t));
                                                return p;
                                              }}),
                         [](const auto& info) { return info.param.name; });

// Each figure, changed once at 10 s, gives the fight another full wait from there.
struct Change {
  std::string name;
  std::function<void(FightProgress&)> apply;
};

class MovingOn : public testing::TestWithParam<Change> {};

TEST_P(MovingOn, StartsTheWaitAgain) {
  Feed feed;
  feed.Run(35, [](double t) {
    FightProgress p = Standing();
    if (t >= 10) GetParam().apply(p);
    return p;
  });
  EXPECT_NEAR(feed.firstStall, 10 + ProgressWatchdog::kPatience, 2 * kStep);
}

INSTANTIATE_TEST_SUITE_P(Figures, MovingOn,
                         testing::Values(Change{"Stage", [](FightProgress& p) { p.stage = 2; }},
                                         Change{"EnemyArrives", [](FightProgress& p) { p.enemiesAlive = 3; }},
                                         Change{"EnemyKilled", [](FightProgress& p) { p.enemiesKilled = 1; }},
                                         Change{"Coins", [](FightProgress& p) { p.coins = 5; }},
                                         Change{"HeroHit", [](FightProgress& p) { p.heroHp -= 8; }},
                                         Change{"EnemyHit", [](FightProgress& p) { p.enemyHp -= 8; }},
                                         Change{"NewGround", [](FightProgress& p) { p.hero.x += 2.5f; }}),
                         [](const auto& info) { return info.param.name; });

TEST(ProgressWatchdog, WalkingOnSlowlyNeverStalls) {
  Feed feed;
  feed.Run(120, [](double t) {
    FightProgress p = Standing();
    p.hero.x = 4 + 0.15f * static_cast<float>(t);  // two metres of new ground every 13 s
    return p;
  });
  EXPECT_EQ(feed.stalls, 0);
}

}  // namespace
}  // namespace inkblade
