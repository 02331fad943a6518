/*
 * Plays out the fights and deaths of the three spider sizes in simulated time and compares them
 * with the constants in Spider. SpiderTest adds two records to the enemy world: shotAt, filled by
 * Watch as acid appears, and announced, filled by the EnemyNewSpawn listener as a split reports
 * its children. Tests of timing subtract entries of shotAt or log->damageAt, while tests of deaths
 * compare state just before and just after ChangeHp. Some tests start a volley by setting
 * isShotting and calling ShotAcid in that order, which skips the long wait for the boss's own
 * count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/data/DataFigures.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/Coin.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/Spider.h"

namespace inkblade::enemies_test {
namespace {

constexpr float kRelease = 0.3f;                // "Spider_Attack_Shot"'s SendDamage
constexpr double kSlack = 3 * kDt;              // routines, clips and contacts move on frame boundaries
constexpr float kStill = 0.001f;                // a pace that keeps a spider where it stands
const char* const kCounted = "AcidSeenByTest";  // acid already logged

// Spiders on a long floor, with a log of every acid shot as it appears and of the children a
// split announces.
class SpiderTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    // Children are kept in the order they are announced, which the split test relies on to tell
    // left from right, and as Refs, so one that has been destroyed reads as empty.
    EventDispatcherExtension::RegisterListener<EventID::EnemyNewSpawn>(
        *log, [this](const engine::Ref<Enemy>& e) { announced.push_back(e); });
  }
  Spider* Boss(float x = 0, float speedAtk = 1) {
    // 300 hp and 10 attack, and a pace too slow to carry it out of place during a long wait.
    return Spawn<Spider>("Enemy/SpiderWow", x, 300, 10, kStill, speedAtk);
  }
  // Runs `seconds`, noting the time each acid shot first shows up.
  void Watch(float seconds) {
    // The condition returns false every time, so RunUntil goes on for the full time and serves
    // only to look at the world as it advances. Renaming an acid object marks it as logged, so it
    // is counted once however long it flies. Later calls append to shotAt.
    RunUntil(
        [&] {
          for (AcidProjectile* a : app.FindObjectsOfType<AcidProjectile>())
            if (a->gameObject().name != kCounted) {
              a->gameObject().name = kCounted;
              shotAt.push_back(now());
            }
          return false;
        },
        seconds);
  }
  int Acid() const { return static_cast<int>(app.FindObjectsOfType<AcidProjectile>().size()); }
  int Coins() const { return static_cast<int>(app.FindObjectsOfType<Coin>().size()); }

  std::vector<double> shotAt;
  std::vector<engine::Ref<Enemy>> announced;
};

TEST_F(SpiderTest, ABossFiresVolleysOfFourSixSecondsApart) {
  Hero(-30);  // behind it and out of sight: each shot turns it round first
  Spider* boss = Boss();
  ASSERT_NE(boss, nullptr);
  double born = now();
  Watch(26);
  ASSERT_EQ(shotAt.size(), 8u) << "two volleys of four";
  const double cycle = Spider::kShotWindUp + kRelease + 1.0;  // speedAtk 1
  EXPECT_NEAR(shotAt[0] - born, Spider::kVolleyEvery + Spider::kShotWindUp + kRelease, kSlack);
  // Index 4 is left out because that gap spans the pause between volleys and is checked separately
  // below.
  for (size_t i : {1u, 2u, 3u, 5u, 6u, 7u}) EXPECT_NEAR(shotAt[i] - shotAt[i - 1], cycle, kSlack) << i;
  // The count stood still through the first volley, which ended 1 / speedAtk after its last shot.
  const double firstEnded = shotAt[3] + 1.0;
  // The count toward the next volley starts from zero when the first one ends, so the gap is the
  // full kVolleyEvery plus the lead-in of a first shot.
  EXPECT_NEAR(shotAt[4] - firstEnded, Spider::kVolleyEvery + Spider::kShotWindUp + kRelease, kSlack);
  EXPECT_TRUE(boss->isFaceLeft);
  for (AcidProjectile* a : app.FindObjectsOfType<AcidProjectile>()) EXPECT_LT(a->transform().position().x, 0);
}

TEST_F(SpiderTest, AVolleyStandsTheBossStillAndItsEndSetsItGoingAgain) {
  Hero(-30);
  // A real walking pace here, unlike Boss(), so that standing still is the volley's doing and not
  // the spawn's.
  Spider* boss = Spawn<Spider>("Enemy/SpiderWow", 0, 300, 10, 1.5f, 2);
  ASSERT_NE(boss, nullptr);
  RunUntil([&] { return boss->isShotting; }, 7);
  EXPECT_EQ(boss->t, 0);
  EXPECT_EQ(boss->spiderAnim->animator->GetFloat(SpiderAnim::kMoveAmount), 0);
  float x = boss->transform().position().x;
  Run(1.0f);
  EXPECT_EQ(boss->transform().position().x, x);
  // A second into the volley the count is still zero: it does not run while shots are being fired.
  EXPECT_EQ(boss->timeLapseShotForTest(), 0);
  RunUntil([&] { return !boss->isShotting; }, 5);
  EXPECT_EQ(boss->t, 1.5f);
  EXPECT_EQ(boss->numberAcidForTest(), 0);
  EXPECT_EQ(boss->spiderAnim->animator->GetFloat(SpiderAnim::kMoveAmount), SpiderAnim::kRunning);
}

TEST_F(SpiderTest, ASpiderThatIsNoBossNeverSpitsAcid) {
  Hero(6);  // in sight but out of reach
  for (const char* path : {"Enemy/Spider", "Enemy/SpiderMini"}) {
    SCOPED_TRACE(path);
    Spider* s = Spawn<Spider>(path, 0, 100, 10, kStill);
    ASSERT_NE(s, nullptr);
    // Twice the 7 s within which the volley test expects a boss to have begun shooting.
    Watch(14);
    EXPECT_TRUE(shotAt.empty());
    EXPECT_FALSE(s->isShotting);
    app.Destroy(&s->gameObject());
    Frames(1);
  }
}

TEST_F(SpiderTest, ASpiderBitesLikeTheZombie) {
  Hero(1.2f);
  Spider* s = Spawn<Spider>("Enemy/Spider", 0, 100, 7, kStill);
  ASSERT_NE(s, nullptr);
  double start = RunUntil([&] { return s->isReadyAttack; }, 1);
  ASSERT_GE(start, 0);
  RunUntil([&] { return log->damage.size() >= 2; }, 4);
  ASSERT_EQ(log->damage.size(), 2u);
  EXPECT_EQ(log->damage[0], 7);
  constexpr float kBite = 0.32f;  // "Attack"'s SendDamage
  // With a 0.1 s wind-up the first blow lands 0.42 s after readiness; the second follows 1.42 s
  // later, as a pause of 1 s comes between bites.
  EXPECT_NEAR(log->damageAt[0] - start, 0.1 + kBite, kSlack);
  EXPECT_NEAR(log->damageAt[1] - log->damageAt[0], 0.1 + kBite + 1.0, kSlack);
}

TEST_F(SpiderTest, ABossStartsNoBiteDuringAVolley) {
  Hero(-30);
  Spider* boss = Boss();
  ASSERT_NE(boss, nullptr);
  Frames(2);
  boss->isShotting = true;
  boss->ShotAcid();  // turns it toward the hero
  // Moved only after ShotAcid has turned the boss left, so that he arrives on the side its sensor
  // faces.
  MoveHero(-1.6f);   // into its sensor
  bool bit = false;
  RunUntil(
      [&] {
        // Looked at on every frame and never reset, so even a bite that starts and breaks off
        // within the volley is caught.
        bit = bit || boss->IsRoutineRunning(Enemy::kAttackRoutine) || boss->spiderAnim->CurrentState() == "Attack";
        return !boss->isShotting;
      },
      8);
  EXPECT_TRUE(boss->isReadyAttack) << "the sensor did hand the hero over";
  EXPECT_FALSE(bit);
  EXPECT_EQ(log->damage.size(), 4u) << "the four shots, and no bite";
}

TEST_F(SpiderTest, ABossOutOfAVolleyBites) {
  Hero(1.6f);
  Spider* boss = Boss();
  ASSERT_NE(boss, nullptr);
  // The 2 s limit ends long before the first volley is due, so this blow can only be a bite.
  ASSERT_GE(RunUntil([&] { return !log->damage.empty(); }, 2), 0);
  EXPECT_FALSE(boss->isShotting);
  EXPECT_EQ(boss->spiderAnim->CurrentState(), "Attack");
}

TEST_F(SpiderTest, TheHerosDeathCutsTheVolleyUntilTheRevivalStartsOneOnTheNextFrame) {
  Hero(-30);
  Spider* boss = Boss();
  ASSERT_NE(boss, nullptr);
  Watch(Spider::kVolleyEvery + 0.6f);  // the first shot is out
  ASSERT_EQ(shotAt.size(), 1u);
  EventDispatcherExtension::PostEvent<EventID::PlayerDie>(*log);
  Watch(12);
  // One shot may already have been in progress when the death was posted, hence two at most and
  // not exactly one.
  EXPECT_LE(shotAt.size(), 2u) << "at most the shot under way";
  EXPECT_TRUE(boss->isShotting) << "the cut volley stays marked";
  EXPECT_FALSE(boss->IsRoutineRunning(Spider::kShotRoutine));
  EXPECT_LT(boss->timeLapseShotForTest(), 0.1f) << "no count toward another";

  EventDispatcherExtension::PostEvent<EventID::PlayerRevival>(*log);
  EXPECT_FALSE(boss->isShotting);
  // The revival sets the count straight to its full value, so the next frame starts a volley
  // without another wait. No frame runs between the post and these checks, so the listener must
  // have acted during the post itself.
  EXPECT_EQ(boss->timeLapseShotForTest(), Spider::kVolleyEvery);
  Frames(1);
  EXPECT_TRUE(boss->isShotting);
  EXPECT_TRUE(boss->IsRoutineRunning(Spider::kShotRoutine));
  // The total so far can be one or two, so only the increase is checked.
  const size_t before = shotAt.size();
  Watch(Spider::kShotWindUp + kRelease + 2 * kDt);
  EXPECT_EQ(shotAt.size(), before + 1);
}

// The three deaths, one line each.
TEST_F(SpiderTest, EachSizeDiesItsOwnWay) {
  // What one fatal blow should do: coins dropped, both bounds included, children announced,
  // seconds until the body is removed, then whether the figure and health bar still show and
  // whether the body is thrown upward.
  struct Case {
    const char* path;
    int coinsMin, coinsMax;
    size_t children;
    float removal;
    bool visualShown, barShown, knockedBack;
  };
  const Case cases[] = {
      {"Enemy/SpiderMini", 1, 4, 0, 1, true, false, true},
      {"Enemy/Spider", 0, 0, 2, 1, false, true, false},
      {"Enemy/SpiderWow", 15, 19, 0, Spider::kBossRemovalDelay, false, false, false},
  };
  Hero(-30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    announced.clear();
    log->enemyDie = 0;
    Spider* s = Spawn<Spider>(c.path, 0, 40, 10, kStill);
    ASSERT_NE(s, nullptr);
    Frames(5);
    // Coins from an earlier case may still be lying about, so only the difference counts.
    const int coinsBefore = Coins();
    const engine::Vector2 v0 = s->enemyrigid->velocity();
    s->ChangeHp(50);
    EXPECT_TRUE(s->isdie);
    EXPECT_EQ(log->enemyDie, 1);
    EXPECT_GE(Coins() - coinsBefore, c.coinsMin);
    EXPECT_LE(Coins() - coinsBefore, c.coinsMax);
    EXPECT_EQ(announced.size(), c.children);
    EXPECT_EQ(s->spiderAnim->gameObject().activeSelf(), c.visualShown);
    EXPECT_EQ(s->healthBar->gameObject().activeSelf(), c.barShown);
    // Thrown upward means gaining more than 1 unit per second over the speed before the blow; the
    // other sizes must gain no more than that.
    EXPECT_EQ(s->enemyrigid->velocity().y > v0.y + 1, c.knockedBack);
    if (c.visualShown) {
      Frames(1);
      EXPECT_EQ(s->spiderAnim->CurrentState(), "Dead");
      EXPECT_GT(s->parDie->particleCount(), 0);
    }
    if (s->spiderType == SpiderType::bigSpider) {
      EXPECT_TRUE(s->parDie->gameObject().activeSelf());
    }
    s->ChangeHp(50);  // a second blow to the dead changes nothing
    EXPECT_EQ(log->enemyDie, 1);
    EXPECT_EQ(announced.size(), c.children);
    engine::Ref<Spider> alive(s);
    // The two runs bracket the removal, from 0.1 s before it is due to 0.1 s after.
    Run(c.removal - 0.1f);
    EXPECT_TRUE(alive);
    Run(0.2f);
    EXPECT_FALSE(alive);
    // EnemyDie is heard twice per spider, once at the blow and again by the time the body is gone.
    EXPECT_EQ(log->enemyDie, 2);
    // Children outlive their parent and would otherwise be loose in the next case's world.
    for (const engine::Ref<Enemy>& child : announced)
      if (child) app.Destroy(&child->gameObject());
    Frames(1);
  }
}

TEST_F(SpiderTest, TheMiddleSpiderSplitsIntoTwoHalvesTwoUnitsApart) {
  Hero(-30);
  Spider* s = Spawn<Spider>("Enemy/Spider", 3, 40, 10, 2, 1.5f);
  ASSERT_NE(s, nullptr);
  Frames(3);
  // Read before the blow, as the split is centred on this point and not on the spider's own
  // position.
  const engine::Vector3 p = s->parSpawnSpider->transform().position();
  s->ChangeHp(45);
  ASSERT_EQ(announced.size(), 2u);
  auto* left = dynamic_cast<Spider*>(announced[0].Get());
  auto* right = dynamic_cast<Spider*>(announced[1].Get());
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->transform().position(), (engine::Vector3{p.x - 1, p.y, p.z}));
  EXPECT_EQ(right->transform().position(), (engine::Vector3{p.x + 1, p.y, p.z}));
  // An untouched mini, placed far off, supplies the template's pace and attack rate to compare
  // with.
  auto* fresh = app.Instantiate("Enemy/SpiderMini", {-20, 0, 0})->GetComponent<Spider>();
  for (Spider* child : {left, right}) {
    EXPECT_EQ(child->spiderType, SpiderType::mini);
    // Half of the parent's starting values: 40 hp gives 20 and 10 attack gives 5. The blow of 45
    // plays no part in it.
    EXPECT_EQ(child->hp, 20);
    EXPECT_EQ(child->starthp, 20);
    EXPECT_EQ(child->atk, 5);
    EXPECT_EQ(child->startatk, 5);
    EXPECT_EQ(child->transform().parent(), nullptr);
    EXPECT_FALSE(child->target);
    EXPECT_EQ(child->speed, fresh->speed) << "the children keep their template's pace";
    EXPECT_EQ(child->speedAtk, fresh->speedAtk);
  }
  // Has to go before the final count, which expects the two children and nothing else.
  app.Destroy(&fresh->gameObject());
  Frames(1);
  EXPECT_GT(s->parSpawnSpider->particleCount(), 0);
  // They live on as spiders of their own once the husk has gone.
  Run(1.5f);
  EXPECT_FALSE(left->isdie || right->isdie);
  EXPECT_EQ(app.FindObjectsOfType<Spider>().size(), 2u);
}

TEST_F(SpiderTest, TheBossSplitNothingCallsMakesQuarterMinisAndAnnouncesNone) {
  Hero(-30);
  Spider* boss = Boss(0);
  ASSERT_NE(boss, nullptr);
  Frames(2);
  boss->BossSpawnMiniSpider();
  std::vector<Spider*> minis;
  // This split announces nobody, so the minis have to be found by searching the world.
  for (Spider* s : app.FindObjectsOfType<Spider>())
    if (s != boss) minis.push_back(s);
  ASSERT_EQ(minis.size(), 2u);
  for (Spider* m : minis) {
    // A quarter of the boss's values: 300 / 4 = 75 hp and 10 / 4 = 2.5 attack.
    EXPECT_EQ(m->starthp, 75);
    EXPECT_EQ(m->atk, 2.5f);
  }
  EXPECT_TRUE(announced.empty());
  EXPECT_FALSE(boss->spiderAnim->gameObject().activeSelf());
}

// One figure for the three sizes, told apart by scale and skin; the hook answers every event
// the figure's clips may call and drives the walk by the parameters its kind declares.
TEST_F(SpiderTest, EachSizeWearsTheOneFigureAndItsHookAnswersItsEvents) {
  const FigureAsset* asset = FindFigure(app, KeyFigure::spider);
  ASSERT_NE(asset, nullptr);
  const FigureKind* kind = nullptr;
  for (const FigureKind& k : FigureKinds())
    if (k.name == KeyFigure::spider) kind = &k;
  ASSERT_NE(kind, nullptr);
  struct Case {
    const char* path;
    const char* skin;
  };
  float lastScale = 0;
  // The order matters: smallest first, since each scale must exceed the one before it, starting
  // from 0.
  for (Case c : {Case{"Enemy/SpiderMini", "Mini"}, Case{"Enemy/Spider", "default"}, Case{"Enemy/SpiderWow", "Boss"}}) {
    SCOPED_TRACE(c.path);
    Spider* s = Spawn<Spider>(c.path, 0);
    ASSERT_TRUE(s && s->spiderAnim);
    engine::GameObject& visual = s->spiderAnim->gameObject();
    auto* figure = visual.GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(figure && figure->hasData());
    // Compares the data object itself, so all sizes must share one loaded skeleton and not hold
    // copies.
    EXPECT_EQ(figure->skeleton().sharedData(), asset->skeleton);
    EXPECT_EQ(figure->skeleton().skinName(), c.skin);
    EXPECT_GT(visual.transform().localScale().x, lastScale) << "each size bigger than the last";
    lastScale = visual.transform().localScale().x;
    auto* receiver = visual.GetComponent<engine::AnimationEventReceiver>();
    ASSERT_NE(receiver, nullptr);
    for (const std::string& e : kind->events) EXPECT_TRUE(receiver->Has(e)) << e;
    Frames(1);
    EXPECT_EQ(s->spiderAnim->animator->GetFloat(SpiderAnim::kMoveAmount), SpiderAnim::kRunning);
    app.Destroy(&s->gameObject());
    Frames(1);
  }
  // A parameter added to the figure's kind fails here until it is one of the two names the code
  // knows.
  for (const auto& [name, type] : kind->parameters)
    EXPECT_TRUE(name == SpiderAnim::kMoveAmount || name == EnemyAnim::kMoveSpeed) << name;
}

TEST_F(SpiderTest, AHitStunsAndAShotPlaysItsOwnState) {
  Hero(-30);
  Spider* s = Boss();
  ASSERT_NE(s, nullptr);
  Frames(2);
  s->ChangeHp(1);
  Frames(1);
  EXPECT_EQ(s->spiderAnim->CurrentState(), "Stun");
  s->isShotting = true;
  s->ShotAcid();
  // Two frames past the wind-up the shot clip has begun but is still well short of its release at
  // 0.3 s, so it must be the current state, even after the stun.
  Run(Spider::kShotWindUp + 2 * kDt);
  EXPECT_EQ(s->spiderAnim->CurrentState(), "Spider_Attack_Shot");
}

}  // namespace
}  // namespace inkblade::enemies_test
