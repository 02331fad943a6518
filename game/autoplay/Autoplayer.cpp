#include "game/autoplay/Autoplayer.h"

#include <cmath>
#include <limits>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/KeyTag.h"
#include "game/enemies/Enemy.h"
#include "game/level/Door.h"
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

bool Autoplayer::GroundAhead(engine::App& app, engine::Vector2 from, int direction) const {
  engine::Vector2 probe{from.x + 1.2f * static_cast<float>(direction), from.y + 0.5f};
  // Level geometry only: an enemy or a coin below is not a floor.
  auto hit = engine::Physics2D::Linecast(app, probe, probe - engine::Vector2{0, 6}, 1 << 0);
  return hit && hit.gameObject && hit.gameObject->CompareTag(KeyTag::Ground);
}

// Jumping straight up under a ledge only bumps the head: step out past the ledge's end, then
// run at it and jump twice, the second time near the top of the first.
void Autoplayer::ClimbTo(engine::App& app, Player& hero, engine::Vector2 target) {
  const double now = app.time().time;
  const engine::Vector2 me = hero.transform().position().xy();
  auto ledge = engine::Physics2D::Linecast(app, target + engine::Vector2{0, 0.3f}, target - engine::Vector2{0, 3}, 1 << 0);
  auto* box = ledge ? dynamic_cast<engine::BoxCollider2D*>(ledge.collider) : nullptr;
  if (!box) return HoldMove(app, target.x < me.x ? -1 : 1);
  const engine::Transform& t = ledge.gameObject->transform();
  const float center = t.position().x + box->offset.x;
  const float half = 0.5f * box->size.x * std::fabs(t.lossyScale().x);
  const int side = me.x < center ? -1 : 1;            // which end of the ledge the hero is at
  const float edge = center + static_cast<float>(side) * half;
  const float outside = (me.x - edge) * static_cast<float>(side);  // > 0: beyond the end
  if (!climbing_ && hero.onGround && outside < 1.0f) return HoldMove(app, side);
  climbing_ = true;
  const float vy = hero._rigidbody ? hero._rigidbody->velocity().y : 0;
  if (hero.onGround) {
    // Take off only with open sky above: under another ledge the jump only bumps the head.
    auto roof = engine::Physics2D::Linecast(app, me + engine::Vector2{0, 1.8f}, me + engine::Vector2{0, 4.5f}, 1 << 0);
    if (roof) return HoldMove(app, outside > 1.6f ? -side : side);
    HoldMove(app, 0);  // straight up first, clear of the ledge's underside
    if (now >= nextJump_) {
      Tap(app, "btnJump", Finger::Action);
      nextJump_ = now + 0.25;
    }
    return;
  }
  if (hero.jumpStep == 1 && vy < 1.5f && now >= nextJump_) {
    Tap(app, "btnJump", Finger::Action);  // near the top: the second jump, and over onto the ledge
    nextJump_ = now + 0.25;
  }
  HoldMove(app, hero.jumpStep >= 2 ? -side : 0);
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

  if (hero.onGround && !(nearest && nearest->transform().position().y - me.y > 1.2f)) climbing_ = false;
  int direction = 1;  // the way on is to the right, or back to the exit once it opens
  if (Door* door = app.FindObjectOfType<Door>(); door && door->unlocked())
    direction = door->transform().position().x < me.x ? -1 : 1;
  if (nearest) {  // hunt the nearest one down, however far: the stage waits for it
    engine::Vector2 at = nearest->transform().position().xy();
    float dx = at.x - me.x, dy = at.y - me.y;
    direction = dx < 0 ? -1 : 1;
    if (std::fabs(dx) < attackReach && dy < -1.2f) direction = heldOrRight();  // below: walk off the ledge
    else if (std::fabs(dx) < 4.5f && dy > 1.2f) {
      return ClimbTo(app, hero, at);  // above, on a ledge: take a run-up and jump from the side
    }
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
