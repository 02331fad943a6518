// Whole fights of the real "GameScene", headless, driven only through the bus events an enemy
// would post and the fingers a player would put on the HUD's buttons.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/CoinManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeySave.h"
#include "game/core/KeyTag.h"
#include "game/data/GameData.h"
#include "game/enemies/Enemy.h"
#include "game/level/Door.h"
#include "game/level/GamePlayManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerBodyCollider.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/CanvasGamePlay.h"
#include "game/ui/HudWidgets.h"
#include "support/EventTaps.h"
#include "support/FrameDriver.h"
#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace inkblade {
namespace {

using test::kFrame;
constexpr double kSlack = 2.5 * kFrame;  // a timed step lands within a frame or two

// The autoplayer, with a switch: it plays the fight, and the test takes over the panels.
class SwitchableBot : public engine::Subsystem {
 public:
  Autoplayer bot;
  bool on = true;
  void OnInput(engine::App& app) override {
    if (on) bot.OnInput(app);
  }
};

// Every event posted in the scene, with the game and real time it came at.
class TimedEventLog : public engine::Component {
 public:
  struct Entry {
    EventID id;
    double time, realTime;
  };
  std::vector<Entry> posted;
  void OnCreate() override {
    test::TapEvents(*this, {}, [this](EventID id, const std::any&) {
      posted.push_back({id, app().time().time, app().time().unscaledTime});
    });
  }
  int Count(EventID id) const {
    int n = 0;
    for (const Entry& e : posted) n += e.id == id;
    return n;
  }
  const Entry* First(EventID id) const {
    for (const Entry& e : posted)
      if (e.id == id) return &e;
    return nullptr;
  }
};

// The game as `inkblade --headless` builds it: the same engine set-up, scenes and data.
class Game {
 public:
  engine::App app;
  SwitchableBot* bot = nullptr;
  TimedEventLog* log = nullptr;

  explicit Game(bool withBot) {
    CoinManager::SetCoin(0);  // the wallet outlives an App; each fight starts from a fresh store
    integration_test::StartHeadlessEngine(app, 7);
    if (withBot) bot = &app.AddSubsystem<SwitchableBot>();
    integration_test::OpenGameScene(app);
    WatchScene();
  }

  // The bus belongs to the scene: a reopened scene needs a new listener.
  void WatchScene() { log = app.CreateObject("TimedEventLog")->AddComponent<TimedEventLog>(); }

  void Frames(int n) { test::FrameDriver{app, kFrame}.Frames(n); }
  void RunReal(double seconds) { test::FrameDriver{app, kFrame}.RunReal(seconds); }
  template <class Done>
  bool RunUntil(Done done, double maxSeconds) {
    return test::FrameDriver{app, kFrame}.RunRealUntil(done, maxSeconds);
  }

  engine::GameObject* Object(const std::string& name) { return app.Find(name); }  // active only
  bool Shown(const std::string& name) { return Object(name) != nullptr; }
  Player* Hero() { return app.FindObjectOfType<Player>(); }
  CanvasGamePlay* Hud() { return app.FindObjectOfType<CanvasGamePlay>(); }

  // Window pixel at the centre of a UI object: where a fingertip lands on it.
  engine::Vector2 CentreOf(engine::GameObject& o) {
    auto* rect = o.GetComponent<engine::RectTransform>();
    EXPECT_TRUE(rect && rect->canvas()) << o.name;
    if (!rect || !rect->canvas()) return {};
    return rect->canvas()->CanvasToScreen(rect->LocalToCanvas().Apply(rect->rect().center()));
  }
  // A finger tapping a shown, interactable button that nothing covers; the click reaches it
  // in the next frame's input phase, as a real touch would.
  ::testing::AssertionResult Tap(const std::string& name, std::int64_t finger = 7) {
    engine::GameObject* o = Object(name);
    if (!o) return ::testing::AssertionFailure() << name << " is not shown";
    auto* button = o->GetComponent<engine::Button>();
    if (!button || !button->interactable) return ::testing::AssertionFailure() << name << " cannot be pressed";
    const engine::Vector2 at = CentreOf(*o);
    engine::GameObject* top = app.GetSubsystem<engine::UiEventSystem>()->Raycast(at).object;
    if (!top || !top->transform().IsChildOf(o->transform()))
      return ::testing::AssertionFailure() << name << " is covered by " << (top ? top->name.c_str() : "nothing");
    auto& input = *app.GetSubsystem<engine::Input>();
    input.InjectPointer({finger, engine::PointerEvent::Phase::Down, at});
    input.InjectPointer({finger, engine::PointerEvent::Phase::Up, at});
    Frames(1);
    return ::testing::AssertionSuccess();
  }
  void Hold(const std::string& name, std::int64_t finger) {
    engine::GameObject* o = Object(name);
    ASSERT_NE(o, nullptr) << name;
    app.GetSubsystem<engine::Input>()->InjectPointer({finger, engine::PointerEvent::Phase::Down, CentreOf(*o)});
  }
  void Release(const std::string& name, std::int64_t finger) {
    engine::GameObject* o = Object(name);
    ASSERT_NE(o, nullptr) << name;
    app.GetSubsystem<engine::Input>()->InjectPointer({finger, engine::PointerEvent::Phase::Up, CentreOf(*o)});
  }

  // The hero takes a blow of `damage` from the bus, as an enemy's attack delivers it.
  void HitHero(float damage) { EventDispatcherExtension::PostEvent<EventID::DameToPlayer>(*log, damage); }

  std::string Text(const std::string& name) {
    engine::GameObject* o = Object(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<hidden>";
  }
};

TEST(FightFlow, TheBotWinsLevel1ThroughTheDoorAndNextOpensLevel2) {
  Game game(true);
  ASSERT_TRUE(GamePlayManager::instance);
  EXPECT_EQ(game.app.prefs().GetInt(KeySave::CurrentLevel, 0), 1);
  const int walletBefore = CoinManager::Coin();
  int pickedUp = 0;  // the fight's own count, as it stood when the hero reached the door
  float heroAtWin = 0, doorAt = 0;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        if (!game.log->Count(EventID::PlayerWin) && GamePlayManager::instance)
          pickedUp = GamePlayManager::instance->coinGetFromLevel;
        else if (Door* door = game.app.FindObjectOfType<Door>(); door && heroAtWin == 0)
          heroAtWin = game.Hero()->transform().position().x, doorAt = door->transform().position().x;
        return game.log->Count(EventID::Win) > 0;
      },
      120))
      << "level 1 not won in 120 s";
  game.bot->on = false;
  const auto* reached = game.log->First(EventID::PlayerWin);
  const auto* won = game.log->First(EventID::Win);
  ASSERT_NE(reached, nullptr);
  EXPECT_NEAR(won->time - reached->time, 1.5, kSlack);
  EXPECT_EQ(game.log->Count(EventID::NextState), 2) << "all three stages fought";
  EXPECT_NEAR(heroAtWin, doorAt, 1.5f) << "won in the doorway";
  EXPECT_GT(pickedUp, 0) << "the bot picks up the coins the enemies drop";
  EXPECT_EQ(game.log->Count(EventID::Lose), 0);
  EXPECT_EQ(game.bot->bot.interventions(), 0) << "a fight moving on never sets the watchdog off";
  // Both pick-ups stand on ledges along the way; the hero's own trigger remembers the last one.
  EXPECT_EQ(game.bot->bot.pickupsReached(), 2);
  engine::Collider2D* touched = game.Hero()->playerBodyCollider->RememberedPickup();
  ASSERT_NE(touched, nullptr);
  EXPECT_TRUE(touched->gameObject().CompareTag(KeyTag::Healing));

  game.Frames(1);
  ASSERT_TRUE(game.Shown("panelWin"));
  EXPECT_TRUE(game.Shown("parFireWork"));
  EXPECT_EQ(CoinManager::Coin(), walletBefore + pickedUp);        // credited at once
  game.Frames(static_cast<int>(CountUpText::kSeconds * 60) + 1);  // the label counts the take in
  // '+' as a char: g++ 12 falsely warns (-Wrestrict) on "+" + a temporary string (GCC bug 105329).
  EXPECT_EQ(game.Text("txtCoinRw"), '+' + std::to_string(pickedUp));
  EXPECT_EQ(game.app.prefs().GetInt(KeySave::Coin, -1), walletBefore + pickedUp);
  EXPECT_TRUE(game.Shown("BtnX2RW"));
  EXPECT_FALSE(game.Shown("BtnNext"));
  EXPECT_FALSE(game.Tap("BtnNext"));

  // No Thanks comes after three real seconds, then Next and Home replace the offer.
  game.RunReal(2.8 - CountUpText::kSeconds);
  EXPECT_FALSE(game.Shown("BtnNoThanks"));
  game.RunReal(0.3);
  ASSERT_TRUE(game.Tap("BtnNoThanks"));
  EXPECT_FALSE(game.Shown("BtnX2RW"));
  EXPECT_TRUE(game.Shown("BtnHome"));
  EXPECT_EQ(GamePlayManager::instance->coinGetFromLevel, 0);
  EXPECT_EQ(CoinManager::Coin(), walletBefore + pickedUp) << "credited once";
  EXPECT_EQ(game.log->Count(EventID::ChangeCoinNum), 1);

  // Handles, not addresses: the next scene's manager may be allocated where this one was.
  const engine::Ref<GamePlayManager> level1 = GamePlayManager::instance;
  ASSERT_TRUE(game.Tap("BtnNext"));
  game.Frames(2);
  EXPECT_EQ(game.app.prefs().GetInt(KeySave::CurrentLevel, 0), 2);
  EXPECT_EQ(game.app.prefs().GetInt(KeySave::CurrentLevelUnlocked, 0), 2);
  ASSERT_TRUE(GamePlayManager::instance);
  EXPECT_FALSE(level1) << "the scene was opened again";
  EXPECT_EQ(GamePlayManager::instance->levelInPlay(), 2);
  EXPECT_EQ(CoinManager::Coin(), walletBefore + pickedUp);
  EXPECT_FALSE(game.Shown("panelWin"));
  ASSERT_NE(game.Hud(), nullptr);
  EXPECT_EQ(game.Hud()->txtLevel->text, "Level 2");
}

TEST(FightFlow, ADeathDeclinedByTheTimeOutLosesAndRetryReplaysTheLevel) {
  Game game(false);
  ASSERT_TRUE(game.RunUntil([&] { return game.Hero() && game.Hero()->isCanControl; }, 5));
  const int level = GamePlayManager::instance->levelInPlay();
  ASSERT_EQ(level, 1);
  game.HitHero(game.Hero()->totalHp);
  EXPECT_TRUE(game.Hero()->isDie);
  EXPECT_EQ(game.log->Count(EventID::PlayerDie), 1);
  ASSERT_EQ(game.log->Count(EventID::PreRevival), 1);
  EXPECT_EQ(game.log->Count(EventID::Lose), 0);
  ASSERT_TRUE(game.Shown("panelRevival"));
  EXPECT_FALSE(game.Shown("btnNoThank"));

  // The countdown, as the player sees it: each change of the number, with its time.
  const double opened = game.app.time().time;
  std::vector<std::pair<std::string, double>> shown;
  bool ringFullAtSix = false;
  game.RunUntil(
      [&] {
        const double t = game.app.time().time - opened;
        if (std::string s = game.Text("txtTimeCountdown");
            s != "<hidden>" && (shown.empty() || shown.back().first != s))
          shown.emplace_back(s, t);
        if (t > 6.1 && t < 6.3) {
          auto* ring =
              game.Object("ImgCountdown") ? game.Object("ImgCountdown")->GetComponent<engine::Image>() : nullptr;
          ringFullAtSix = ring && ring->fillAmount > 0.999f;
        }
        return game.log->Count(EventID::Lose) > 0;
      },
      12);
  ASSERT_EQ(game.log->Count(EventID::Lose), 1) << "the offer is declined by itself";
  EXPECT_NEAR(game.log->First(EventID::Lose)->time - opened, 9, 2 * kSlack);
  std::vector<std::string> values;
  for (auto& [s, t] : shown) values.push_back(s);
  EXPECT_EQ(values, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  ASSERT_EQ(shown.size(), 6u);
  for (int i = 1; i < 6; ++i) EXPECT_NEAR(shown[i].second, 1.0 + i, kSlack) << shown[i].first;
  EXPECT_TRUE(ringFullAtSix);
  EXPECT_EQ(game.log->Count(EventID::PlayerRevival), 0);

  game.Frames(1);
  EXPECT_FALSE(game.Shown("panelRevival"));
  ASSERT_TRUE(game.Shown("panelLose"));
  EXPECT_EQ(game.Text("txtLevelPlayer"), "HERO LV 1");

  const engine::Ref<GamePlayManager> before = GamePlayManager::instance;
  ASSERT_TRUE(game.Tap("btnRetry"));
  game.Frames(2);
  ASSERT_TRUE(GamePlayManager::instance);
  EXPECT_FALSE(before) << "the scene was opened again";
  EXPECT_EQ(GamePlayManager::instance->levelInPlay(), level);
  EXPECT_EQ(game.app.prefs().GetInt(KeySave::CurrentLevel, 0), level);
  EXPECT_FALSE(game.Shown("panelLose"));
  ASSERT_NE(game.Hero(), nullptr);
  EXPECT_FALSE(game.Hero()->isDie);
  EXPECT_EQ(game.Hero()->currentHp, game.Hero()->totalHp);
}

TEST(FightFlow, PauseFreezesTheFightWhileRealTimeEffectsEnd) {
  Game game(false);
  ASSERT_TRUE(game.RunUntil([&] { return game.Hero() && game.Hero()->isCanControl; }, 5));
  // Run into the first stage so its enemies come on, and keep the finger down.
  game.Hold("btnMoveRight", 21);
  ASSERT_TRUE(game.RunUntil([&] { return game.app.FindObjectsOfType<Enemy>().size() >= 2; }, 8));
  game.RunReal(0.5);
  game.WatchScene();  // a fresh log: only what follows counts
  EventDispatcherExtension::PostEvent<EventID::ShowEffectCoin>(*game.log);
  ASSERT_TRUE(game.Shown("parCoin"));

  ASSERT_TRUE(game.Tap("btnPause"));
  ASSERT_TRUE(game.Shown("panelPause"));
  EXPECT_EQ(game.app.time().timeScale, 0);
  auto positions = [&] {
    std::map<const void*, engine::Vector3> at;
    at[game.Hero()] = game.Hero()->transform().position();
    for (Enemy* e : game.app.FindObjectsOfType<Enemy>()) at[e] = e->transform().position();
    return at;
  };
  const auto frozen = positions();
  const double gameTime = game.app.time().time;
  const float heroX = game.Hero()->transform().position().x;
  game.RunReal(3.2);
  EXPECT_EQ(game.app.time().time, gameTime);
  const auto after = positions();
  ASSERT_EQ(after.size(), frozen.size());
  for (auto& [who, at] : frozen) {
    EXPECT_FLOAT_EQ(after.at(who).x, at.x);
    EXPECT_FLOAT_EQ(after.at(who).y, at.y);
  }
  EXPECT_FALSE(game.Shown("parCoin")) << "the coin effect ends in real time";
  EXPECT_EQ(game.log->Count(EventID::PlayerAttack) + game.log->Count(EventID::DameToPlayer), 0);

  ASSERT_TRUE(game.Tap("btnContinue"));
  EXPECT_FALSE(game.Shown("panelPause"));
  EXPECT_EQ(game.app.time().timeScale, 1);
  game.RunReal(0.5);
  EXPECT_GT(game.app.time().time, gameTime + 0.4);
  EXPECT_GT(game.Hero()->transform().position().x, heroX + 0.5f) << "the held finger runs the hero on";
  int moved = 0;
  for (Enemy* e : game.app.FindObjectsOfType<Enemy>())
    if (frozen.count(e) && std::abs(e->transform().position().x - frozen.at(e).x) > 0.05f) ++moved;
  EXPECT_GT(moved, 0) << "the enemies come on again";
  game.Release("btnMoveRight", 21);
}

// ---- the real binary ----

struct BinaryRun {
  int code = -1;
  std::string summary;
  double wallSeconds = 0;
};

BinaryRun RunBot(const fs::path& dataDir, const fs::path& summary, int seconds) {
  fs::create_directories(dataDir);
  std::ostringstream args;
  args << "--headless --bot --scene GameScene --level 1 --seconds " << seconds << " --seed 7 --assets '"
       << INKBLADE_SOURCE_ASSETS << "' --data-dir '" << dataDir.string() << "' --summary '" << summary.string() << "'";
  const auto start = std::chrono::steady_clock::now();
  BinaryRun run;
  run.code = test::RunGame(args.str());
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.summary = test::ReadFile(summary);
  return run;
}

TEST(FightFlowBinary, TheSameSeedGivesTheSameWinningRun) {
  const test::ScratchDir dir("inkblade-fightflow");
  constexpr int kSeconds = 120;
  BinaryRun first = RunBot(dir / "D1", dir / "S1.json", kSeconds);
  BinaryRun second = RunBot(dir / "D2", dir / "S2.json", kSeconds);
  ASSERT_EQ(first.code, 0);
  ASSERT_EQ(second.code, 0);
  RecordProperty("wall_seconds_per_run", std::to_string(first.wallSeconds));
  ASSERT_FALSE(first.summary.empty());
  EXPECT_EQ(first.summary, second.summary);

  const auto j = nlohmann::json::parse(first.summary);
  // Level 1 won first; a quicker bot may go on to win more in the time, each one in turn.
  EXPECT_EQ(j["levels_started"].front(), 1);
  const auto& won = j["levels_won"];
  ASSERT_FALSE(won.empty()) << first.summary;
  for (size_t i = 0; i < won.size(); ++i) EXPECT_EQ(won[i], i + 1) << first.summary;
  EXPECT_TRUE(j["levels_lost"].empty());
  EXPECT_EQ(j["prefs"]["CurrentLevel"], won.size() + 1);
  EXPECT_EQ(j["prefs"]["CurrentLevelUnlocked"], won.size() + 1);
  EXPECT_GT(j["coins"].get<int>(), 0) << "the win panel credits the level's coins";
  EXPECT_EQ(j["prefs"]["Coin"], j["coins"]);
  EXPECT_EQ(j["frames"], kSeconds * 60);
}

}  // namespace
}  // namespace inkblade
