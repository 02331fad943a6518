/*
 * Checks how a hero loses health, is stunned, dies, revives, collects pickups and wins. A test
 * stands the hero on a floor, posts bus events as the rest of the game would, steps simulated time
 * and then reads the hero's fields, its physics body, its animator and the log of events it posted
 * in reply. Much of what is tested is timing: recoveries and the final loss fall due some time
 * after the event that caused them, and they can overlap.
 */
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "game/player/KeyBoolTrigger.h"
#include "game/player/PlayerBodyCollider.h"
#include "game/player/PlayerRangeAttack.h"

namespace inkblade::player_test {
namespace {

class Health : public HeroWorld {
 protected:
  // The box is a trigger, so the hero can overlap it without being pushed. The tag alone tells one
  // pickup from another.
  engine::GameObject* Pickup(const std::string& tag, engine::Vector2 at) {
    auto* o = app.CreateObject(tag + "Pickup");
    o->tag = tag;
    o->layer = 2;
    o->transform().SetPosition({at.x, at.y, 0});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {0.5f, 0.5f};
    box->isTrigger = true;
    return o;
  }
  bool Dead() const { return hero->isDie; }
};

TEST_F(Health, AHitCostsHealthAndControlForPointThreeSeconds) {
  GroundedHero();
  Post<EventID::DameToPlayer>(25.0f);
  EXPECT_EQ(hero->currentHp, 75);
  // The payload is the damage as a share of total health, not the health left: 25 of 100 gives
  // 0.25.
  ASSERT_EQ(log->hpFractions, (std::vector<float>{0.25f}));
  EXPECT_TRUE(hero->isHit);
  EXPECT_FALSE(hero->isCanControl);
  EXPECT_EQ(hero->curSpeed, 0);
  EXPECT_TRUE(animator->IsTriggerSet(KeyBoolTrigger::hurt));
  EXPECT_TRUE(hero->parHurt->isPlaying());
  // Posted while the hit still holds control, so all three must be dropped, not queued for later.
  Post<EventID::PlayerJump>();
  Post<EventID::PlayerAttack>();
  Post<EventID::PlayerDash>();
  EXPECT_EQ(hero->jumpStep, 0);
  EXPECT_TRUE(hero->isEndAnim);
  EXPECT_FALSE(hero->isDashing);
  // Posting advances no time, so this is still the moment of the hit.
  double hit = now();
  double back = RunUntil([&] { return hero->isCanControl; }, 1);
  // The tolerance is one 0.02 s step plus a little for rounding.
  EXPECT_NEAR(back - hit, 0.3, 0.021);
  EXPECT_FALSE(hero->isHit);
  EXPECT_EQ(hero->curSpeed, hero->speed);
}

// Stun and hit share the same control flag, and whichever recovery falls due first gives control
// back: 0.5 s of stun plus the hit's 0.3 s makes 0.8 s, before the stun's full second.
TEST_F(Health, AStunLastsOneSecondAndAHitDuringItEndsItAtItsOwnRecovery) {
  GroundedHero();
  Post<EventID::BotHitPlayer>(10.0f);
  EXPECT_TRUE(animator->IsTriggerSet(KeyBoolTrigger::stun));
  double stunned = now();
  Post<EventID::PlayerMoveRight>();
  float x = pos().x;
  Run(0.5f);
  EXPECT_FLOAT_EQ(pos().x, x);  // no running while stunned
  EXPECT_FALSE(hero->isCanControl);
  Post<EventID::DameToPlayer>(10.0f);
  double back = RunUntil([&] { return hero->isCanControl; }, 1);
  EXPECT_NEAR(back - stunned, 0.8, 0.021);  // the hit's 0.3 s recovery comes first
  // The stun costs health as well: 100 - 10 - 10.
  EXPECT_EQ(hero->currentHp, 80);
  Run(0.1f);
  // The move posted during the stun is remembered, so the hero runs off with no new press. At 5.5
  // units a second, 0.1 s covers about 0.55.
  EXPECT_GT(pos().x, x + 0.3f);

  Post<EventID::PlayerStopMove>();
  // 0.8 + 0.1 + 0.2 s is past the first stun's full second. Without this wait its leftover
  // recovery could cut the next stun short.
  Run(0.2f);                           // the first stun's own recovery has passed too
  Post<EventID::BotHitPlayer>(10.0f);  // a stun on its own: one second
  double again = now();
  back = RunUntil([&] { return hero->isCanControl; }, 2);
  EXPECT_NEAR(back - again, 1.0, 0.021);
}

TEST_F(Health, ALethalHitPostsHealthThenDeathThenTheRevivalOfferAndFreezesTheHero) {
  GroundedHero();
  Post<EventID::DameToPlayer>(150.0f);
  // The order matters here: the health report comes first, and the offer only after the death.
  EXPECT_EQ(log->events, (std::vector<std::string>{"UpdateHpHero", "PlayerDie", "PreRevival"}));
  EXPECT_FLOAT_EQ(log->hpFractions[0], 1.5f);  // overkill is reported as it is
  EXPECT_EQ(hero->currentHp, 0);
  EXPECT_TRUE(hero->isDie);
  EXPECT_FALSE(hero->isCanControl);
  EXPECT_TRUE(animator->GetBool(KeyBoolTrigger::die));
  EXPECT_TRUE(hero->parDie->isPlaying());
  // A kinematic body is not pulled down by gravity, which is what lets the hero hang in place
  // below.
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_FALSE(hero->playerBodyCollider->gameObject().activeSelf());
  EXPECT_FALSE(hero->playerRangeAttack->gameObject().activeSelf());
  EXPECT_FALSE(hero->UnderColl->activeSelf());
  engine::Vector3 at = pos();
  Run(1.5f);
  EXPECT_NEAR(pos().y, at.y, 1e-4);  // hangs where it died
  EXPECT_EQ(BaseClip(), "1_/die");
  EXPECT_EQ(log->Count("Lose"), 0);
}

TEST_F(Health, RevivalPutsTheHeroThreeUnitsUpWithFullHealthAndItLandsAgain) {
  GroundedHero();
  Post<EventID::DameToPlayer>(100.0f);
  Run(1);
  engine::Vector3 died = pos();
  // Emptied so that the checks below see only what the revival itself posts.
  log->events.clear();
  log->hpFractions.clear();
  Post<EventID::PlayerRevival>();
  // No frame has run since the post, so gravity has not yet eaten into the three units.
  EXPECT_NEAR(pos().y, died.y + 3, 1e-4);
  EXPECT_FLOAT_EQ(pos().x, died.x);
  EXPECT_EQ(hero->currentHp, hero->totalHp);
  EXPECT_FALSE(hero->isDie);
  EXPECT_TRUE(hero->isCanControl);
  EXPECT_TRUE(hero->isRevival);
  // -1 stands for a refill to full health, where a hit reports a positive share.
  EXPECT_EQ(log->hpFractions, (std::vector<float>{-1}));
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(hero->playerBodyCollider->gameObject().activeSelf());
  EXPECT_TRUE(hero->playerRangeAttack->gameObject().activeSelf());
  EXPECT_TRUE(hero->UnderColl->activeSelf());
  EXPECT_FALSE(animator->GetBool(KeyBoolTrigger::die));
  EXPECT_EQ(BaseClip(), "1_/idle active");
  // RunUntil gives a negative time when the condition is not met within the limit.
  ASSERT_GE(RunUntil([&] { return hero->onGround; }, 3), 0);
  EXPECT_NEAR(pos().y, died.y, 0.05);
  // Free to fight again once it stands.
  Run(0.6f);
  EXPECT_TRUE(hero->isEndAnim);
  Post<EventID::PlayerAttack>();
  EXPECT_FALSE(hero->isEndAnim);
}

TEST_F(Health, ASecondDeathPostsLoseOnceTwoSecondsLaterEvenWhenHitAgain) {
  GroundedHero();
  Post<EventID::DameToPlayer>(100.0f);
  Post<EventID::PlayerRevival>();
  RunUntil([&] { return hero->onGround; }, 3);
  log->events.clear();
  Post<EventID::DameToPlayer>(100.0f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"UpdateHpHero", "PlayerDie"}));  // no offer this time
  // Unlike the first death, this one leaves the body dynamic.
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
  double died = now();
  Run(1);
  Post<EventID::DameToPlayer>(5.0f);  // a projectile already in flight
  // The late hit posts PlayerDie a second time, yet it must neither delay the loss nor add
  // another.
  EXPECT_EQ(log->Count("PlayerDie"), 2);
  double lost = RunUntil([&] { return log->Count("Lose") > 0; }, 3);
  EXPECT_NEAR(lost - died, 2, 0.021);
  EXPECT_FALSE(hero->gameObject().activeSelf());
  // The late hit came one second after the death, so a loss of its own would be due at three
  // seconds. Waiting until four would show it.
  Run(2);
  EXPECT_EQ(log->Count("Lose"), 1);
}

TEST_F(Health, APickupsCompletionAppliesToTheLastOneTouched) {
  GroundedHero();
  Post<EventID::DameToPlayer>(40.0f);
  // Outlasts the hit's 0.3 s recovery, so the hero is back to normal before it touches anything.
  Run(0.4f);
  engine::GameObject* sword = Pickup(KeyTag::Sword, {0, 0.8f});
  // Gives the physics time to report the overlap to the hero's collider.
  Frames(2);
  EXPECT_EQ(hero->playerBodyCollider->RememberedPickup(), sword->GetComponent<engine::Collider2D>());
  engine::GameObject* heal = Pickup(KeyTag::Healing, {0.1f, 1.2f});
  Frames(2);
  // Nothing is given until an advert completes.
  EXPECT_EQ(hero->weaponType, WeaponType::NoWeapon);
  EXPECT_EQ(hero->currentHp, 60);
  // The healing pickup has replaced the sword as the remembered one, so this call must change
  // nothing.
  hero->playerBodyCollider->SetWeapon();  // the sword's advert completes late
  EXPECT_EQ(hero->weaponType, WeaponType::NoWeapon);
  EXPECT_TRUE(sword->activeSelf());
  hero->playerBodyCollider->Healing();
  EXPECT_EQ(hero->currentHp, hero->totalHp);
  EXPECT_FALSE(heal->activeSelf());
  // Healing reports -1 too, not the 40 points regained.
  EXPECT_EQ(log->hpFractions.back(), -1);
}

TEST_F(Health, AWeaponPickupSwitchesTheWeaponAndHidesThePickup) {
  GroundedHero();
  engine::GameObject* bow = Pickup(KeyTag::CrossBow, {0, 0.8f});
  Frames(2);
  hero->playerBodyCollider->SetWeapon();
  EXPECT_EQ(hero->weaponType, WeaponType::CrossBow);
  EXPECT_TRUE(hero->crossBow->activeSelf());
  EXPECT_FALSE(bow->activeSelf());
  // Taking the weapon also resizes the box of the range attack to suit it.
  EXPECT_EQ(hero->playerRangeAttack->boxCollider2D->size, (engine::Vector2{12.85f, 10}));
}

TEST_F(Health, WinningTakesControlAndPlaysTheWin) {
  GroundedHero();
  Post<EventID::PlayerMoveRight>();
  Frames(3);
  Post<EventID::PlayerWin>();
  EXPECT_FALSE(hero->isCanControl);
  EXPECT_FALSE(hero->isRunning);
  // The win clip may start a little after the event, so the position is sampled only once it
  // plays.
  ASSERT_GE(RunUntil([&] { return BaseClip() == "1_/win"; }, 1), 0);
  float x = pos().x;
  Run(0.5f);
  EXPECT_FLOAT_EQ(pos().x, x);
}

TEST_F(Health, AHitRecoveringAfterTheWinGivesNoControlBack) {
  GroundedHero();
  Post<EventID::DameToPlayer>(1.0f);  // its recovery is due 0.3 s later, inside the win's 1.5 s
  Post<EventID::PlayerWin>();
  Run(0.5f);
  EXPECT_FALSE(hero->isCanControl);
  const engine::Vector3 at = pos();
  Post<EventID::PlayerMoveRight>();
  Post<EventID::PlayerJump>();
  Post<EventID::PlayerDash>();
  Post<EventID::PlayerAttack>();
  // With the 0.5 s above this reaches the end of the win's 1.5 s, and none of the four commands
  // may have taken effect by then.
  Run(1);
  EXPECT_NEAR(pos().x, at.x, 1e-4);
  EXPECT_NEAR(pos().y, at.y, 0.01f);
  EXPECT_EQ(hero->jumpStep, 0);
  EXPECT_FALSE(hero->isDashing);
  EXPECT_TRUE(hero->isEndAnim);
}

}  // namespace
}  // namespace inkblade::player_test
