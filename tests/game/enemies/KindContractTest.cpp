/*
 * Checks the behaviour that the melee kinds and the archer share through their base class, then
 * what an animation hook does when its kind is not on the parent. The first part runs three tests
 * for each row of a table, with the prefab path and a hero position as parameters. The second part
 * builds hooks by hand, on the wrong parent or on none, and counts the warnings in a log capture.
 * A capture holds only what is logged during its own lifetime, so it has to exist before the step
 * it judges.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EnemyFixture.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/enemies/Creeper.h"
#include "game/enemies/Enderman.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/Golem.h"
#include "game/enemies/Piglet.h"
#include "game/enemies/Pigman.h"
#include "game/enemies/Skeleton.h"
#include "game/enemies/Zombie.h"

namespace inkblade::enemies_test {
namespace {

// A fragment of the warning's text. Rewording the message in the hook without changing this would
// make the zero counts pass for nothing.
constexpr std::string_view kNoKindWarning = "Animation hook on";

// Each matching record adds one, since the bool result converts to 0 or 1. Both the level and the
// text must match.
int NoKindWarnings(const engine::LogCapture& logs) {
  int n = 0;
  for (const engine::LogRecord& r : logs.records())
    n += r.level == engine::LogLevel::Warn && r.message.find(kNoKindWarning) != std::string::npos;
  return n;
}

// What every melee kind shares through the base: one table instead of a copy per kind.
struct KindCase {
  std::string path;
  float heroX;  // inside this kind's attack sensor
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.path; }

class KindContract : public EnemyWorld, public testing::WithParamInterface<KindCase> {
 protected:
  // Places the hero first, then the enemy at 0. A hook that is not found is reported here but does
  // not stop the test, so callers assert on both pointers before going on.
  Enemy* SpawnKind(float heroX) {
    Hero(heroX);
    Enemy* e = Spawn(GetParam().path, 0);
    hook = e ? e->gameObject().GetComponentInChildren<EnemyAnim>() : nullptr;
    EXPECT_NE(hook, nullptr);
    return e;
  }
  // Reads whatever clip is current on the action layer, so it stands for the death clip only after
  // the state has been checked to be "Dead".
  float DeadClipTime() const { return hook->animator->CurrentState(EnemyAnim::kLayer).normalizedTime; }
  EnemyAnim* hook = nullptr;
};

TEST_P(KindContract, AttackStartsTheSwingAndStopAttackCoroutineEndsIt) {
  Enemy* e = SpawnKind(GetParam().heroX);
  ASSERT_TRUE(e && hook);
  ASSERT_GE(RunUntil([&] { return e->isReadyAttack; }, 1), 0);
  EXPECT_TRUE(e->IsRoutineRunning(Enemy::kAttackRoutine));
  // The hero stays inside the sensor afterwards, so the second that follows also shows that the
  // routine does not start again by itself.
  e->StopAttackCoroutine();  // still in the wind-up: the swing never shows
  EXPECT_FALSE(e->IsRoutineRunning(Enemy::kAttackRoutine));
  Run(1.0f);
  EXPECT_FALSE(e->IsRoutineRunning(Enemy::kAttackRoutine));
  EXPECT_NE(hook->CurrentState(), "Attack");
  EXPECT_TRUE(log->damage.empty());
}

TEST_P(KindContract, HitStunsUnlessDead) {
  engine::LogCapture logs;
  // At -20 the hero is out of reach, so no swing competes with the stun for the action layer.
  Enemy* e = SpawnKind(-20);
  ASSERT_TRUE(e && hook);
  Frames(2);
  EXPECT_EQ(NoKindWarnings(logs), 0);  // the hook found its own kind
  e->ChangeHp(1);
  Frames(1);
  EXPECT_EQ(hook->CurrentState(), "Stun");
  e->ChangeHp(1000);
  Frames(2);
  ASSERT_TRUE(e->isdie);
  // Calls the reaction directly, going around ChangeHp, to show that Hit itself leaves a dead
  // enemy's clip alone.
  e->Hit();
  Frames(1);
  EXPECT_EQ(hook->CurrentState(), "Dead");
}

TEST_P(KindContract, DyingTwicePostsOneDeathAndPlaysTheDeathClipOnce) {
  Enemy* e = SpawnKind(-20);
  ASSERT_TRUE(e && hook);
  Frames(2);
  e->EnemyDie();
  EXPECT_TRUE(e->isdie);
  EXPECT_EQ(log->enemyDie, 1);
  Frames(3);
  EXPECT_EQ(hook->CurrentState(), "Dead");
  float before = DeadClipTime();
  e->EnemyDie();
  Frames(1);
  EXPECT_EQ(log->enemyDie, 1);
  EXPECT_EQ(hook->CurrentState(), "Dead");
  // A restarted clip would be back near zero after one frame, so a larger time proves that the
  // same playback went on.
  EXPECT_GT(DeadClipTime(), before);  // not restarted
}

// The hero's distance differs by row because the sensors do: 0.9 is used for the zombie, 1.8 for
// the enderman. A new kind needs a distance inside its own sensor, or the attack test times out.
INSTANTIATE_TEST_SUITE_P(MeleeKinds, KindContract,
                         testing::Values(KindCase{"Enemy/Zombie", 0.9f}, KindCase{"Enemy/Piglet", 0.9f},
                                         KindCase{"Enemy/PigletSlide", 0.9f}, KindCase{"Enemy/Golem", 1.2f},
                                         KindCase{"Enemy/Enderman", 1.8f}, KindCase{"Enemy/Pigman", 1.0f},
                                         KindCase{"Enemy/Creeper", 0.9f}),
                         [](const testing::TestParamInfo<KindCase>& info) {
                           // Test names may not contain a slash, so only the part after it is
                           // kept: "Enemy/PigletSlide" becomes PigletSlide.
                           std::string name = info.param.path.substr(info.param.path.find('/') + 1);
                           return name;
                         });

// The archer gets its own suite with the hero farther off, at 3. The fixed name is unique only
// while there is a single row.
INSTANTIATE_TEST_SUITE_P(Archer, KindContract, testing::Values(KindCase{"Enemy/Skeleton", 3.0f}),
                         [](const testing::TestParamInfo<KindCase>&) { return std::string("Skeleton"); });

// A hook that lets a test ask for any kind on its parent.
struct ProbeHook : EnemyAnim {
  using EnemyAnim::FindKindOnParent;

 protected:
  // Gives the hook the kind it looks for by itself; the test calls the lookup directly for other
  // kinds.
  Enemy* FindKind() override { return FindKindOnParent<Zombie>(); }
};

class StrayHookTest : public EnemyWorld {};

// The warning is limited per hook, not overall: two failed lookups on the probe give one, and the
// orphan's first failure brings the total to 2.
TEST_F(StrayHookTest, FindsItsKindOnTheParentAndWarnsOnceWhenItIsNotThere) {
  Zombie* zombie = Spawn<Zombie>("Enemy/Zombie", 0);
  ASSERT_NE(zombie, nullptr);
  auto* probe = app.CreateObject("Probe", &zombie->transform())->AddComponent<ProbeHook>();
  auto* orphan = app.CreateObject("Orphan")->AddComponent<ProbeHook>();
  engine::LogCapture logs;
  EXPECT_EQ(probe->FindKindOnParent<Zombie>(), zombie);
  EXPECT_EQ(NoKindWarnings(logs), 0);
  EXPECT_EQ(probe->FindKindOnParent<Pigman>(), nullptr);
  EXPECT_EQ(probe->FindKindOnParent<Pigman>(), nullptr);
  EXPECT_EQ(NoKindWarnings(logs), 1);
  EXPECT_EQ(orphan->FindKindOnParent<Zombie>(), nullptr);
  EXPECT_EQ(NoKindWarnings(logs), 2);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warn, "Orphan: no parent"));
}

// Every kind's hook, left without its kind: no parent at all, or a parent that is a plain enemy.
TEST_F(StrayHookTest, AHookWithoutItsKindDoesNothing) {
  using AddHook = std::function<EnemyAnim*(engine::GameObject&)>;
  // AddComponent needs its type at compile time, so each hook type is wrapped in a function that
  // the loop can call.
  const std::pair<const char*, AddHook> hooks[] = {
      {"ZombieAnim", [](engine::GameObject& o) { return o.AddComponent<ZombieAnim>(); }},
      {"PigletAnim", [](engine::GameObject& o) { return o.AddComponent<PigletAnim>(); }},
      {"GolemAnim", [](engine::GameObject& o) { return o.AddComponent<GolemAnim>(); }},
      {"EndermanAnim", [](engine::GameObject& o) { return o.AddComponent<EndermanAnim>(); }},
      {"PigmanAnim", [](engine::GameObject& o) { return o.AddComponent<PigmanAnim>(); }},
      {"CreeperAnim", [](engine::GameObject& o) { return o.AddComponent<CreeperAnim>(); }},
      {"SkeletonAnim", [](engine::GameObject& o) { return o.AddComponent<SkeletonAnim>(); }},
  };
  // The union of events across the kinds. A hook answers only some of them, so the check below
  // asks for at least one delivery, not for all ten.
  const char* clipEvents[] = {"SendDamage", "PigRoll",       "PigSlide",       "PigSlideEnd", "Idle",
                              "Run",        "ActiveWarning", "DisableWarning", "LazerStart",  "LazerEnd"};
  for (const auto& [name, add] : hooks) {
    for (bool withParent : {false, true}) {
      SCOPED_TRACE(std::string(name) + (withParent ? " on a plain enemy" : " without a parent"));
      // Made anew for each case, so every count starts from zero.
      engine::LogCapture logs;
      Enemy* plain = nullptr;
      engine::Transform* parent = nullptr;
      if (withParent) {
        plain = app.CreateObject("Plain")->AddComponent<Enemy>();
        plain->isReadyAttack = true;  // a swing waiting for its hit frame, if a hook did reach it
        parent = &plain->transform();
      }
      engine::GameObject* visual = app.CreateObject("Visual", parent);
      EnemyAnim* hook = add(*visual);
      Frames(2);
      int dispatched = 0;
      for (const char* ev : clipEvents)
        dispatched += engine::SendAnimationEvent(*visual, engine::AnimationEvent{ev, 0});
      EXPECT_GE(dispatched, 1);  // at least its hit frame was delivered
      hook->SendDamage();
      hook->Attack();
      hook->Stun();
      hook->Die();
      Frames(2);
      // Two rounds of frames, the clip events and four direct calls all ran without a kind, and
      // the hook still warned just once.
      EXPECT_EQ(NoKindWarnings(logs), 1);
      if (plain) {
        EXPECT_FALSE(plain->isSendDame);
      }
      EXPECT_TRUE(log->damage.empty());
      EXPECT_EQ(log->shakeLow, 0);
      // The visual goes first and by itself, because in the case without a parent nothing else
      // would take it along.
      app.Destroy(visual);
      if (plain) app.Destroy(&plain->gameObject());
      Frames(1);
    }
  }
}

}  // namespace
}  // namespace inkblade::enemies_test
