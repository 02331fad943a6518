// The autoplayer between fights: in the real menu it spends its coins and picks its level on
// the map, through the buttons a player taps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "engine/core/App.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/CoinManager.h"
#include "game/core/GameManager.h"
#include "game/core/KeySave.h"
#include "game/core/PlayerPrefsX.h"
#include "game/data/GameData.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "support/FrameDriver.h"

namespace inkblade {
namespace {

using test::kFrame;

// The hero level and wallet after buying every upgrade the coins pay for, cheapest first.
std::pair<int, int> AfterUpgrades(const DataPlayer& table, int level, int coins) {
  // The row count is tested first, so the row after the last is never asked for. If the next two
  // levels cost 100 and 350, then 400 coins give one level and leave 300.
  while (level < table.Count() && coins >= table.RowForLevel(level + 1).CoinUpgrade) {
    coins -= static_cast<int>(table.RowForLevel(level + 1).CoinUpgrade);
    ++level;
  }
  return {level, coins};
}

// One wallet to enter the menu with and the skins expected after it. The last skin in the list is
// also the one expected to be worn.
struct Visit {
  const char* what;
  bool maxLevel;  // start at the table's last row: nothing to upgrade
  int coins;
  std::vector<int> skins;  // owned afterwards
  int skinPrice;           // what the skin took
};

class AutoplayerMenu : public testing::TestWithParam<Visit> {};

TEST_P(AutoplayerMenu, SpendsTheCoinsThenPlaysTheHighestLevelFromTheMap) {
  const Visit& v = GetParam();
  engine::App app;
  integration_test::StartHeadlessEngine(app, 3);
  app.AddSubsystem<Autoplayer>();
  RegisterScenes(app);
  ASSERT_FALSE(LoadGameData(app).has_value());
  const DataPlayer& table = GameData::Find(app)->dataPlayer;
  // The defaults go in first so that the values of this case, written after them, are the ones
  // that stand when the menu loads.
  GameManager::WriteFirstOpenDefaults(app.prefs());
  app.prefs().SetInt(KeySave::CurrentLevelUnlocked, 3);
  // Differs from the highest unlocked level, so ending on 3 shows that the bot chose it.
  app.prefs().SetInt(KeySave::CurrentLevel, 1);
  const int startLevel = v.maxLevel ? table.Count() : 1;
  app.prefs().SetInt(KeySave::PlayerLevel, startLevel);
  app.prefs().SetInt(KeySave::Coin, v.coins);
  app.LoadSceneNow(kMainMenuScene);

  const bool fought =
      test::FrameDriver{app, kFrame}.RunRealUntil([&] { return app.activeScene().name() == kGameScene; }, 40);
  ASSERT_TRUE(fought) << "the bot never left the menu";
  // Expected values come from the loaded table, so the test follows changes in upgrade prices. At
  // the top level nothing is upgraded: 350 coins less a skin at 300 leave 50, and 120 coins stay
  // 120.
  const auto [level, left] = AfterUpgrades(table, startLevel, v.coins);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel, 1), level) << "every upgrade the coins paid for";
  EXPECT_EQ(app.prefs().GetInt(KeySave::Coin), left - v.skinPrice);
  EXPECT_EQ(PlayerPrefsX::GetIntArray(KeySave::SkinsOwn), v.skins);
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentSkin), v.skins.back()) << "a bought skin is worn";
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentLevel), 3) << "the highest level, picked on the map";
}

// The first case starts at level 1 and expects no skin, so it relies on the upgrades leaving less
// than a skin costs.
INSTANTIATE_TEST_SUITE_P(Wallets, AutoplayerMenu,
                         testing::Values(Visit{"upgrades", false, 400, {0}, 0},
                                         Visit{"a skin at the top level", true, 350, {0, 1}, 300},
                                         Visit{"too poor for either", true, 120, {0}, 0}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "a skin at the top level" becomes
                           // "a_skin_at_the_top_level".
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace inkblade
