#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/SingletonMono.h"

namespace inkblade {

// One blow of the hero that connected, as the feedback around the fight sees it.
struct Blow {
  engine::Vector3 at;  // where the struck enemy stands
  float damage = 0;
  bool heavy = false;      // the sword's stronger strike
  bool finishing = false;  // the blow took the enemy's last health
};

// The fight's sense of impact, one per scene: the hit-stop (game time held almost still for a
// few frames after a blow), the chain of blows that makes a combo, and the blow reports that the
// camera and the HUD answer. The hit-stop never starts while the game is paused or slowed by
// anything else, nor while the blocker (a panel over the fight) says no, and it ends at once
// when either comes up meanwhile; it only ever gives back a time scale it set itself.
class FightFeel : public SingletonMono<FightFeel> {
 public:
  static const char* TypeName() { return "FightFeel"; }
  static constexpr float kStopScale = 0.05f;
  static constexpr int kLightStopFrames = 2;
  static constexpr int kHeavyStopFrames = 4;
  static constexpr int kFinishStopFrames = 5;
  static constexpr float kComboWindow = 1.5f;  // game seconds between two blows of one chain

  using Blocker = std::function<bool()>;
  using Listener = std::function<void(const Blow&, int combo)>;

  // The instance in the running app, made on first use.
  static FightFeel& Of() { return *Instance(); }

  void SetBlocker(Blocker blocker) { blocker_ = std::move(blocker); }
  // Heard on every reported blow while `owner` lives.
  void AddListener(const engine::Component& owner, Listener listener);

  // Counts the blow into the chain, starts its hit-stop and tells the listeners.
  void ReportBlow(const Blow& blow);
  // Holds game time for `frames` frames (extends a running stop); false when refused.
  bool RequestHitStop(int frames);

  bool hitStopping() const { return stopFrames_ > 0; }
  int combo() const { return combo_; }
  // Blows in the chain if it is still open at this game time, else 0.
  int LiveCombo() const;

  void OnUpdate() override;

 private:
  bool Blocked() const;
  void EndHitStop();

  struct Hearer {
    engine::Ref<const engine::Component> owner;
    Listener listener;
  };
  Blocker blocker_;
  std::vector<Hearer> hearers_;
  int stopFrames_ = 0;
  int combo_ = 0;
  double lastBlowTime_ = -1e9;
};

}  // namespace inkblade
