// The autoplayer in the real "GameScene", headless: what it does after a loss, and what its
// watchdog does when a fight stops moving on.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/CoinManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/KeySave.h"
#include "game/core/KeyTag.h"
#include "game/data/GameData.h"
#include "game/level/GamePlayManager.h"
#include "game/player/Player.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "support/FrameDriver.h"

namespace inkblade {
namespace {

using test::kFrame;

struct Poster : engine::Component {};

// The game as `inkblade --headless --bot` builds it, with the wallet holding `coins`.
class BotGame {
 public:
  engine::App app;
  Autoplayer* bot = nullptr;

  explicit BotGame(int coins) {
    integration_test::StartHeadlessEngine(app, 11);
    bot = &app.AddSubsystem<Autoplayer>();
    GameManager::WriteFirstOpenDefaults(app.prefs());
    GamePlayManager::ChooseLevel(app.prefs(), 1);
    app.prefs().SetInt(KeySave::Coin, coins);  // the fight reads the wallet from the store
    integration_test::OpenGameScene(app);
  }

  template <class Done>
  bool RunUntil(Done done, double maxSeconds) {
    const double end = app.time().time + maxSeconds;
    while (!done()) {
      if (app.time().time >= end) return false;
      app.RunFrame(kFrame);
    }
    return true;
  }
  Player* Hero() { return app.FindObjectOfType<Player>(); }
  // A blow from the bus, as an enemy's attack delivers it.
  void HitHero(float damage) {
    auto* p = app.CreateObject("Poster")->AddComponent<Poster>();
    EventDispatcherExtension::PostEvent<EventID::DameToPlayer>(*p, damage);
  }
};

// The hero level and wallet the lose panel leaves when every upgrade the coins pay for is bought.
std::pair<int, int> AfterUpgrades(const DataPlayer& table, int coins) {
  int level = 1;
  while (level < table.Count() && coins >= table.RowForLevel(level + 1).CoinUpgrade) {
    coins -= static_cast<int>(table.RowForLevel(level + 1).CoinUpgrade);
    ++level;
  }
  return {level, coins};
}

class AfterALoss : public testing::TestWithParam<int> {};

// With no advert layer the video upgrade does nothing: a bot waiting on it never fights again.
// After the lose panel's upgrades it goes home, where what is left may buy the cheapest skin,
// and the map gives it the same level again.
TEST_P(AfterALoss, TheBotBuysWhatTheCoinsPayForAndPlaysTheLevelAgain) {
  BotGame game(GetParam());
  ASSERT_TRUE(game.RunUntil([&] { return game.Hero() && game.Hero()->isCanControl; }, 5));
  // A handle, not an address: the next scene's manager may be allocated where this one was.
  const engine::Ref<GamePlayManager> first = GamePlayManager::instance;
  ASSERT_TRUE(first);
  const auto [level, coins] = AfterUpgrades(GameData::Find(game.app)->dataPlayer, GetParam());
  game.HitHero(game.Hero()->totalHp);

  ASSERT_TRUE(game.RunUntil(
      [&] { return !first && GamePlayManager::instance && GamePlayManager::instance->levelInPlay() != 0; }, 60))
      << "no fight again within a minute of the loss";
  EXPECT_EQ(GamePlayManager::instance->levelInPlay(), 1) << "the same level again";
  EXPECT_EQ(game.app.prefs().GetInt(KeySave::PlayerLevel, 1), level);
  constexpr int kCheapestSkin = 300;
  EXPECT_EQ(CoinManager::Coin(), coins >= kCheapestSkin ? coins - kCheapestSkin : coins);
}

INSTANTIATE_TEST_SUITE_P(Wallets, AfterALoss, testing::Values(0, 30, 100, 2000),
                         [](const auto& info) { return "coins" + std::to_string(info.param); });

// Home on the win panel would not move the level on: with coins for the next hero level the bot
// presses Next, then goes to the menu from the next fight's pause panel, buys the level there and
// comes back through the map to the level the win opened.
TEST(AutoplayerAfterAWin, TheBotSpendsTheCoinsInTheMenuAndFightsTheNextLevel) {
  BotGame game(2000);
  bool sawMenu = false, lostFirst = false;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        const engine::GameObject* lose = game.app.Find("panelLose");
        lostFirst = lostFirst || (!sawMenu && lose && lose->activeInHierarchy());
        sawMenu = sawMenu || game.app.activeScene().name() == kMainMenuScene;
        return sawMenu && GamePlayManager::instance && GamePlayManager::instance->levelInPlay() != 0;
      },
      240))
      << "level 1 won and a fight after a menu visit within four minutes";
  EXPECT_FALSE(lostFirst) << "the menu visit came from the win, not from a loss";
  EXPECT_EQ(GamePlayManager::instance->levelInPlay(), 2);
  EXPECT_GT(game.app.prefs().GetInt(KeySave::PlayerLevel, 1), 1) << "the coins bought hero levels";
  EXPECT_LT(CoinManager::Coin(), 2000);
}

TEST(AutoplayerWatchdog, ChangesPlanEachTimeTheFightStopsMovingOn) {
  BotGame game(0);
  engine::LogCapture log;
  ASSERT_TRUE(game.RunUntil([&] { return game.Hero() && game.Hero()->isCanControl; }, 5));
  // A cage of rock around the hero's start, short of the first stage: nothing to reach, nothing
  // comes in, nothing changes.
  const float x = game.Hero()->transform().position().x;
  for (float side : {-4.0f, 4.0f}) {
    engine::GameObject* rock = game.app.CreateObject("Cage");
    rock->tag = KeyTag::Wall;
    rock->transform().SetPosition({x + side, 10, 0});
    rock->AddComponent<engine::BoxCollider2D>()->size = {3, 40};  // as thick as a cliff: no running through
  }
  auto lines = [&] {
    std::vector<std::string> out;
    for (const engine::LogRecord& r : log.records())
      if (r.level == engine::LogLevel::Debug && r.message.find("no progress") != std::string::npos)
        out.push_back(r.message);
    return out;
  };

  game.RunUntil([] { return false; }, ProgressWatchdog::kPatience - 1);
  EXPECT_EQ(game.bot->interventions(), 0) << "patience first";
  ASSERT_TRUE(game.RunUntil([&] { return game.bot->interventions() >= 3; }, 3 * ProgressWatchdog::kPatience + 10));
  const std::vector<std::string> told = lines();
  ASSERT_EQ(told.size(), 3u);
  const char* plans[] = {"another target", "a detour", "the other side"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NE(told[i].find("in level 1"), std::string::npos) << told[i];
    EXPECT_NE(told[i].find(std::string("trying ") + plans[i]), std::string::npos) << told[i];
  }
  EXPECT_FALSE(game.Hero()->isDie);
}

}  // namespace
}  // namespace inkblade
