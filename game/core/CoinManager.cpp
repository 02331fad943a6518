#include "game/core/CoinManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/App.h"
#include "game/core/KeySave.h"

namespace inkblade {
namespace {
void Store(int value) {
  auto& prefs = engine::App::Current().prefs();
  prefs.SetInt(KeySave::Coin, value);
  prefs.Flush();
}
}  // namespace

// Balances stay in [0, the largest int]: a huge reward stops at the top instead of wrapping
// negative, and spending more than the balance leaves nothing rather than a debt.
int CoinManager::Saturate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

int CoinManager::GetCoin() {
  coin = Saturate(engine::App::Current().prefs().GetInt(KeySave::Coin));
  return coin;
}

void CoinManager::AddCoin(int num) { Store(coin = Saturate(std::int64_t{coin} + num)); }
void CoinManager::MinusCoin(int num) { Store(coin = Saturate(std::int64_t{coin} - num)); }
void CoinManager::Charge(int price) {
  coin = Saturate(std::int64_t{coin} - price);
  engine::App::Current().prefs().SetInt(KeySave::Coin, coin);
}

void CoinManager::SaveCoin(int coinNum) { Store(coin = Saturate(coinNum)); }

}  // namespace inkblade
