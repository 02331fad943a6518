/*
 * Checks the hero's attacks with bare hands, sword and crossbow against enemies that stand still.
 * An attack picks a combo or arrow trigger, the animation reaches its hit frame, and then the
 * enemies in the hero's list take damage or a bolt is let loose. That list is filled by the
 * weapon's range box, so tests place enemies, let frames pass for them to enter, and attack after
 * that. Most tests check the trigger right after the attack, before a frame can consume it, and
 * then run until the damage, the bolt or the end of the swing shows up.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "game/player/ArrowPlayer.h"
#include "game/player/KeyBoolTrigger.h"
#include "game/player/PlayerRangeAttack.h"

namespace inkblade::player_test {
namespace {

class Combat : public HeroWorld {
 protected:
  // The combo trigger the last attack set, or "" when none is pending.
  std::string PendingAttack() const {
    for (const std::string* t :
         {&KeyBoolTrigger::combo1, &KeyBoolTrigger::combo2, &KeyBoolTrigger::combo3, &KeyBoolTrigger::sword1,
          &KeyBoolTrigger::sword2, &KeyBoolTrigger::sword3, &KeyBoolTrigger::arrowup, &KeyBoolTrigger::arrowstraight})
      if (animator->IsTriggerSet(*t)) return *t;
    return "";
  }
  // Spawns enemies one step apart, so they enter the range box in this order.
  std::vector<StillEnemy*> Line(std::initializer_list<engine::Vector2> at, float hp = 100) {
    std::vector<StillEnemy*> out;
    for (auto p : at) {
      out.push_back(SpawnEnemy(p.x, p.y, hp));
      Frames(1);
    }
    // One more frame gives the last enemy's entry time to reach the list.
    Frames(1);
    return out;
  }
  // Keeps the list's order, which the tests compare along with its content.
  std::vector<Enemy*> Listed() const {
    std::vector<Enemy*> out;
    for (auto& e : hero->enemies) out.push_back(e.Get());
    return out;
  }
};

TEST_F(Combat, ComboFollowsItsSequenceWithSevenInTenOddsFromTheFirstStep) {
  GroundedHero();
  // A fixed seed makes the 4000 draws the same on each run, so the tolerance below cannot fail at
  // random.
  app.random().Seed(20261223);
  // Indexed by combo step 1 to 3; row and column 0 stay unused. to[a][b] counts how often step a
  // was followed by step b.
  int from[4] = {}, to[4][4] = {};
  for (int i = 0; i < 4000; ++i) {
    int step = hero->atkCombo;
    hero->isEndAnim = true;  // as the attack's end frame would
    hero->Attack();
    EXPECT_EQ(PendingAttack(), "combo" + std::to_string(step));
    ++from[step];
    ++to[step][hero->atkCombo];
  }
  // The steps that must not occur. Staying at 1 is not among them, as it is the other outcome of
  // the draw from step 1; 2 always leads to 3, and 3 to 1.
  EXPECT_EQ(to[1][3] + to[2][1] + to[2][2] + to[3][2] + to[3][3], 0);
  EXPECT_EQ(to[2][3], from[2]);
  EXPECT_EQ(to[3][1], from[3]);
  double advance = static_cast<double>(to[1][2]) / from[1];
  // Step 1 comes up in roughly 1670 of the 4000 attacks, which gives a standard deviation of about
  // 0.011. The tolerance of 0.04 is some three and a half times that.
  EXPECT_NEAR(advance, 0.7, 0.04) << from[1] << " attacks from step 1";
}

TEST_F(Combat, SwordFollowsTheSameStepsAndAnAttackDuringAnAttackDoesNothing) {
  GroundedHero(WeaponType::Sword);
  // Starts at step 2 because the moves from 2 to 3 and from 3 to 1 involve no chance.
  hero->atkCombo = 2;
  Post<EventID::PlayerAttack>();
  EXPECT_EQ(PendingAttack(), KeyBoolTrigger::sword2);
  // atkCombo moves on as soon as the attack starts, so it already names the next step while the
  // current one is being played.
  EXPECT_EQ(hero->atkCombo, 3);
  Post<EventID::PlayerAttack>();  // still swinging
  EXPECT_EQ(hero->atkCombo, 3);
  ASSERT_GE(RunUntil([&] { return hero->isEndAnim; }, 1), 0);
  Post<EventID::PlayerAttack>();
  EXPECT_EQ(PendingAttack(), KeyBoolTrigger::sword3);
  EXPECT_EQ(hero->atkCombo, 1);
}

TEST_F(Combat, AfterMoreThanThreeSecondsThePausedStepPlaysAndTheNextStartsOver) {
  GroundedHero();
  Run(3.2f);  // the first attack of a level never times out, however late it comes
  hero->atkCombo = 2;
  Post<EventID::PlayerAttack>();
  EXPECT_EQ(PendingAttack(), KeyBoolTrigger::combo2);
  EXPECT_EQ(hero->atkCombo, 3);
  Run(3.5f);
  Post<EventID::PlayerAttack>();
  EXPECT_EQ(PendingAttack(), KeyBoolTrigger::combo3);  // chosen before the pause
  EXPECT_EQ(hero->atkCombo, 1);                        // the pause resets what follows
  Run(0.6f);
  Post<EventID::PlayerAttack>();
  EXPECT_EQ(PendingAttack(), KeyBoolTrigger::combo1);
  Run(2.9f);  // under three seconds: no reset
  // Read before attacking, because after step 1 it may be 1 or 2 by the draw. Without a reset the
  // attack must play whichever it was.
  int next = hero->atkCombo;
  Post<EventID::PlayerAttack>();
  EXPECT_EQ(PendingAttack(), "combo" + std::to_string(next));
}

TEST_F(Combat, SwordHitsEveryListedEnemyAtOnePointFourAndSkipsTheOneMovingIntoAKilledPlace) {
  GroundedHero(WeaponType::Sword);
  auto foes = Line({{0.9f, 0}, {1.0f, 0}, {1.1f, 0}});
  // The swing walks the list by index. At index 0 this enemy dies and is removed, so foes[1]
  // slides to index 0 and foes[2] to index 1. The walk goes on at index 1 and strikes foes[2],
  // passing over foes[1].
  foes[0]->hp = foes[0]->starthp = 5;  // dies from the swing
  ASSERT_EQ(Listed(), (std::vector<Enemy*>{foes[0], foes[1], foes[2]}));
  Post<EventID::PlayerAttack>();
  ASSERT_GE(RunUntil([&] { return foes[0]->isdie; }, 1), 0);
  EXPECT_EQ(foes[1]->hp, 100);  // moved into the dead enemy's index during the walk
  EXPECT_FLOAT_EQ(foes[2]->hp, 100 - 1.4f * hero->currentAtk);
  EXPECT_EQ(Listed(), (std::vector<Enemy*>{foes[1], foes[2]}));
  // The next swing strikes both.
  RunUntil([&] { return hero->isEndAnim; }, 1);
  Post<EventID::PlayerAttack>();
  RunUntil([&] { return foes[1]->hp < 100; }, 1);
  Frames(1);
  EXPECT_FLOAT_EQ(foes[1]->hp, 100 - 1.4f * hero->currentAtk);
  // Struck by both swings, so it has lost twice what foes[1] has.
  EXPECT_FLOAT_EQ(foes[2]->hp, 100 - 2 * 1.4f * hero->currentAtk);
}

TEST_F(Combat, BareHandsHitEveryEnemyInReachAtTheHitFrameOnly) {
  GroundedHero();
  // The third stands well outside the reach of bare hands, so the list holds two and the third
  // must keep its full health.
  auto foes = Line({{0.8f, 0}, {0.9f, 0}, {4.0f, 0}});
  ASSERT_EQ(Listed().size(), 2u);
  double start = now();
  Post<EventID::PlayerAttack>();
  Frames(2);
  EXPECT_EQ(foes[0]->hp, 100);  // the fist has not landed yet
  double hit = RunUntil([&] { return foes[0]->hp < 100; }, 1);
  EXPECT_LT(hit - start, 0.16);
  EXPECT_EQ(foes[0]->hp, 90);
  EXPECT_EQ(foes[1]->hp, 90);
  EXPECT_EQ(foes[2]->hp, 100);
}

TEST_F(Combat, TheListTakesEnemiesInOrderOfEntryDropsTheDeadAndNeverAddsThem) {
  GroundedHero();
  auto foes = Line({{0.8f, 0}, {3.0f, 0}});
  EXPECT_EQ(Listed(), (std::vector<Enemy*>{foes[0]}));
  // Marked dead while still out of range, so the check concerns entering the box and not leaving
  // the list.
  foes[1]->isdie = true;
  foes[1]->transform().SetPosition({0.9f, 0, 0});
  Frames(2);
  EXPECT_EQ(Listed(), (std::vector<Enemy*>{foes[0]}));  // already dead when it entered
  foes[0]->transform().SetPosition({5, 0, 0});
  Frames(2);
  EXPECT_TRUE(Listed().empty());
  foes[0]->transform().SetPosition({0.8f, 0, 0});
  Frames(2);
  foes[0]->isdie = true;
  // The event makes the hero drop dead enemies at once; the list is checked without a frame in
  // between.
  Post<EventID::EnemyDie>();
  EXPECT_TRUE(Listed().empty());
}

TEST_F(Combat, ABossAtTheHeadOfTheListGoesBehindAnOrdinaryEnemy) {
  GroundedHero(WeaponType::CrossBow);
  StillEnemy* boss = SpawnEnemy(3, 0, 100, true);
  Frames(2);
  // Enters after the boss and stands farther away, yet ends up in front of it, so neither order of
  // entry nor distance decides here.
  StillEnemy* grunt = SpawnEnemy(6, 0);
  Frames(2);
  EXPECT_EQ(Listed(), (std::vector<Enemy*>{grunt, boss}));
  grunt->transform().SetPosition({30, 0, 0});
  Frames(2);
  EXPECT_EQ(Listed(), (std::vector<Enemy*>{boss}));  // a lone boss is the target
}

TEST_F(Combat, CrossbowBoltHomesOnAHighTargetWithArrowUpForOnePointOne) {
  GroundedHero(WeaponType::CrossBow);
  // Placed 2.5 units up, high enough for IsTargetUper and with it the upward shot.
  StillEnemy* high = SpawnEnemy(5, 2.5f);
  Frames(2);
  ASSERT_EQ(Listed(), (std::vector<Enemy*>{high}));
  Post<EventID::PlayerAttack>();
  EXPECT_EQ(PendingAttack(), KeyBoolTrigger::arrowup);
  EXPECT_TRUE(hero->IsTargetUper());
  ArrowPlayer* bolt = nullptr;
  // The predicate stores the bolt as it finds it, so the pointer is valid on the very frame the
  // bolt appears.
  RunUntil([&] { return (bolt = app.FindObjectOfType<ArrowPlayer>()) != nullptr; }, 1);
  ASSERT_NE(bolt, nullptr);
  EXPECT_TRUE(bolt->isShot);
  EXPECT_TRUE(bolt->isSeeTarget);
  EXPECT_EQ(bolt->target.Get(), &high->gameObject());
  // The bolt has no parent, so the hero's later moves and flips do not carry it along.
  EXPECT_EQ(bolt->transform().parent(), nullptr);
  ASSERT_GE(RunUntil([&] { return high->hp < 100; }, 2), 0);
  EXPECT_FLOAT_EQ(high->hp, 100 - 1.1f * hero->currentAtk);
  Frames(1);
  EXPECT_EQ(app.FindObjectOfType<ArrowPlayer>(), nullptr);  // gone on the hit
}

TEST_F(Combat, ATargetBehindTheHeroGetsAStraightBoltThatSticksInTheWall) {
  GroundedHero(WeaponType::CrossBow);
  Solid("Wall", {8, 3}, {1, 8}, KeyTag::Wall);
  StillEnemy* behind = SpawnEnemy(-0.5f, 0);
  Frames(2);
  ASSERT_EQ(Listed(), (std::vector<Enemy*>{behind}));  // the crossbow box reaches behind the hero
  Post<EventID::PlayerAttack>();
  EXPECT_EQ(PendingAttack(), KeyBoolTrigger::arrowstraight);
  ArrowPlayer* bolt = nullptr;
  RunUntil([&] { return (bolt = app.FindObjectOfType<ArrowPlayer>()) != nullptr; }, 1);
  ASSERT_NE(bolt, nullptr);
  EXPECT_FALSE(bolt->isSeeTarget);
  EXPECT_FALSE(bolt->isLeft);
  float y = bolt->transform().position().y;
  ASSERT_GE(RunUntil([&] { return !bolt->isShot; }, 2), 0);
  // The wall is centred at x = 8 and 1 wide, so its near face is at 7.5. The tolerance leaves room
  // for the bolt's length and the distance covered in one frame.
  EXPECT_NEAR(bolt->transform().position().x, 7.5f, 0.8f);
  EXPECT_FLOAT_EQ(bolt->transform().position().y, y);
  EXPECT_EQ(behind->hp, 100);
  // 0.9 s and then 0.2 s more bracket the one second: the bolt is still there before it and gone
  // at 1.1 s.
  Run(0.9f);
  EXPECT_NE(app.FindObjectOfType<ArrowPlayer>(), nullptr);  // stuck for a second
  Run(0.2f);
  EXPECT_EQ(app.FindObjectOfType<ArrowPlayer>(), nullptr);
}

TEST_F(Combat, ABoltWithNothingInRangeFliesLeftWhenFacingLeftAndIsGoneAfterFiveSeconds) {
  GroundedHero(WeaponType::CrossBow);
  hero->FlipPlayer();
  Post<EventID::PlayerAttack>();
  ArrowPlayer* bolt = nullptr;
  double shot = RunUntil([&] { return (bolt = app.FindObjectOfType<ArrowPlayer>()) != nullptr; }, 1);
  ASSERT_NE(bolt, nullptr);
  EXPECT_TRUE(bolt->isLeft);
  EXPECT_LT(bolt->transform().localScale().x, 0);  // drawn facing the way it flies
  float x = bolt->transform().position().x;
  Frames(10);
  // Flying left lowers x by the speed times the ten frames' time.
  EXPECT_NEAR(bolt->transform().position().x, x - 10 * kDt * bolt->speed, 0.05f);
  // Waits up to 6 s, so a bolt that lives a little too long is measured and reported as such.
  double gone = RunUntil([&] { return app.FindObjectOfType<ArrowPlayer>() == nullptr; }, 6);
  EXPECT_NEAR(gone - shot, 5, 0.05);
}

TEST_F(Combat, WeaponsShowTheirVisualAndSizeTheRangeBox) {
  struct Case {
    WeaponType weapon;
    bool sword, crossBow;
    engine::Vector2 size;
  } cases[] = {
      {WeaponType::NoWeapon, false, false, {1.1f, 1.3f}},
      {WeaponType::Sword, true, false, {1.707f, 1.54825f}},
      {WeaponType::CrossBow, false, true, {12.85f, 10}},
  };
  GroundedHero();
  auto* box = hero->playerRangeAttack->boxCollider2D.Get();
  for (auto& c : cases) {
    hero->weaponType = c.weapon;
    // The visuals and the box size are checked before any frame runs, so LoadWeapon must set them
    // directly.
    hero->LoadWeapon();
    EXPECT_EQ(hero->sword->activeSelf(), c.sword);
    EXPECT_EQ(hero->crossBow->activeSelf(), c.crossBow);
    EXPECT_EQ(box->size, c.size);
    // The skeleton's weapon slot follows one frame later than the objects and the box.
    Frames(1);
    const auto& slots = hero->skeletonMecanim->skeleton().slots();
    int weapon = hero->skeletonMecanim->skeleton().data().FindSlot("weapon");
    const std::string& shown = slots[static_cast<size_t>(weapon)].attachmentName;
    EXPECT_EQ(shown, c.sword ? "sword" : (c.crossBow ? "crossbow" : ""));
  }
}

}  // namespace
}  // namespace inkblade::player_test
