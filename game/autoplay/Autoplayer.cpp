#include "game/autoplay/Autoplayer.h"

#include <cstdio>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeyTag.h"
#include "game/enemies/Enemy.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelControl.h"
#include "game/player/Player.h"

namespace inkblade {
namespace {

using engine::PointerEvent;

// The lose panel shows a coin price when the wallet pays for the upgrade and a video badge when
// it does not; the video path is one of the offers weighed by TakeVideoOffers.
bool CoinsPayTheUpgrade(engine::App& app) { return FindActive(app, "gUpgradePrice") != nullptr; }
bool Always(engine::App&) { return true; }
// Home only from the lose panel: the pause panel's Home would throw a fight away.
bool LostTheFight(engine::App& app) { return FindActive(app, "panelLose") != nullptr; }

// The buttons the autoplayer presses on the panels, most wanted first: move on after a win,
// decline what needs an advert, upgrade when the coins allow, then home after a loss (the menu
// spends what is left and picks the level again on the map), fight.
struct PanelButton {
  const char* name;
  bool (*wanted)(engine::App&);
};
constexpr PanelButton kPanelButtons[] = {{"BtnNext", Always},
                                         {"BtnNoThanks", Always},
                                         {"btnCloseRate", Always},
                                         {"btnOkSorry", Always},
                                         {"btnCloseSorry", Always},
                                         {"btnNoThank", Always},
                                         {"btnUpgrade", CoinsPayTheUpgrade},
                                         {"btnHome", LostTheFight},
                                         {"btnRetry", Always},
                                         {"btnFight", Always},
                                         {"btnContinue", Always}};

const char* PlanName(Autoplayer::Plan p) {
  switch (p) {
    case Autoplayer::Plan::OtherTarget:
      return "another target";
    case Autoplayer::Plan::Detour:
      return "a detour";
    case Autoplayer::Plan::OtherSide:
      return "the other side";
    case Autoplayer::Plan::Direct:
      break;
  }
  return "straight at it";
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

}  // namespace

engine::GameObject* FindActive(engine::App& app, const std::string& name) {
  engine::GameObject* o = app.Find(name);
  return o && o->activeInHierarchy() ? o : nullptr;
}

Autoplayer::Autoplayer() {
  watch_.onStart = [this](const LevelAttempt& a) {
    levelStarted_ = true;
    engine::LogDebug("Bot: level " + std::to_string(a.level) + " started at " + Seconds(a.start));
  };
  watch_.onEnd = [this](const LevelAttempt& a) {
    if (a.result == LevelAttempt::Result::Won) shopAfterWin_ = true;
    engine::LogDebug("Bot: level " + std::to_string(a.level) + " " + ResultName(a.result) + " after " +
                     Seconds(a.seconds));
  };
}

bool Autoplayer::ScreenCenter(engine::GameObject& button, engine::Vector2& at) const {
  auto* rect = button.GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return false;
  at = canvas->CanvasToScreen(rect->LocalToCanvas().Apply(rect->rect().center()));
  return true;
}

bool Autoplayer::Tap(engine::App& app, const std::string& buttonName, Finger finger) {
  engine::GameObject* button = FindActive(app, buttonName);
  return button && TapObject(app, *button, finger);
}

bool Autoplayer::TapObject(engine::App& app, engine::GameObject& target, Finger finger) {
  auto* input = app.GetSubsystem<engine::Input>();
  engine::GameObject* button = target.activeInHierarchy() ? &target : nullptr;
  auto* widget = button ? button->GetComponent<engine::Button>() : nullptr;
  engine::Vector2 at;
  if (!input || !widget || !widget->interactable || !ScreenCenter(*button, at)) return false;
  // A finger lands on whatever is on top: a panel covering the button takes the tap instead.
  auto* ui = app.GetSubsystem<engine::UiEventSystem>();
  engine::GameObject* top = ui ? ui->Raycast(at).object : nullptr;
  if (!top || !top->transform().IsChildOf(button->transform())) return false;
  auto id = static_cast<std::int64_t>(finger);
  input->InjectPointer({id, PointerEvent::Phase::Down, at});
  input->InjectPointer({id, PointerEvent::Phase::Up, at});
  return true;
}

void Autoplayer::HoldMove(engine::App& app, int direction) {
  if (direction == held_) return;
  auto* input = app.GetSubsystem<engine::Input>();
  if (!input) return;
  auto fingerFor = [](int dir) { return static_cast<std::int64_t>(dir < 0 ? Finger::MoveLeft : Finger::MoveRight); };
  if (held_ != 0) input->InjectPointer({fingerFor(held_), PointerEvent::Phase::Up, heldAt_});
  held_ = 0;
  if (direction == 0) return;
  engine::GameObject* button = FindActive(app, direction < 0 ? "btnMoveLeft" : "btnMoveRight");
  if (!button || !ScreenCenter(*button, heldAt_)) return;
  input->InjectPointer({fingerFor(direction), PointerEvent::Phase::Down, heldAt_});
  held_ = direction;
}

bool Autoplayer::PressPanelButtons(engine::App& app) {
  const double now = app.time().unscaledTime;
  if (now < nextPanel_) return false;
  for (const PanelButton& b : kPanelButtons)
    if (b.wanted(app) && Tap(app, b.name, Finger::Panel)) {
      nextPanel_ = now + 1.0;  // give the next screen a moment to appear
      return true;
    }
  return false;
}

void Autoplayer::OnInput(engine::App& app) {
  if (app.activeScene().name() != scene_) {
    scene_ = app.activeScene().name();
    held_ = 0;  // a new scene has new buttons; the old finger is gone with them
    stuckSince_ = -1;
    if (scene_ == "MainMenu") {
      ++menuVisits_;
      menuStep_ = MenuStep::Upgrade;
      menuTries_ = 0;
      nextPanel_ = app.time().unscaledTime + 1;  // the menu's buttons pop in
    }
  }
  if (HandleAdverts(app)) return HoldMove(app, 0);
  if (scene_ == "MainMenu" && PlayMenu(app)) return;
  watch_.Update(app);
  if (levelStarted_) OnLevelStart(app);
  if (GoShopping(app)) return HoldMove(app, 0);
  if (TakeVideoOffers(app) || PressPanelButtons(app)) return HoldMove(app, 0);
  Player* hero = app.FindObjectOfType<Player>();
  if (!hero || hero->isDie || !hero->isCanControl || !watch_.inPlay()) {
    watchdog_ = {};  // dead, revived or walking out through the door: nothing to judge
    return HoldMove(app, 0);
  }
  Watch(app, *hero);
  Fight(app, *hero);
}

// A fresh attempt: its pick-ups, a clean slate of plans, and an ear for its kills.
void Autoplayer::OnLevelStart(engine::App& app) {
  levelStarted_ = false;
  killed_ = 0;
  pickups_.clear();
  shunned_.clear();
  plan_ = Plan::Direct;
  watchdog_ = {};
  climbing_ = false;
  GamePlayManager* gm = GamePlayManager::instance.Get();
  if (!gm) return;
  EventDispatcherExtension::RegisterListener<EventID::EnemyDie>(*gm, [this] { ++killed_; });
  if (!gm->g) return;
  for (engine::Transform* child : gm->g->transform().children()) {
    engine::GameObject& o = child->gameObject();
    if (o.CompareTag(KeyTag::Sword) || o.CompareTag(KeyTag::CrossBow) || o.CompareTag(KeyTag::Healing))
      pickups_.emplace_back(&o);
  }
}

FightProgress Autoplayer::Progress(engine::App& app, Player& hero) const {
  FightProgress p;
  p.hero = hero.transform().position().xy();
  p.heroHp = hero.currentHp;
  p.enemiesKilled = killed_;
  if (const auto* level = app.FindObjectOfType<LevelControl>()) p.stage = level->currentState;
  if (GamePlayManager* gm = GamePlayManager::instance.Get()) p.coins = gm->coinGetFromLevel;
  for (const Enemy* e : app.FindObjectsOfType<Enemy>()) {
    if (e->isdie) continue;
    ++p.enemiesAlive;
    p.enemyHp += e->hp;
  }
  return p;
}

void Autoplayer::Watch(engine::App& app, Player& hero) {
  const double now = app.time().time;
  if (plan_ != Plan::Direct && now >= planUntil_) plan_ = Plan::Direct;
  const FightProgress seen = Progress(app, hero);
  if (now >= nextTrace_) {  // `--log-level trace`: the fight second by second
    nextTrace_ = now + 1;
    engine::Log(engine::LogLevel::Trace, "Bot: " + Describe(seen) + ", holding " + std::to_string(held_) +
                                             (hero.onGround ? ", on the ground" : ", in the air") + ", plan " +
                                             PlanName(plan_));
  }
  if (watchdog_.Stalled(now, seen)) ChangePlan(app, seen);
}

// Each call tries the next plan in turn, so a fight that stays stuck sees all of them.
void Autoplayer::ChangePlan(engine::App& app, const FightProgress& seen) {
  constexpr Plan kOrder[] = {Plan::OtherTarget, Plan::Detour, Plan::OtherSide};
  const double now = app.time().time;
  plan_ = kOrder[interventions_ % 3];
  ++interventions_;
  planUntil_ = now + kPlanFor;
  if (plan_ == Plan::OtherTarget) {
    if (target_) shunned_.push_back({target_, now + kPlanFor});
    if (pickupTarget_) std::erase_if(pickups_, [&](const auto& p) { return p.Get() == pickupTarget_.Get(); });
  }
  if (plan_ == Plan::Detour) {
    detour_ = -heading_;
    planUntil_ = now + 2.5 + app.random().Range(0.0f, 2.0f);  // a short run back, then on again
  }
  std::string after = "the way on";
  if (target_ || pickupTarget_) {
    const engine::Vector2 at = (target_ ? target_->transform() : pickupTarget_->transform()).position().xy();
    char text[80];
    std::snprintf(text, sizeof text, "%s at (%.1f, %.1f)", target_ ? "an enemy" : "a pick-up", at.x, at.y);
    after = text;
  }
  engine::LogDebug("Bot: no progress for " + Seconds(ProgressWatchdog::kPatience) + " in level " +
                   std::to_string(watch_.attempt().level) + " at " + Seconds(watch_.Elapsed(app)) + " (" +
                   Describe(seen) + ", after " + after + "): trying " + PlanName(plan_));
  std::string where;
  for (const Enemy* e : app.FindObjectsOfType<Enemy>()) {
    if (e->isdie) continue;
    char text[40];
    std::snprintf(text, sizeof text, " (%.1f, %.1f)", e->transform().position().x, e->transform().position().y);
    where += text;
  }
  engine::Log(engine::LogLevel::Trace, "Bot: enemies alive at" + where);
}

}  // namespace inkblade
