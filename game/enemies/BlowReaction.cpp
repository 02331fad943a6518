/*
 * Carries out a blow on an enemy and animates its visible traces. StrikeEnemy is the entry: it
 * spawns the number, finds or adds the BlowReaction, starts flash and slide, and only then takes
 * the health and reports the blow. After that BlowReaction and DamageNumber run on their own in
 * OnUpdate, counting down their timers frame by frame. Flash and number use real time that stops
 * in a pause, the slide uses scaled game time.
 */
#include "game/enemies/BlowReaction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "game/core/FightFeel.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HealthBar.h"

namespace inkblade {

using engine::Color;
using engine::Vector3;

namespace {

// Real seconds of this frame, none while the game is paused.
float FeelDelta(engine::App& app) { return app.time().timeScale > 0 ? app.time().unscaledDeltaTime : 0.0f; }

Vector3 NumberPoint(Enemy& enemy) {
  if (enemy.healthBar) return enemy.healthBar->transform().position() + Vector3{0, 0.35f, 0};
  return enemy.transform().position() + Vector3{0, 1.6f, 0};
}

}  // namespace

// Whether the blow finishes the enemy and where it stood are settled before ChangeHp, which may
// kill it. With 10 hp left, a damage of 10 counts as finishing. A blow from exactly the enemy's x
// pushes right.
void StrikeEnemy(Enemy& enemy, float damage, bool heavy, float fromX) {
  if (enemy.isdie) return;
  const bool finishing = enemy.hp - damage <= 0;
  const Vector3 at = enemy.transform().position();
  engine::App& app = enemy.app();
  SpawnDamageNumber(app, NumberPoint(enemy), damage, heavy, finishing);
  auto* reaction = enemy.gameObject().GetComponent<BlowReaction>();
  if (!reaction) reaction = enemy.gameObject().AddComponent<BlowReaction>();
  reaction->Flash();
  if (!finishing && !enemy.isBoss) reaction->Knock(at.x >= fromX ? 1.0f : -1.0f);
  enemy.ChangeHp(damage);  // may kill: the death impulse takes over from the slide
  FightFeel::Of().ReportBlow({at, damage, heavy, finishing});
}

void BlowReaction::Flash() {
  // Gathered afresh on each blow, so figures added since the last one flash too.
  figures_.clear();
  std::vector<engine::SkeletonAnimation*> found;
  gameObject().GetComponentsInChildren(found);
  for (auto* f : found) {
    figures_.emplace_back(f);
    f->flash = 0.85f;  // at once: the frame of the blow already shows it
  }
  flash_ = 1;
}

// Restarts the slide and does not add to it: a second blow with 0.04 seconds left sets 0.12 again.
void BlowReaction::Knock(float direction) {
  knockDirection_ = direction;
  knockLeft_ = kKnockSeconds;
}

void BlowReaction::OnUpdate() {
  if (flash_ > 0) {
    // After 0.07 seconds flash_ is 0.5 and the figure still shows 0.85; at 0.105 it is 0.25 and
    // shows 0.425. The last pass writes 0, which clears the flash.
    flash_ = std::max(0.0f, flash_ - FeelDelta(app()) / kFlashSeconds);
    // Full white for the first half, then easing back to the figure's colours.
    const float shown = std::min(1.0f, flash_ * 2) * 0.85f;
    for (auto& r : figures_)
      if (r) r->flash = shown;
  }
  if (knockLeft_ > 0) {
    auto* enemy = gameObject().GetComponent<Enemy>();
    // The last step is cut to the time left, so the slide covers 0.32 at any frame rate: frames of
    // 0.05 give steps of 0.05, 0.05 and 0.02.
    const float dt = std::min(knockLeft_, app().time().deltaTime);
    knockLeft_ -= dt;
    if (enemy && !enemy->isdie) transform().Translate({knockDirection_ * kKnockDistance * dt / kKnockSeconds, 0, 0});
  }
}

void DamageNumber::OnUpdate() {
  age += FeelDelta(app());
  if (age >= kLifeSeconds || !label) {
    app().Destroy(&gameObject());
    return;
  }
  const float u = age / kLifeSeconds;
  // Pops in over-size, settles, rises with a slowing drift and fades, outline with the text.
  const float pop = age < kPopSeconds ? 1.6f - 0.6f * (age / kPopSeconds) : 1.0f;
  label->size = baseSize * pop;
  // Halfway through its life the number has already risen 0.9 * 0.75 = 0.675.
  label->offset = {0, kRise * (1 - (1 - u) * (1 - u))};
  const float alpha = u < 0.55f ? 1.0f : 1.0f - (u - 0.55f) / 0.45f;
  label->color = {1, 1, 1, alpha};
}

engine::GameObject& SpawnDamageNumber(engine::App& app, Vector3 at, float damage, bool heavy, bool finishing) {
  engine::GameObject* obj = app.CreateObject("DamageNumber");
  obj->transform().SetPosition(at);
  auto* label = obj->AddComponent<engine::LabelRenderer>();
  label->sortingLayer = engine::kLayerForeground;
  label->sortingOrder = 50;
  label->text = std::to_string(static_cast<int>(std::lround(damage)));
  if (finishing) label->text += "!";
  label->textColor = finishing ? Color::Rgb(0xff4d3a) : heavy ? Color::Rgb(0xffc93a) : Color::White();
  label->outlineColor = Color::Rgb(0x1a1a24);
  auto* number = obj->AddComponent<DamageNumber>();
  number->label = label;
  number->baseSize = finishing ? 0.7f : heavy ? 0.6f : 0.45f;
  // Matches the pop's 1.6 at age 0, so the size does not jump on the first update.
  label->size = number->baseSize * 1.6f;
  return *obj;
}

}  // namespace inkblade
