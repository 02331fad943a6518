#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "game/enemies/Coin.h"

namespace inkblade::enemies_test {
namespace {

// Coins heaped among enemies: their pick-up circles and the enemies' attack sensors look only
// for the hero, so the heap costs no contact beyond each body on the floor.
class CoinHeap : public EnemyWorld {
 protected:
  std::vector<Coin*> coins;
  void Heap(int count, int enemies) {
    for (int i = 0; i < enemies; ++i) Spawn("Enemy/Zombie", 0.3f * static_cast<float>(i));
    for (int i = 0; i < count; ++i)
      coins.push_back(app.Instantiate("Enemy/Coin", {0.1f * static_cast<float>(i), 0.3f, 0})->GetComponent<Coin>());
  }
};

TEST_F(CoinHeap, MakesOnlyFloorContactsAndTheHeroStillPicksUpEveryCoinOnce) {
  constexpr int kCoins = 6, kEnemies = 3;
  Heap(kCoins, kEnemies);
  Run(2);  // landed and resting
  EXPECT_EQ(physics.contactCount(), static_cast<size_t>(kCoins + kEnemies));
  EXPECT_EQ(physics.boxContactCount(), static_cast<size_t>(kCoins + kEnemies));

  Hero(-6);
  Run(0.5f);
  float left = 1e9f, right = -1e9f;
  for (Coin* c : coins) {
    EXPECT_FALSE(c->isGetCoinForTest());
    left = std::min(left, c->transform().position().x);
    right = std::max(right, c->transform().position().x);
  }
  for (float x = left; x <= right + 0.2f; x += 0.2f) {
    MoveHero(x);
    Run(0.1f);
  }
  for (Coin* c : coins) EXPECT_TRUE(c->isGetCoinForTest());
}

}  // namespace
}  // namespace inkblade::enemies_test
