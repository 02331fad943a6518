#pragma once

namespace inkblade {

// Where coins picked up in a fight are counted. The level's manager sits above the coins, so it
// hands its counter in here and a coin only reports what it was worth; without a counter the
// pickup counts nowhere.
class CoinPickups {
 public:
  using Counter = void (*)(int amount);
  static void SetCounter(Counter counter) { counter_ = counter; }
  static void Report(int amount) {
    if (counter_) counter_(amount);
  }

 private:
  static inline Counter counter_ = nullptr;
};

}  // namespace inkblade
