#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shapes.h"
#include "game/enemies/Coin.h"
#include "game/enemies/HealthBar.h"
#include "game/level/GamePlayManager.h"

namespace inkblade::enemies_test {
namespace {

class HealthBarTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    app.resources().Register("Test/Enemy", [](engine::GameObject& root) {
      BuildEnemyLayout(root, *root.AddComponent<Enemy>(), EnemyShape{});
    });
    enemy = Spawn("Test/Enemy", 0, 100);
    Frames(1);
  }
  float Front() const { return enemy->healthBar->hpbar1->transform().localScale().x; }
  float Trail() const { return enemy->healthBar->hpbar2->transform().localScale().x; }
  bool Shown() const { return enemy->healthBar->gameObject().activeSelf(); }
  Enemy* enemy = nullptr;
};

TEST_F(HealthBarTest, FrontDropsAtOnceAndTheTrailFollowsAfterItsDelay) {
  double hitAt = now();
  enemy->ChangeHp(30);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Front(), 0.7f);
  EXPECT_FLOAT_EQ(Trail(), 1.0f);
  RunUntil([&] { return now() - hitAt >= 0.4 - 1e-6; }, 1);
  EXPECT_FLOAT_EQ(Trail(), 1.0f);
  RunUntil([&] { return now() - hitAt >= 0.7 - 1e-6; }, 1);
  // Half the time, ease-out-quad: three quarters of the way.
  EXPECT_NEAR(Trail(), 1.0f - 0.3f * 0.75f, 0.02f);
  RunUntil([&] { return now() - hitAt >= 1.0 - 1e-6; }, 1);
  EXPECT_NEAR(Trail(), 0.7f, 1e-4);
  Run(0.5f);
  EXPECT_NEAR(Trail(), 0.7f, 1e-4);
}

TEST_F(HealthBarTest, TwoQuickHitsLeaveTheTrailAtTheFirstEnd) {
  enemy->ChangeHp(10);
  Run(0.2f);
  enemy->ChangeHp(10);
  EXPECT_FLOAT_EQ(Front(), 0.8f);
  Run(1.5f);
  EXPECT_NEAR(Trail(), 0.9f, 1e-4);
}

TEST_F(HealthBarTest, BarsStopAtZero) {
  enemy->healthBar->MinusHP(0.8f);
  Run(1.2f);
  enemy->healthBar->MinusHP(0.8f);
  EXPECT_FLOAT_EQ(Front(), 0);
  enemy->healthBar->MinusHP(0.5f);
  EXPECT_FLOAT_EQ(Front(), 0);
  Run(1.2f);
  EXPECT_FLOAT_EQ(Trail(), 0);
}

TEST_F(HealthBarTest, HidesAtTheFirstDueCheck) {
  enemy->ChangeHp(5);
  Run(2.9f);
  EXPECT_TRUE(Shown());
  Run(0.2f);
  EXPECT_FALSE(Shown());

  // Hits 2 s apart on a fresh enemy: the older chain hides the bar 1 s after the second hit,
  // and the next hit shows it again.
  Enemy* other = Spawn("Test/Enemy", 5, 100);
  Frames(1);
  other->ChangeHp(5);
  double first = now();
  Run(2.0f);
  other->ChangeHp(5);
  RunUntil([&] { return !other->healthBar->gameObject().activeSelf(); }, 3);
  EXPECT_NEAR(now() - first, 3.0, 0.03);
  other->ChangeHp(5);
  EXPECT_TRUE(other->healthBar->gameObject().activeSelf());
}

TEST_F(HealthBarTest, ATurnNeverChangesTheWayTheBarDrainsOnScreen) {
  engine::Transform& bar = enemy->healthBar->transform();
  for (int i = 0; i < 4; ++i) {
    enemy->Flip();
    EXPECT_LE(bar.lossyScale().x, 0) << "after turn " << i + 1;
  }
}

class CoinTest : public EnemyWorld {
 protected:
  Coin* Drop(float x, float y = 0.3f) {
    auto* obj = app.Instantiate("Enemy/Coin", {x, y, 0});
    EXPECT_NE(obj, nullptr);
    return obj ? obj->GetComponent<Coin>() : nullptr;
  }
};

TEST_F(CoinTest, FliesThroughEverythingThenLandsAndRests) {
  Coin* coin = Drop(0);
  Frames(1);
  EXPECT_TRUE(coin->boxCollider2D->isTrigger);
  EXPECT_GT(coin->rigidbody2DCoin->velocity().y, 5);
  EXPECT_LE(std::fabs(coin->rigidbody2DCoin->velocity().x), 2.5f + 1e-4f);  // impulse x within 5, mass 2
  Run(0.36f);
  EXPECT_FALSE(coin->isReadyForTest());
  Run(0.06f);
  EXPECT_TRUE(coin->isReadyForTest());
  EXPECT_FALSE(coin->boxCollider2D->isTrigger);
  Run(3);
  float y = coin->transform().position().y;
  EXPECT_NEAR(y, 0.18f, 0.06f);  // resting on the floor (top at 0), half its box high
  Run(1);
  EXPECT_NEAR(coin->transform().position().y, y, 1e-3);
}

TEST_F(CoinTest, HeroTouchingItInFlightGetsNothingAndPickupHappensOnce) {
  auto* manager = app.CreateObject("GamePlayManager");
  manager->SetActive(false);  // stands by for the count only; it loads no level
  auto* gpm = manager->AddComponent<GamePlayManager>();
  GamePlayManager::instance = gpm;

  Hero(0);
  Coin* coin = Drop(0, 0.5f);
  engine::Ref<engine::GameObject> ref = &coin->gameObject();
  Run(0.3f);
  EXPECT_FALSE(coin->isGetCoinForTest());
  // Walk away and come back once it has landed.
  MoveHero(-5);
  Run(2.5f);
  EXPECT_FALSE(coin->isGetCoinForTest());
  MoveHero(coin->transform().position().x);
  double pickedAt = RunUntil([&] { return coin->isGetCoinForTest(); }, 1);
  ASSERT_GE(pickedAt, 0);
  int amount = coin->amount();
  EXPECT_GE(amount, 1);
  EXPECT_LE(amount, 9);
  EXPECT_EQ(gpm->coinGetFromLevel, amount);
  // '+' as a char: g++ 12 falsely warns (-Wrestrict) on "+" + a temporary string (GCC bug 105329).
  EXPECT_EQ(coin->textMeshCoin->text, '+' + std::to_string(amount));
  EXPECT_FALSE(coin->CoinTexture->activeSelf());
  EXPECT_FALSE(coin->CoinCollider->activeSelf());
  EXPECT_EQ(coin->animationCoin->lastPlayed, "CoinOn");

  // Touching it again while its label shows counts nothing more.
  MoveHero(-5);
  Run(0.3f);
  MoveHero(coin->transform().position().x);
  Run(0.3f);
  EXPECT_EQ(gpm->coinGetFromLevel, amount);

  RunUntil([&] { return !ref; }, 4);
  EXPECT_FALSE(ref);
  EXPECT_NEAR(now() - pickedAt, 3.0, kDt + 1e-6);
  GamePlayManager::instance.Reset();
}

TEST_F(CoinTest, WithoutAManagerTheCoinStillShowsAndGoes) {
  Hero(-5);
  Coin* coin = Drop(0);
  engine::Ref<engine::GameObject> ref = &coin->gameObject();
  Run(2);
  MoveHero(coin->transform().position().x);
  Run(0.2f);
  EXPECT_TRUE(coin->isGetCoinForTest());
  EXPECT_FALSE(coin->textMeshCoin->text.empty());
  Run(3.1f);
  EXPECT_FALSE(ref);
}

// The "+N" over a picked-up coin fades as a whole: its outline goes with the letters.
TEST_F(CoinTest, ThePickedUpLabelFadesOutlineAndAll) {
  Coin* coin = Drop(0);
  Frames(1);
  coin->OnPlayerGetCoin();
  auto drawn = [&] {
    engine::DrawList list;
    list.PushTint(coin->textMeshCoin->color);  // as the render system draws a renderer
    coin->textMeshCoin->Draw(list);
    EXPECT_EQ(list.texts().size(), 1u);
    return list.texts().empty() ? engine::TextItem{} : list.texts()[0];
  };
  Run(0.5f);
  EXPECT_GT(drawn().color.a, 0.95f);
  EXPECT_GT(drawn().outline.a, 0.95f);
  Run(1.1f);  // halfway through the fade
  EXPECT_NEAR(drawn().outline.a, drawn().color.a, 1e-4f);
  EXPECT_LT(drawn().outline.a, 0.8f);
  Run(0.5f);
  EXPECT_LT(drawn().color.a, 0.02f);
  EXPECT_LT(drawn().outline.a, 0.02f);
}

TEST_F(CoinTest, AmountsStayInRange) {
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 60; ++i) {
    Coin* coin = Drop(static_cast<float>(i % 20) - 10);
    Frames(1);
    coin->OnPlayerGetCoin();
    ASSERT_GE(coin->amount(), 1);
    ASSERT_LE(coin->amount(), 9);
    ++seen[static_cast<size_t>(coin->amount())];
  }
  EXPECT_EQ(seen[0], 0);
  int kinds = 0;
  for (int n : seen) kinds += n > 0;
  EXPECT_GE(kinds, 5);  // not one fixed value
}

}  // namespace
}  // namespace inkblade::enemies_test
