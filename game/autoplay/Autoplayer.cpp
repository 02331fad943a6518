#include "game/autoplay/Autoplayer.h"

#include <cmath>
#include <limits>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/KeyTag.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

namespace inkblade {
namespace {

using engine::PointerEvent;

// The buttons the autoplayer presses on the panels and the menu, most wanted first: move on
// after a win, decline what needs an advert, upgrade when the coins allow, retry, fight.
constexpr const char* kPanelButtons[] = {"BtnNext",    "BtnNoThanks", "btnCloseRate", "btnOkSorry", "btnCloseSorry",
                                         "btnNoThank", "btnUpgrade",  "btnRetry",     "btnFight",   "btnContinue"};

engine::GameObject* FindActive(engine::App& app, const std::string& name) {
  engine::GameObject* o = app.Find(name);
  return o && o->activeInHierarchy() ? o : nullptr;
}

}  // namespace

bool Autoplayer::ScreenCenter(engine::GameObject& button, engine::Vector2& at) const {
  auto* rect = button.GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return false;
  at = canvas->CanvasToScreen(rect->LocalToCanvas().Apply(rect->rect().center()));
  return true;
}

bool Autoplayer::Tap(engine::App& app, const std::string& buttonName, Finger finger) {
  auto* input = app.GetSubsystem<engine::Input>();
  engine::GameObject* button = FindActive(app, buttonName);
  auto* widget = button ? button->GetComponent<engine::Button>() : nullptr;
  engine::Vector2 at;
  if (!input || !widget || !widget->interactable || !ScreenCenter(*button, at)) return false;
  auto id = static_cast<std::int64_t>(finger);
  input->InjectPointer({id, PointerEvent::Phase::Down, at});
  input->InjectPointer({id, PointerEvent::Phase::Up, at});
  ++taps_;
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

bool Autoplayer::GroundAhead(engine::App& app, engine::Vector2 from, int direction) const {
  engine::Vector2 probe{from.x + 1.2f * static_cast<float>(direction), from.y + 0.5f};
  // Level geometry only: an enemy or a coin below is not a floor.
  auto hit = engine::Physics2D::Linecast(app, probe, probe - engine::Vector2{0, 6}, 1 << 0);
  return hit && hit.gameObject && hit.gameObject->CompareTag(KeyTag::Ground);
}

bool Autoplayer::PressPanelButtons(engine::App& app) {
  const double now = app.time().unscaledTime;
  if (now < nextPanel_) return false;
  for (const char* name : kPanelButtons)
    if (Tap(app, name, Finger::Panel)) {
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
  }
  if (PressPanelButtons(app)) return HoldMove(app, 0);
  Player* hero = app.FindObjectOfType<Player>();
  if (!hero || hero->isDie || !hero->isCanControl) return HoldMove(app, 0);
  Fight(app, *hero);
}

void Autoplayer::Fight(engine::App& app, Player& hero) {
  const double now = app.time().time;
  auto heldOrRight = [this] { return held_ != 0 ? held_ : 1; };
  const engine::Vector2 me = hero.transform().position().xy();
  Enemy* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (Enemy* e : app.FindObjectsOfType<Enemy>()) {
    if (e->isdie) continue;
    engine::Vector2 at = e->transform().position().xy();
    float d = std::fabs(at.x - me.x) + 0.5f * std::fabs(at.y - me.y);
    if (d < best) best = d, nearest = e;
  }

  int direction = 1;  // the way on is to the right
  if (nearest && best < sightRange) {
    engine::Vector2 at = nearest->transform().position().xy();
    float dx = at.x - me.x, dy = at.y - me.y;
    direction = dx < 0 ? -1 : 1;
    if (std::fabs(dx) < attackReach && dy < -1.2f) direction = heldOrRight();  // below: walk off the ledge
    else if (std::fabs(dx) < attackReach && std::fabs(dy) < 1.2f) {
      bool facing = (dx < 0) == hero.isFaceLeft;
      HoldMove(app, facing ? 0 : direction);  // a touch of the stick turns the hero
      if (facing && hero.onGround && now >= nextAttack_) {
        Tap(app, "btnAttack", Finger::Action);
        nextAttack_ = now + tapEvery + app.random().Range(0.0f, 0.08f);
      }
      return;
    }
  }
  HoldMove(app, direction);

  // Jump gaps and whatever blocks the way; dash across open ground.
  const bool stuck = std::fabs(me.x - lastX_) < 0.01f;
  lastX_ = me.x;
  if (!stuck) stuckSince_ = -1;
  else if (stuckSince_ < 0) stuckSince_ = now;
  // Standing still because a swing is finishing is not being blocked.
  const bool blocked = hero.isEndAnim && stuckSince_ >= 0 && now - stuckSince_ > 0.4;
  if (now >= nextJump_ && hero.onGround && (blocked || !GroundAhead(app, me, direction))) {
    Tap(app, "btnJump", Finger::Action);
    nextJump_ = now + 0.35;
  } else if (!hero.onGround && hero.jumpStep == 1 && now >= nextJump_ && !GroundAhead(app, me, direction)) {
    Tap(app, "btnJump", Finger::Action);  // second jump over a wide gap
    nextJump_ = now + 0.6;
  }
  const bool facingTheWay = hero.isFaceLeft == (direction < 0);  // a dash goes where the hero faces
  if ((!nearest || best > 8) && facingTheWay && hero.isEndAnim && now >= nextDash_ && hero.onGround) {
    Tap(app, "btnDash", Finger::Action);
    nextDash_ = now + 1.5 + app.random().Range(0.0f, 0.5f);
  }
}

}  // namespace inkblade
