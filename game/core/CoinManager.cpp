#include "game/core/CoinManager.h"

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

int CoinManager::GetCoin() {
  coin = engine::App::Current().prefs().GetInt(KeySave::Coin);
  return coin;
}

void CoinManager::AddCoin(int num) { Store(coin += num); }
void CoinManager::MinusCoin(int num) { Store(coin -= num); }
void CoinManager::SaveCoin(int coinNum) { Store(coin = coinNum); }

}  // namespace inkblade
