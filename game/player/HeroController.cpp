// The hero's animation controller: one base layer; every action is entered from any state by
// its trigger (never while dead) and goes back to idle, run or fall when its clip ends.
#include <string>

#include "engine/anim/AnimatorController.h"
#include "game/player/HeroFigure.h"
#include "game/player/KeyBoolTrigger.h"

namespace inkblade {
namespace {

using engine::ConditionMode;
using KB = KeyBoolTrigger;

std::string Clip(const char* name) { return std::string("1_/") + name; }

// Leaves a finished action for whatever the hero is doing now.
void Settle(engine::AnimatorLayer& l, const std::string& from, float exitTime = 1, float blend = 0.08f) {
  l.Transition(from, Clip("run")).ExitTime(exitTime).Blend(blend).When(KB::run).When(KB::onGround);
  l.Transition(from, Clip("fall")).ExitTime(exitTime).Blend(blend).When(KB::onGround, ConditionMode::IfNot);
  l.Transition(from, Clip("idle active")).ExitTime(exitTime).Blend(blend);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MakeHeroController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->Bool(KB::die);
  c->Trigger(KB::arrowup).Trigger(KB::arrowstraight);
  c->Bool(KB::run);
  c->Trigger(KB::dash).Trigger(KB::endDash).Trigger(KB::stun).Trigger(KB::hurt);
  c->Trigger(KB::combo1).Trigger(KB::combo2).Trigger(KB::combo3);
  c->Trigger(KB::jump).Trigger(KB::fall).Trigger(KB::win).Trigger(KB::firstAnim);
  c->Trigger(KB::sword1).Trigger(KB::sword2).Trigger(KB::sword3);
  c->Bool(KB::onGround);

  auto& l = c->Layer("Base Layer");
  l.defaultState = Clip("idle active");
  // States are named after their clips, so a state can be played by its clip's name.
  for (const char* looped : {"idle active", "run", "fall", "stun", "win", "skin free"})
    l.State(Clip(looped), Clip(looped), true);
  for (const char* once : {"jump", "dash", "dash end", "punch 1", "punch 2", "punch 3", "sword 1", "sword 2", "sword 3",
                           "crossbow straight", "crossbow up", "hurt", "die", "first"})
    l.State(Clip(once), Clip(once), false);
  for (auto& s : l.states)
    if (s.name == Clip("stun")) s.loop = false;

  // The death pose holds while "die" is true; revival jumps straight to idle.
  l.FromAny(Clip("die")).When(KB::die).Blend(0.05f);
  l.Transition(Clip("die"), Clip("idle active")).When(KB::die, ConditionMode::IfNot).Blend(0.1f);

  struct Action {
    const std::string& trigger;
    const char* clip;
    float blend;
  };
  // In this order: a hit set in the same frame as a shot plays first, then the shot.
  const Action actions[] = {
      {KB::hurt, "hurt", 0.02f},
      {KB::stun, "stun", 0.04f},
      {KB::combo1, "punch 1", 0.03f},
      {KB::combo2, "punch 2", 0.03f},
      {KB::combo3, "punch 3", 0.03f},
      {KB::sword1, "sword 1", 0.03f},
      {KB::sword2, "sword 2", 0.03f},
      {KB::sword3, "sword 3", 0.03f},
      {KB::arrowstraight, "crossbow straight", 0.03f},
      {KB::arrowup, "crossbow up", 0.03f},
      {KB::dash, "dash", 0.02f},
      {KB::win, "win", 0.1f},
  };
  for (auto& a : actions)
    l.FromAny(Clip(a.clip)).When(a.trigger).When(KB::die, ConditionMode::IfNot).Blend(a.blend).ToSelf();
  // Jumping and falling never cut an attack short: its hit and end frames must play.
  for (const char* from : {"idle active", "run", "fall", "jump", "dash", "dash end", "first", "hurt", "stun"}) {
    l.Transition(Clip(from), Clip("jump")).When(KB::jump).Blend(0.04f);
    if (std::string(from) != "fall") l.Transition(Clip(from), Clip("fall")).When(KB::fall).Blend(0.12f);
  }
  l.Transition(Clip("dash"), Clip("dash end")).When(KB::endDash).Blend(0.03f);
  // The landing flourish waits for the hero to stand: it never cuts into an attack or a run.
  l.Transition(Clip("idle active"), Clip("first")).When(KB::firstAnim).Blend(0.06f);

  // Ground locomotion.
  l.Transition(Clip("idle active"), Clip("run")).When(KB::run).When(KB::onGround).Blend(0.08f);
  l.Transition(Clip("run"), Clip("idle active")).When(KB::run, ConditionMode::IfNot).Blend(0.1f);
  l.Transition(Clip("fall"), Clip("run")).When(KB::onGround).When(KB::run).Blend(0.06f);
  l.Transition(Clip("fall"), Clip("idle active")).When(KB::onGround).Blend(0.06f);
  l.Transition(Clip("jump"), Clip("idle active")).ExitTime(1).When(KB::onGround).Blend(0.08f);

  for (const char* done : {"punch 1", "punch 2", "punch 3", "sword 1", "sword 2", "sword 3", "crossbow straight",
                           "crossbow up", "hurt", "stun", "dash end", "first"})
    Settle(l, Clip(done));
  return c;
}

}  // namespace inkblade
