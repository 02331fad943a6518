#pragma once

namespace inkblade {

// The coin wallet: a balance in memory, written through to the store on every change.
class CoinManager {
 public:
  static int Coin() { return coin; }
  static void SetCoin(int value) { coin = value; }  // not stored
  static int GetCoin();
  static void AddCoin(int num);
  static void MinusCoin(int num);
  static void SaveCoin(int coinNum);

 private:
  static inline int coin = 0;
};

}  // namespace inkblade
