#pragma once
#include <cstdint>

namespace inkblade {

// The coin wallet: a balance in memory, written through to the store on every change; it
// saturates at 0 and at the largest int.
class CoinManager {
 public:
  static int Coin() { return coin; }
  static void SetCoin(int value) { coin = value; }  // not stored
  static int GetCoin();
  static void AddCoin(int num);
  static void MinusCoin(int num);
  static void SaveCoin(int coinNum);
  // Takes a price from the balance and writes it to the store unflushed: a purchase flushes the
  // payment and what it bought together, so a crash can never keep one without the other.
  static void Charge(int price);
  // The balance a wider sum stands for: never below 0, never past the largest int.
  static int Saturate(std::int64_t value);

 private:
  static inline int coin = 0;
};

}  // namespace inkblade
