/*
 * Drives an animator frame by frame and checks its states, reported clips, parameters and events.
 * The fixture puts an animator running HeroController's state machine on an object beside a
 * component that counts events; a test sets parameters or plays a state, advances time and reads
 * the result. Tests that need other transitions or events edit a copy of the controller and set
 * that, and the enemy and JSON tests bring controllers of their own. Event times are in seconds
 * from the clip's start, while normalizedTime counts clip lengths.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "support/FrameDriver.h"

namespace engine {
namespace {

using inkblade::test::kDt;

// Tests index into what is built here: transitions 3 and 4 are the two leaving Idle on combo1, and
// clip 1 is the punch. Adding or reordering entries shifts those numbers.
std::shared_ptr<AnimatorController> HeroController() {
  auto c = std::make_shared<AnimatorController>();
  c->Bool("die").Trigger("hurt").Bool("run").Float("MoveAmount").Trigger("combo1").Int("weapon").Bool("onGround", true);
  auto& base = c->Layer("Base");
  base.State("Idle", "1_/idle active")
      .State("Run", "run")
      .State("Combo1", "punch", false)
      .State("Hurt", "hurt", false)
      .State("Dead", "die", false)
      .State("Sword", "sword", false);
  // Two transitions to the same state are alternatives, while conditions chained on one transition
  // must all hold.
  base.Transition("Idle", "Run").When("run");
  base.Transition("Idle", "Run").When("MoveAmount", ConditionMode::Greater, 0.1f);
  base.Transition("Run", "Idle").When("run", ConditionMode::IfNot).When("MoveAmount", ConditionMode::Less, 0.1f);
  base.Transition("Idle", "Combo1").When("combo1");
  base.Transition("Idle", "Sword").When("combo1").When("weapon", ConditionMode::Equals, 1);
  // Exit time 1 is the full clip: the punch runs its 0.5 s, then blends for 0.1 s.
  base.Transition("Combo1", "Idle").ExitTime(1).Blend(0.1f);
  base.Transition("Hurt", "Idle").ExitTime(1);
  base.FromAny("Dead").When("die");
  base.FromAny("Hurt").When("hurt");
  c->Clip("1_/idle active", 1.0f);
  // EndAnimation sits exactly on the clip's end, so it checks that leaving at exit time does not
  // swallow the last event.
  c->Clip("punch", 0.5f).events = {{"EndAttackTurn", 0.2f}, {"EndAnimation", 0.5f}};
  c->Clip("run", 0.6f).events = {{"Step", 0.3f}};
  c->Clip("hurt", 0.3f);
  c->Clip("die", 0.8f);
  return c;
}

struct Hooks : Component {
  int hits = 0, ends = 0, steps = 0;
  void OnCreate() override {
    RegisterAnimationEvent(*this, "EndAttackTurn", [this] { ++hits; });
    RegisterAnimationEvent(*this, "EndAnimation", [this] { ++ends; });
    RegisterAnimationEvent(*this, "Step", [this] { ++steps; });
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.AddSubsystem<Animation>();
    obj = app.CreateObject("Hero");
    hooks = obj->AddComponent<Hooks>();
    anim = obj->AddComponent<Animator>();
    anim->SetController(HeroController());
  }
  // Splits the time into frames of dt; Run(kDt) is used for a single frame.
  void Run(float seconds, float dt = kDt) { inkblade::test::FrameDriver{app, dt}.Run(seconds); }
  std::string State(int layer = 0) const { return anim->CurrentState(layer).name; }

  App app;
  GameObject* obj = nullptr;
  Hooks* hooks = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepDeclarationOrderAndKinds) {
  const auto& p = anim->parameters();
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[0].name, "die");
  EXPECT_EQ(p[1].kind, ParameterKind::Trigger);
  EXPECT_EQ(p[3].kind, ParameterKind::Float);
  EXPECT_EQ(p[5].kind, ParameterKind::Int);
  EXPECT_TRUE(anim->GetBool("onGround"));  // declared default
}

TEST_F(AnimatorTest, BoolAndFloatConditionsMoveBetweenStates) {
  Run(kDt);
  EXPECT_EQ(State(), "Idle");
  anim->SetBool("run", true);
  Run(kDt);
  EXPECT_EQ(State(), "Run");
  anim->SetBool("run", false);
  anim->SetFloat("MoveAmount", 0.5f);  // both conditions must hold to stop
  Run(0.2f);
  EXPECT_EQ(State(), "Run");
  // 0 is below 0.1 and run is already false, so both conditions now hold.
  anim->SetFloat("MoveAmount", 0);
  Run(kDt);
  EXPECT_EQ(State(), "Idle");
  anim->SetFloat("MoveAmount", 0.5f);  // the float alone starts a run
  Run(kDt);
  EXPECT_EQ(State(), "Run");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
  anim->SetBool("run", true);
  Run(kDt);
  anim->SetTrigger("combo1");  // no way from Run to Combo1: the trigger stays set
  Run(0.1f);
  EXPECT_EQ(State(), "Run");
  EXPECT_TRUE(anim->IsTriggerSet("combo1"));
  anim->SetBool("run", false);
  // One transition is taken in this frame, the one to Idle; only the next frame can use the
  // waiting trigger.
  Run(kDt);  // back in Idle this frame
  EXPECT_EQ(State(), "Idle");
  Run(kDt);
  EXPECT_EQ(State(), "Combo1");
  EXPECT_FALSE(anim->IsTriggerSet("combo1"));  // used up
}

TEST_F(AnimatorTest, IntConditionPicksTheTransitionThatHoldsFirst) {
  // weapon 1 satisfies the Sword transition as well, so only list order decides.
  anim->SetInteger("weapon", 1);
  anim->SetTrigger("combo1");
  Run(kDt);
  EXPECT_EQ(State(), "Combo1");  // listed first, and it holds
  anim->Play("Idle");
  Run(0.1f);
  auto c = std::make_shared<AnimatorController>(*anim->controller());
  // Puts Sword ahead of Combo1 in the copy; the same inputs must now give the other state.
  std::swap(c->layers[0].transitions[3], c->layers[0].transitions[4]);
  anim->SetController(c);
  anim->SetInteger("weapon", 1);
  anim->SetTrigger("combo1");
  Run(kDt);
  EXPECT_EQ(State(), "Sword");
}

TEST_F(AnimatorTest, AnyStateTransitionsReachEveryStateButNotThemselves) {
  anim->SetBool("run", true);
  Run(0.1f);
  anim->SetTrigger("hurt");
  Run(kDt);
  EXPECT_EQ(State(), "Hurt");
  anim->SetBool("die", true);
  Run(kDt);
  EXPECT_EQ(State(), "Dead");
  Run(2.0f);  // "die" still holds, yet the death pose is not restarted every frame
  EXPECT_EQ(State(), "Dead");
  // 2 s of a 0.8 s clip is 2.5 lengths, as a non-looping clip's time keeps counting past 1.
  // Restarting every frame would hold it near 0.
  EXPECT_GT(anim->CurrentState(0).normalizedTime, 2.0f);
}

TEST_F(AnimatorTest, ClearingEveryTriggerByWalkingTheParameters) {
  anim->SetTrigger("hurt");
  anim->SetTrigger("combo1");
  anim->SetBool("run", true);
  // The kind check spares run, a bool that must survive the clearing.
  for (const auto& p : anim->parameters())
    if (p.kind == ParameterKind::Trigger) anim->ResetTrigger(p.name);
  EXPECT_FALSE(anim->IsTriggerSet("hurt"));
  EXPECT_FALSE(anim->IsTriggerSet("combo1"));
  EXPECT_TRUE(anim->GetBool("run"));
  Run(kDt);
  EXPECT_EQ(State(), "Run");  // a stale hurt no longer fires
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndReportsTheClip) {
  // No frame has run yet: SetController has already entered the first state.
  EXPECT_EQ(anim->CurrentClips(0).at(0).clip, "1_/idle active");
  ASSERT_TRUE(anim->Play("Dead", 0));
  EXPECT_EQ(State(), "Dead");
  EXPECT_EQ(anim->CurrentClips(0).at(0).clip, "die");
  Run(0.4f);
  EXPECT_TRUE(anim->Play("Dead", 0));  // already playing: goes on
  // 0.4 s into the 0.8 s clip, unchanged by the second Play.
  EXPECT_NEAR(anim->CurrentState(0).normalizedTime, 0.5f, 1e-4);
  EXPECT_TRUE(anim->Play("Dead", 0, 0.0f));  // with a time: starts over
  EXPECT_EQ(anim->CurrentState(0).normalizedTime, 0.0f);
  LogCapture log;
  EXPECT_FALSE(anim->Play("Nope", 0));
  EXPECT_FALSE(anim->Play("Idle", 3));
  // One record for the unknown state and one for layer 3, as the controller has a single layer.
  EXPECT_EQ(log.Count(), 2);
}

TEST_F(AnimatorTest, ExitTimeBlendsBackWhileReportingBothClips) {
  anim->SetTrigger("combo1");
  Run(kDt);
  // The first frame enters Combo1; 0.5 s more reach the end of the punch and start the 0.1 s
  // blend.
  Run(0.5f);  // punch at its end: the blend to idle starts
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_EQ(anim->CurrentClips(0).at(0).clip, "punch");
  EXPECT_EQ(anim->NextClips(0).at(0).clip, "1_/idle active");
  Run(0.1f);
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_EQ(anim->CurrentClips(0).at(0).clip, "1_/idle active");
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenAcrossALongFrame) {
  anim->SetTrigger("combo1");
  Run(kDt);
  // Long enough for the punch, its blend and some idling, so a repeat during the blend would be
  // counted.
  Run(1.0f);
  EXPECT_EQ(hooks->hits, 1);
  EXPECT_EQ(hooks->ends, 1);

  anim->SetTrigger("combo1");
  Run(kDt);
  app.RunFrame(0.3f);  // leaps over the hit frame at 0.2 s
  EXPECT_EQ(hooks->hits, 2);
  EXPECT_EQ(hooks->ends, 1);
  // The two long frames bring the punch to about 0.6 s, past its event at 0.5 s.
  app.RunFrame(0.3f);
  EXPECT_EQ(hooks->ends, 2);
  Run(1.0f);
  EXPECT_EQ(hooks->hits, 2);
  EXPECT_EQ(hooks->ends, 2);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventOncePerLoop) {
  // Raises the limit on a frame's time so that 1.3 s can pass in one.
  app.time().maximumDeltaTime = 5;
  // Keeps the animator in Run, whose way back to Idle needs run to be false.
  anim->SetBool("run", true);
  anim->Play("Run");
  app.RunFrame(1.3f);  // passes 0.3 and 0.9
  EXPECT_EQ(hooks->steps, 2);
  Run(1.2f);  // 1.5, 2.1 (the next would be at 2.7)
  EXPECT_EQ(hooks->steps, 4);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnceAndCallbackMayDestroyTheObject) {
  auto c = std::make_shared<AnimatorController>(*anim->controller());
  c->clips[1].events.push_back({"Nobody", 0.1f});
  anim->SetController(c);
  LogCapture log;
  anim->SetTrigger("combo1");
  Run(1.0f);
  anim->SetTrigger("combo1");
  Run(1.0f);
  int warnings = 0;
  for (auto& r : log.records()) warnings += r.message.find("'Nobody'") != std::string::npos;
  // The punch played twice and met the event both times.
  EXPECT_EQ(warnings, 1);

  // The object goes at 0.2 s while its punch still has 0.3 s to run. obj, hooks and anim must not
  // be used afterwards, hence the lookup by name.
  RegisterAnimationEvent(*hooks, "EndAttackTurn", [this] { app.Destroy(obj); });
  anim->SetTrigger("combo1");
  Run(1.0f);  // EndAnimation after the destroy request is not sent; nothing dangles
  EXPECT_EQ(app.Find("Hero"), nullptr);
}

TEST_F(AnimatorTest, EnemyStatesPlayedByNameOnTheUpperLayer) {
  auto c = std::make_shared<AnimatorController>();
  c->Float("MoveAmount");
  auto& base = c->Layer("Base");
  base.State("Idle", "idle").State("Walk", "walk");
  base.Transition("Idle", "Walk").When("MoveAmount", ConditionMode::Greater, 0.1f);
  auto& action = c->Layer("Action");
  action.State("Empty", "").State("Attack", "attack", false).State("Stun", "stun", false);
  action.Transition("Attack", "Empty").ExitTime(1);
  action.Transition("Stun", "Empty").ExitTime(1);
  c->Clip("attack", 0.4f).events = {{"SendDamage", 0.25f}};
  anim->SetController(c);
  int damage = 0;
  RegisterAnimationEvent(*hooks, "SendDamage", [&] { ++damage; });
  EXPECT_TRUE(anim->CurrentClips(1).empty());  // the empty state plays no clip
  anim->Play("Attack", 1);
  EXPECT_EQ(anim->CurrentClips(1).at(0).clip, "attack");
  EXPECT_EQ(State(0), "Idle");
  // Passes the event at 0.25 s and the clip's end at 0.4 s, where exit time 1 leads back to Empty.
  Run(0.5f);
  EXPECT_EQ(damage, 1);
  EXPECT_EQ(State(1), "Empty");
}

TEST(AnimatorJson, LoadsAControllerAndNamesTheBadKey) {
  const char* text = R"({
    "parameters": [{"name": "run", "type": "bool"}, {"name": "hit", "type": "trigger"},
                   {"name": "MoveAmount", "type": "float", "default": 0.5}],
    "clips": [{"name": "attack", "length": 0.4, "events": [{"time": 0.25, "function": "SendDamage"}]}],
    "layers": [{"name": "Base", "defaultState": "Walk",
      "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk", "speed": 2},
                 {"name": "Attack", "clip": "attack", "loop": false}],
      "transitions": [{"from": "Any State", "to": "Attack", "conditions": [{"parameter": "hit"}], "duration": 0.05},
                      {"from": "Attack", "to": "Idle", "exitTime": 0.9},
                      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "MoveAmount", "mode": "less", "threshold": 0.1}]}]}]
  })";
  std::string error;
  auto c = AnimatorController::FromJson(text, &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->parameters[2].defaultFloat, 0.5f);
  EXPECT_EQ(c->layers[0].states[1].speed, 2);
  EXPECT_FALSE(c->layers[0].states[2].loop);
  EXPECT_EQ(c->layers[0].transitions[0].from, kAnyState);
  EXPECT_EQ(c->layers[0].transitions[2].conditions[0].mode, ConditionMode::Less);
  EXPECT_EQ(c->FindClip("attack")->events[0].name, "SendDamage");

  App app;
  app.AddSubsystem<Animation>();
  auto* a = app.CreateObject("e")->AddComponent<Animator>();
  a->SetController(std::make_shared<AnimatorController>(*c));
  // defaultState wins over the first listed state, and the default MoveAmount of 0.5 is too high
  // for the transition to Idle.
  EXPECT_EQ(a->CurrentState(0).name, "Walk");
  a->SetFloat("MoveAmount", 0);
  app.RunFrame(kDt);
  EXPECT_EQ(a->CurrentState(0).name, "Idle");

  // A refused text gives an empty optional, with error naming the place by its path.
  EXPECT_FALSE(AnimatorController::FromJson(R"({"layers": [{"states": []}]})", &error));
  EXPECT_EQ(error, "layers[0].name: missing");
  EXPECT_FALSE(
      AnimatorController::FromJson(R"({"parameters": [{"name": "x", "type": "colour"}], "layers": []})", &error));
  EXPECT_NE(error.find("parameters[0].type"), std::string::npos);
  EXPECT_FALSE(AnimatorController::FromJson("{not json", &error));
}

}  // namespace
}  // namespace engine
