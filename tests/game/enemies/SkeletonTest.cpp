/*
 * Checks archery in two stages: arrows shot by hand, then an archer that looses its own. ArrowTest
 * calls Shot directly and follows one arrow to a wall, the hero or the end of its life, reading
 * the blows from log->damage. SkeletonTest brings archer and hero together with Engage, then steps
 * the world with Watch, which copies each newly seen arrow into loosed. Both lists keep growing
 * until cleared, so tests that loop over cases clear what they count and destroy their objects
 * before the next pass.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/Input.h"
#include "game/enemies/Arrow.h"
#include "game/enemies/Skeleton.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplates.h"

namespace inkblade::enemies_test {
namespace {

constexpr float kRelease = 0.58f;  // the "Attack" clip's SendDamage
constexpr float kWindUp = 0.1f;
// Two and a half frames of tolerance, because readiness, clip events and arrows are only seen on
// frame boundaries and both ends of a measured interval can be late.
constexpr double kSlack = 2.5 * kDt;
constexpr float kFlightY = 1.4f;

class ArrowTest : public EnemyWorld {
 protected:
  // An arrow as a shooter facing that way leaves it: mirrored when it flies left.
  Arrow* Shoot(engine::Vector2 at, bool left, float atk = 7, engine::Transform* shooter = nullptr) {
    engine::GameObject* obj = app.Instantiate("Enemy/Arrow", {at.x, at.y, 0}, shooter);
    // EXPECT and an explicit null return, since gtest's ASSERT macros only compile in functions
    // returning void.
    EXPECT_NE(obj, nullptr);
    if (!obj) return nullptr;
    if (left) obj->transform().SetLocalScale({-1, 1, 1});
    auto* arrow = obj->GetComponent<Arrow>();
    arrow->Shot(left, atk);
    return arrow;
  }
  // Dereferences the Ref, so the arrow must still exist; callers check that first if it may have
  // gone.
  float X(const engine::Ref<Arrow>& a) const { return a->transform().position().x; }
};

TEST_F(ArrowTest, StopsWhereItStrikesAWallOrFloorAndGoesASecondLater) {
  struct Case {
    const char* tag;
    int layer;
    bool stops;
  };
  const Case cases[] = {{KeyTag::Wall.c_str(), KeyLayer::Default, true},
                        {KeyTag::Ground.c_str(), KeyLayer::Default, true},
                        {KeyTag::Enemy.c_str(), KeyLayer::Enemy, false},  // an enemy's body
                        {"Untagged", KeyLayer::Default, false}};
  for (const Case& c : cases) {
    for (bool left : {false, true}) {
      SCOPED_TRACE(std::string(c.tag) + (left ? " to the left" : " to the right"));
      float side = left ? -1.0f : 1.0f;
      // Centred 3 units out and 1 wide, the block spans 2.5 to 3.5 on the arrow's side, and at 3
      // high it covers the flight line.
      engine::GameObject* block = Solid("Block", {3 * side, kFlightY}, {1, 3}, c.tag);
      block->layer = c.layer;
      engine::Ref<Arrow> arrow = Shoot({0, kFlightY}, left);
      ASSERT_TRUE(arrow);
      double shot = now();
      if (!c.stops) {
        Run(0.6f);
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(arrow->isShot);
        // Past 4.0 the arrow is clear of the block's far face at 3.5, so it cannot merely be
        // lodged inside.
        EXPECT_GT(X(arrow) * side, 4.0f);  // flew through
      } else {
        // A result below zero from RunUntil counts as the condition not being met within the
        // limit.
        ASSERT_GE(RunUntil([&] { return !arrow->isShot; }, 1), 0);
        double stopped = now();
        float at = X(arrow);
        // Its tip meets the face 2.5 units out, about 0.35 ahead of its middle.
        EXPECT_NEAR(at * side, 2.15f, 0.2f);
        // The flight time has to agree with distance over speed, which also catches an arrow that
        // starts late or slows down.
        EXPECT_NEAR(stopped - shot, 2.15 / arrow->speed, 2 * kDt + 0.02);
        EXPECT_FALSE(arrow->boxCollider2D->enabled());
        // The two runs bracket the removal: still there 0.1 s before kStuckTime is up, gone two
        // frames after it.
        Run(Arrow::kStuckTime - 0.1f);
        ASSERT_TRUE(arrow);
        EXPECT_EQ(X(arrow), at);  // stuck where it struck
        Run(0.1f + 2 * kDt);
        EXPECT_FALSE(arrow);
      }
      EXPECT_TRUE(log->damage.empty());
      // The Ref is already empty for an arrow that stuck and expired, so only one that flew on is
      // destroyed here.
      if (arrow) app.Destroy(&arrow->gameObject());
      app.Destroy(block);
      Frames(2);
    }
  }
}

TEST_F(ArrowTest, StrikingTheHeroPostsItsDamageOnceAndRemovesItAtOnce) {
  for (bool left : {false, true}) {
    SCOPED_TRACE(left ? "to the left" : "to the right");
    log->damage.clear();
    Hero(left ? -3.0f : 3.0f);
    engine::Ref<Arrow> arrow = Shoot({0, kFlightY}, left, 7);
    ASSERT_GE(RunUntil([&] { return !log->damage.empty(); }, 1), 0);
    EXPECT_FALSE(arrow);  // gone at the end of the frame it struck in
    // Half a second more gives a second post time to show up before the size is checked.
    Run(0.5f);
    ASSERT_EQ(log->damage.size(), 1u);
    EXPECT_EQ(log->damage[0], 7.0f);
    app.Destroy(hero);
    Frames(1);
  }
}

TEST_F(ArrowTest, AMissFliesLevelAtItsSpeedOnItsOwnUntilTheLifetimeCap) {
  engine::GameObject* shooter = app.CreateObject("Shooter");
  shooter->transform().SetPosition({0, 5, 0});
  engine::GameObject* obj = app.Instantiate("Enemy/Arrow", {0, 5, 0}, &shooter->transform());
  engine::Ref<Arrow> arrow = obj->GetComponent<Arrow>();
  ASSERT_TRUE(arrow && arrow->parSmoke);
  EXPECT_FALSE(arrow->parSmoke->gameObject().activeSelf());
  EXPECT_FALSE(arrow->boxCollider2D->enabled());
  // No frame passes between this reading and Shot, so the lifetime measured below runs from both
  // creation and release.
  double created = now();
  arrow->Shot(true, 3);
  EXPECT_EQ(arrow->transform().parent(), nullptr);
  EXPECT_TRUE(arrow->parSmoke->gameObject().activeSelf());
  EXPECT_TRUE(arrow->boxCollider2D->enabled());
  shooter->transform().SetPosition({6, 2, 0});  // the shooter's moves are no longer its own
  Run(1.0f);
  ASSERT_TRUE(arrow);
  // Two frames' worth of travel is allowed either way, which scales with the arrow's speed.
  EXPECT_NEAR(X(arrow), -arrow->speed * 1.0f, arrow->speed * 2 * kDt);
  EXPECT_EQ(arrow->transform().position().y, 5.0f);
  double gone = RunUntil([&] { return !arrow; }, EnemyProjectile::kLifeTime);
  ASSERT_GE(gone, 0);
  EXPECT_NEAR(now() - created, EnemyProjectile::kLifeTime, kSlack);
  EXPECT_TRUE(log->damage.empty());
}

// An archer in a fight, and every arrow it looses, noted on the frame it appears.
class SkeletonTest : public EnemyWorld {
 protected:
  // Values copied on the frame of sighting, because the arrow may have struck and gone by the time
  // a test reads them.
  struct Loosed {
    double at;
    engine::Vector3 from;
    bool detached, flying, left;
    float atk;
  };

  // Spawns the archer with 100 hp, 6 attack, speed 2 and attack rate 1, and returns the moment it
  // is ready to attack, or a value below zero if it never is within a second.
  double Engage(float heroX) {
    Hero(heroX);
    skeleton = Spawn<Skeleton>("Enemy/Skeleton", 0, 100, 6, 2, 1);
    return RunUntil([&] { return skeleton->isReadyAttack; }, 1);
  }
  void Watch(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) {
      Frames(1);
      std::set<Arrow*> seen;
      for (Arrow* a : app.FindObjectsOfType<Arrow>()) {
        seen.insert(a);
        // New means absent on the previous frame. Since last is replaced and not added to, an
        // address reused by a later arrow still counts once a frame has gone by without it.
        if (!last.count(a))
          loosed.push_back(
              {now(), a->transform().position(), a->transform().parent() == nullptr, a->isShot, a->isLeft, a->Atk()});
      }
      last = std::move(seen);
    }
  }
  float MoveAmount() const { return skeleton->skeletonAnim->animator->GetFloat(SkeletonAnim::kMoveAmount); }

  Skeleton* skeleton = nullptr;
  std::vector<Loosed> loosed;
  std::set<Arrow*> last;
};

TEST_F(SkeletonTest, LoosesOneArrowPerDrawAtItsReleaseFrameAndTheArrowCarriesTheBlow) {
  for (float heroX : {4.0f, -4.0f}) {
    SCOPED_TRACE(heroX);
    loosed.clear();
    log->damage.clear();
    double start = Engage(heroX);
    ASSERT_GE(start, 0);
    // Measured from readiness, the releases fall at 0.68 s and 0.68 + 1.68 = 2.36 s; a third would
    // come at 4.04 s, outside the window.
    Watch(3.5f);
    engine::Vector3 point = skeleton->ArrowPoint->transform().position();  // it stood still meanwhile
    // Two draws in 3.5 s: release at 0.68 s, then 1 s of pause and the next wind-up and draw.
    ASSERT_EQ(loosed.size(), 2u);
    EXPECT_NEAR(loosed[0].at - start, kWindUp + kRelease, kSlack);
    EXPECT_NEAR(loosed[1].at - loosed[0].at, kWindUp + kRelease + 1.0f, kSlack);
    for (const Loosed& l : loosed) {
      EXPECT_TRUE(l.detached && l.flying);
      EXPECT_EQ(l.left, heroX < 0);
      EXPECT_EQ(l.atk, 6.0f);
    }
    // The arrow is noted before it has travelled, so its position must match the bow's point
    // almost exactly.
    EXPECT_NEAR(loosed[0].from.x, point.x, 1e-4);
    EXPECT_NEAR(loosed[0].from.y, point.y, 1e-4);
    // The skeleton posts nothing itself: each arrow strikes once.
    ASSERT_EQ(log->damage.size(), 2u);
    EXPECT_EQ(log->damage[0], 6.0f);
    EXPECT_EQ(MoveAmount(), 0.0f);  // stands while it shoots
    app.Destroy(&skeleton->gameObject());
    app.Destroy(hero);
    Frames(2);
  }
}

TEST_F(SkeletonTest, NoArrowWhenTheHeroIsGoneBeforeTheRelease) {
  for (bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "the hero dies" : "the hero walks out of range");
    loosed.clear();
    ASSERT_GE(Engage(4), 0);
    // Stops 0.4 s in: the 0.1 s wind-up is over and the draw is 0.3 s old, still 0.28 s short of
    // its release.
    Run(kWindUp + 0.3f);
    EXPECT_EQ(skeleton->skeletonAnim->CurrentState(), "Attack");
    EXPECT_EQ(MoveAmount(), 0.0f);
    if (dies)
      EventDispatcherExtension::PostEvent<EventID::PlayerDie>(*log);
    else
      MoveHero(30);
    // The cancelled release would have fallen well inside this stretch.
    Watch(1.5f);
    EXPECT_TRUE(loosed.empty());
    EXPECT_FALSE(skeleton->IsRoutineRunning(Enemy::kAttackRoutine));
    EXPECT_EQ(MoveAmount(), SkeletonAnim::kRunAmount);  // walks on
    EXPECT_TRUE(log->damage.empty());
    app.Destroy(&skeleton->gameObject());
    app.Destroy(hero);
    Frames(2);
  }
}

// The hero as the game builds it: its body collider is a trigger on a child object, which the
// arrow has to meet as well as a plain body.
TEST_F(SkeletonTest, AnArrowWoundsTheRealHeroOncePerShot) {
  app.AddSubsystem<engine::Input>();
  RegisterPlayerTemplates(app);
  engine::GameObject* o = app.Instantiate(kHeroTemplatePath, {4, 0.02f, 0});
  ASSERT_NE(o, nullptr);
  auto* player = o->GetComponent<Player>();
  skeleton = Spawn<Skeleton>("Enemy/Skeleton", 0, 100, 6, 2, 1);
  Run(0.2f);
  float full = player->currentHp;
  // Two blows of 6 must leave the hero alive, or the subtraction at the end would not hold.
  ASSERT_GT(full, 12.0f);
  Watch(3.0f);  // two draws
  EXPECT_EQ(loosed.size(), 2u);
  EXPECT_EQ(log->damage.size(), 2u);
  EXPECT_FLOAT_EQ(player->currentHp, full - 12.0f);
}

}  // namespace
}  // namespace inkblade::enemies_test
