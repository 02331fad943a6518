/*
 * These tests pin what the game keeps in the preference store and how it reads it back: integer
 * arrays as text, the coin balance, and the values written at launch. The array and coin helpers
 * are static and take no App, yet their results show up in app.prefs(), so each test creates its
 * App before calling them. The coin balance also lives in memory, so the tests check that copy and
 * the stored one separately. The GameManager tests set the device figures before adding the
 * component, and the last test steps frames by hand to time delayed actions.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/App.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/core/CoinManager.h"
#include "game/core/Extension.h"
#include "game/core/GameManager.h"
#include "game/core/KeySave.h"
#include "game/core/PlayerPrefsX.h"

using engine::App;
using engine::LogCapture;
using engine::LogLevel;
using inkblade::KeySave;
using inkblade::PlayerPrefsX;

namespace {

TEST(PlayerPrefsX, StoresIntArraysInTheExactTextForm) {
  App app;
  struct Case {
    std::vector<int> values;
    const char* text;
  };
  // The stored form is one leading byte and four bytes per value, in Base64. An empty array is
  // therefore still one byte and 4 characters of text, one value is 5 bytes and 8 characters, and
  // two values are 9 bytes and 12 characters. 256 is there because its bytes differ from one
  // another, so a changed byte order would alter the text.
  const Case cases[] = {{{}, "AQ=="}, {{0}, "AQAAAAA="}, {{0, 3}, "AQAAAAADAAAA"}, {{-1, 256}, "Af////8AAQAA"}};
  for (auto& c : cases) {
    LogCapture log;
    EXPECT_TRUE(PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, c.values));
    EXPECT_EQ(app.prefs().GetString(KeySave::SkinsOwn), c.text);
    EXPECT_EQ(PlayerPrefsX::GetIntArray(KeySave::SkinsOwn), c.values);
    EXPECT_EQ(log.Count(), 0);
  }
  // A key that was never stored gives the same result as a stored empty array, so callers can't
  // tell the two apart by the return value.
  EXPECT_TRUE(PlayerPrefsX::GetIntArray("Absent").empty());
}

TEST(PlayerPrefsX, DamagedArraysReadAsEmptyWithTheirError) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    // When null, the bytes above are encoded and stored; otherwise this text is stored as it
    // stands, which lets a case hold something that is not Base64.
    const char* text;
    const char* error;
  };
  // The first case has a valid length for one value, 1 + 4 bytes, but its leading byte is 0
  // instead of 1, so it is reported as the wrong type. The second has the right leading byte, but
  // the 5 bytes after it don't divide into groups of four, so it counts as corrupt.
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, nullptr, "SkinsOwn is not a Int32 array"},
      {{1, 0, 0, 0, 0, 0}, nullptr, "Corrupt preference file for SkinsOwn"},
      {{}, "not base64!", "Corrupt preference file for SkinsOwn"},
      {{}, "", "Corrupt preference file for SkinsOwn"},
  };
  App app;
  for (auto& c : cases) {
    app.prefs().SetString(KeySave::SkinsOwn, c.text ? c.text : engine::Base64Encode(c.bytes));
    // Capturing starts after the damaged text is stored, so the single record counted below comes
    // from the read.
    LogCapture log;
    EXPECT_TRUE(PlayerPrefsX::GetIntArray(KeySave::SkinsOwn).empty());
    ASSERT_EQ(log.Count(), 1);
    EXPECT_EQ(log.records()[0].level, LogLevel::Error);
    EXPECT_EQ(log.records()[0].message, c.error);
  }
}

TEST(PlayerPrefsX, AnArrayLongerThanTheLimitIsRefusedBeforeDecoding) {
  App app;
  std::vector<int> values(PlayerPrefsX::kMaxValues);
  // With the limit at 10000, the values run from -5000 to 4999, so the round trip covers both
  // signs.
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i) - 5000;
  ASSERT_TRUE(PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, values));
  EXPECT_EQ(PlayerPrefsX::GetIntArray(KeySave::SkinsOwn), values) << "at the limit";

  // One value more, written as any editor of the store could.
  std::vector<std::uint8_t> bytes(1 + 4 * (values.size() + 1), 0);
  // The leading byte is valid and the length is a whole number of values, which leaves the count
  // as the one thing to refuse.
  bytes[0] = 1;
  app.prefs().SetString(KeySave::SkinsOwn, engine::Base64Encode(bytes));
  LogCapture log;
  EXPECT_TRUE(PlayerPrefsX::GetIntArray(KeySave::SkinsOwn).empty());
  ASSERT_EQ(log.Count(), 1);
  EXPECT_EQ(log.records()[0].message, "SkinsOwn holds more than 10000 values");
}

TEST(CoinManager, WritesEveryChangeThrough) {
  App app;
  app.prefs().SetInt(KeySave::Coin, 10);
  EXPECT_EQ(inkblade::CoinManager::GetCoin(), 10);
  inkblade::CoinManager::AddCoin(5);
  EXPECT_EQ(app.prefs().GetInt(KeySave::Coin), 15);
  inkblade::CoinManager::MinusCoin(5);
  EXPECT_EQ(app.prefs().GetInt(KeySave::Coin), 10);
  inkblade::CoinManager::SaveCoin(7);
  // The store must still hold the 7 from SaveCoin after this call. The clean dirty flag below
  // shows that the manager also flushed its changes.
  inkblade::CoinManager::SetCoin(99);  // memory only
  EXPECT_EQ(app.prefs().GetInt(KeySave::Coin), 7);
  EXPECT_FALSE(app.prefs().dirty());
}

TEST(CoinManager, SaturatesAndNeverStoresANegativeBalance) {
  constexpr int kMax = std::numeric_limits<int>::max();
  using CM = inkblade::CoinManager;
  struct Case {
    const char* what;
    int start;
    // A plain function pointer can hold the lambdas below only because they capture nothing; kMax
    // is a compile-time constant and needs no capture.
    void (*change)();
    int expected;
  };
  // Each expected value is the exact result clamped to 0..kMax. For example, 5 + (-9) is -4 and
  // becomes 0, while 5 minus the lowest int is 2147483653, which is above kMax and stops there.
  // That amount can't be negated as an int, so turning the spending into a reward by flipping its
  // sign would overflow.
  const Case cases[] = {
      {"a reward near the top stops there", kMax - 3, [] { CM::AddCoin(10); }, kMax},
      {"the largest reward on the largest balance", kMax, [] { CM::AddCoin(kMax); }, kMax},
      {"spending more than the balance leaves nothing", 5, [] { CM::MinusCoin(20); }, 0},
      {"a negative reward is spending", 5, [] { CM::AddCoin(-9); }, 0},
      {"spending the most negative amount", 5, [] { CM::MinusCoin(std::numeric_limits<int>::min()); }, kMax},
      {"a negative balance saved is none", 5, [] { CM::SaveCoin(-1); }, 0},
  };
  for (const Case& c : cases) {
    App app;
    app.prefs().SetInt(KeySave::Coin, c.start);
    // Called for its effect: it loads the stored start into the balance in memory, which Coin()
    // reports below.
    CM::GetCoin();
    c.change();
    EXPECT_EQ(CM::Coin(), c.expected) << c.what;
    EXPECT_EQ(app.prefs().GetInt(KeySave::Coin), c.expected) << c.what;
  }
  App app;
  // Writing straight to the store bypasses the clamp on saving, so reading has to clamp as well.
  app.prefs().SetInt(KeySave::Coin, -40);  // written by an older build
  EXPECT_EQ(CM::GetCoin(), 0);
}

struct GameManagerTest : ::testing::Test {
  App app;
  // Must stay below app: members are initialised in declaration order, and this reference is
  // obtained from it.
  engine::Platform& platform = app.AddSubsystem<engine::Platform>();
  inkblade::GameManager* Start(engine::DeviceInfo device) {
    // The figures must be in place before the component exists, because it picks the quality level
    // from them.
    platform.OverrideDeviceInfo(device);
    inkblade::GameManager* gm = nullptr;
    app.Construct([&] { gm = app.CreateObject("GameManager")->AddComponent<inkblade::GameManager>(); });
    app.RunFrame(1.0f / 60);
    return gm;
  }
};

TEST_F(GameManagerTest, FirstLaunchWritesTheDefaultsAndNothingElse) {
  Start({2000, 1024, 8192, 4});
  auto& p = app.prefs();
  EXPECT_EQ(p.GetInt(KeySave::FirstPlay), 1);
  EXPECT_EQ(p.GetFloat(KeySave::SoundVolume), 1.0f);
  EXPECT_EQ(p.GetFloat(KeySave::MusicVolume), 1.0f);
  EXPECT_EQ(p.GetInt(KeySave::CurrentLevel), 1);
  EXPECT_EQ(p.GetInt(KeySave::CurrentLevelUnlocked), 1);
  // The fallback of -1 tells a stored skin 0 from a missing key.
  EXPECT_EQ(p.GetInt(KeySave::CurrentSkin, -1), 0);
  EXPECT_EQ(p.GetString(KeySave::SkinsOwn), "AQAAAAA=");
  EXPECT_FALSE(p.HasKey(KeySave::Coin));
  EXPECT_FALSE(p.HasKey(KeySave::PlayerLevel));
  // Seven is the number of keys checked above, so a new default written at first launch has to be
  // added here too.
  EXPECT_EQ(p.values().size(), 7u);
  EXPECT_FALSE(p.dirty());
  EXPECT_TRUE(platform.screenNeverSleeps());
  EXPECT_EQ(platform.targetFrameRate(), -1);
}

TEST_F(GameManagerTest, ALaterLaunchOverwritesNothingAndLoadsTheCoins) {
  auto& p = app.prefs();
  // This flag marks the defaults as already written. That is why SkinsOwn, left out here, must
  // still be absent after the launch.
  p.SetInt(KeySave::FirstPlay, 1);
  p.SetInt(KeySave::CurrentLevel, 6);
  p.SetFloat(KeySave::MusicVolume, 0.0f);
  p.SetInt(KeySave::Coin, 321);
  Start({2000, 1024, 8192, 4});
  EXPECT_EQ(p.GetInt(KeySave::CurrentLevel), 6);
  EXPECT_EQ(p.GetFloat(KeySave::MusicVolume, 1), 0.0f);
  EXPECT_FALSE(p.HasKey(KeySave::SkinsOwn));
  EXPECT_EQ(inkblade::CoinManager::Coin(), 321);
  EXPECT_FALSE(p.dirty());  // flushed in every case
}

TEST_F(GameManagerTest, QualityNeedsAllThreeFiguresStrictlyAbove) {
  struct Case {
    engine::DeviceInfo device;
    bool high;
  };
  // The first case is one above each bound: 1600, 256 and 3072. Each of the next three puts one
  // figure exactly on its bound and the others well above, so a >= in any single comparison would
  // fail.
  const Case cases[] = {
      {{1601, 257, 3073, 4}, true},   {{1600, 1024, 8192, 4}, false}, {{3000, 256, 8192, 4}, false},
      {{3000, 1024, 3072, 4}, false}, {{0, 0, 0, 1}, false},
  };
  for (auto& c : cases) {
    App local;
    auto& plat = local.AddSubsystem<engine::Platform>();
    plat.OverrideDeviceInfo(c.device);
    // No frame is run here: the quality must already be decided when AddComponent returns.
    auto* gm = local.CreateObject("GameManager")->AddComponent<inkblade::GameManager>();
    EXPECT_EQ(gm->DeviceQuality, c.high) << c.device.processorFrequencyMHz << " MHz";
    EXPECT_EQ(plat.qualityLevel(), c.high ? 2 : 0);
    // The instance is static and outlives the local App, so it is cleared to keep the next case's
    // component from being treated as a second copy.
    inkblade::GameManager::instance.Reset();
  }
}

struct Owner : engine::Component {};

TEST(StartDelayAction, GameTimeWaitsForTheClockRealTimeDoesNotOwnerCancels) {
  App app;
  auto* owner = app.CreateObject("o")->AddComponent<Owner>();
  auto* doomed = app.CreateObject("d")->AddComponent<Owner>();
  int game = 0, real = 0, cancelled = 0;
  // With game time stopped, only the actions that count real time can come due.
  app.time().timeScale = 0;
  inkblade::Extension::StartDelayAction(*owner, 3, false, [&] { ++game; });
  inkblade::Extension::StartDelayAction(*owner, 3, true, [&] { ++real; });
  inkblade::Extension::StartDelayAction(*doomed, 2, true, [&] { ++cancelled; });
  // About one second passes, so the doomed owner goes before its 2-second action is due. The next
  // 120 frames bring the total to three seconds, enough for the real-time action.
  for (int i = 0; i < 60; ++i) app.RunFrame(1.0f / 60);
  app.Destroy(&doomed->gameObject());
  for (int i = 0; i < 120; ++i) app.RunFrame(1.0f / 60);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(cancelled, 0);
  app.time().timeScale = 1;
  // Three seconds of running game time let the game-time action fire, and the real-time one must
  // not fire again.
  for (int i = 0; i < 180; ++i) app.RunFrame(1.0f / 60);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(real, 1);
}

}  // namespace
