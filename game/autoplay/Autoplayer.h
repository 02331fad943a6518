#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "game/autoplay/FightWatch.h"
#include "game/autoplay/ProgressWatchdog.h"

namespace engine {
class GameObject;
class Input;
}  // namespace engine

namespace inkblade {

class Enemy;
class Player;

// The object of that name while it is active in the hierarchy (on screen), else none.
engine::GameObject* FindActive(engine::App& app, const std::string& name);

// The autoplayer behind `--bot`: plays through the same on-screen buttons a player touches
// (move, jump, dash, attack, the panels' buttons), by pressing them with injected fingers.
// Seeded through the App's random numbers, so a headless run repeats exactly. A watchdog
// changes its plan when a fight stops moving on; `--log-level debug` tells each level's story.
class Autoplayer : public engine::Subsystem {
 public:
  // How it goes after the fight; the watchdog moves it to the next one each time it fires.
  enum class Plan { Direct, OtherTarget, Detour, OtherSide };
  static constexpr double kPlanFor = 20;    // game seconds a changed plan holds
  static constexpr float kPickupReach = 7;  // how far off a pick-up is worth a detour
  static constexpr float kEnemyClose = 3;   // an enemy this close is fought before any pick-up

  float attackReach = 1.7f;  // how close an enemy must be to swing at it
  float tapEvery = 0.22f;    // seconds between attack taps

  Autoplayer();
  void OnInput(engine::App& app) override;

  Plan plan() const { return plan_; }
  int interventions() const { return interventions_; }  // times the watchdog changed the plan
  int pickupsReached() const { return pickupsReached_; }

 private:
  // One finger per button held, as on a phone: a finger lifted and put down elsewhere in the
  // same frame would read as a drag.
  enum class Finger : std::int64_t { MoveLeft = 101, MoveRight = 102, Action = 103, Panel = 104 };
  struct Goal {
    Enemy* enemy = nullptr;
    engine::GameObject* pickup = nullptr;
    engine::Vector2 at;
    float distance = 0;
  };

  // Autoplayer.cpp: fingers, panels, the level's story and the watchdog.
  bool PressPanelButtons(engine::App& app);
  void HoldMove(engine::App& app, int direction);  // -1 left, 0 none, +1 right
  bool Tap(engine::App& app, const std::string& buttonName, Finger finger);
  bool TapObject(engine::App& app, engine::GameObject& button, Finger finger);
  bool ScreenCenter(engine::GameObject& button, engine::Vector2& at) const;
  void OnLevelStart(engine::App& app);
  void Watch(engine::App& app, Player& hero);
  void ChangePlan(engine::App& app, const FightProgress& seen);
  FightProgress Progress(engine::App& app, Player& hero) const;

  // AutoplayerAdverts.cpp: closing interstitials, watching rewarded videos to the end, and a
  // seeded yes or no to each offer a video pays for.
  bool HandleAdverts(engine::App& app);
  bool TakeVideoOffers(engine::App& app);
  static bool Downgrade(const Player& hero, const engine::GameObject& pickup);  // not worth a video
  static bool OfferedADowngrade(engine::App& app);
  // AutoplayerMenu.cpp: between fights, the upgrades the coins pay for, now and then a skin,
  // then the map's highest level. True while in the menu.
  enum class MenuStep { Upgrade, OpenSkins, ChooseSkin, BuySkin, CloseSkins, OpenMap, PickLevel, Fight, Done };
  bool PlayMenu(engine::App& app);
  // After a win, with coins for the next hero level, the bot goes to the menu from the next
  // fight's pause panel (Home on the win panel would not move the level on).
  bool GoShopping(engine::App& app);

  // AutoplayerFight.cpp: going after enemies, pick-ups and the way on.
  void Fight(engine::App& app, Player& hero);
  Goal ChooseGoal(engine::App& app, engine::Vector2 me);
  void NotePickupsReached(engine::Vector2 me);
  bool Shunned(const Enemy* e, double now) const;
  void FaceAndStrike(engine::App& app, Player& hero, float dx);
  void JumpAndDash(engine::App& app, Player& hero, int direction, bool enemyNear);
  void ClimbTo(engine::App& app, Player& hero, engine::Vector2 target);
  // AutoplayerBoss.cpp: the titan is beaten from behind and while it is dazed; when it turns on
  // the hero, the hero jumps over it.
  bool FightTitan(engine::App& app, Player& hero, Enemy& titan);

  std::string scene_;
  std::set<std::string> offersWeighed_;  // video offers on screen that have had their draw
  double adCloseAt_ = -1;                // when the bot will close the advert on screen
  int menuVisits_ = 0;
  bool shopAfterWin_ = false;
  MenuStep menuStep_ = MenuStep::Upgrade;
  int menuTries_ = 0;
  double nextAttack_ = 0, nextJump_ = 0, nextDash_ = 0, nextPanel_ = 0;
  int held_ = 0;  // direction the move finger holds
  engine::Vector2 heldAt_;
  float lastX_ = 0;
  double stuckSince_ = -1;
  bool climbing_ = false;
  int heading_ = 1;  // the way the hero last went on its own accord

  FightWatch watch_;
  bool levelStarted_ = false;  // set by the watch, taken up before the first move in the level
  ProgressWatchdog watchdog_;
  int killed_ = 0;                                        // enemies killed in this attempt
  std::vector<engine::Ref<engine::GameObject>> pickups_;  // not reached yet in this attempt
  struct Shun {
    engine::Ref<Enemy> enemy;
    double until;
  };
  std::vector<Shun> shunned_;
  Plan plan_ = Plan::Direct;
  double planUntil_ = 0;
  int interventions_ = 0;
  int pickupsReached_ = 0;
  double nextTrace_ = 0;
  int detour_ = 0;  // the way a detour runs
  engine::Ref<Enemy> target_;
  engine::Ref<engine::GameObject> pickupTarget_;
};

}  // namespace inkblade
