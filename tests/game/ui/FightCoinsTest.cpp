#include <gtest/gtest.h>

#include <string>

#include "game/core/CoinPickups.h"
#include "support/HudFixture.h"

namespace inkblade::test {
namespace {

class FightCoinsTest : public HudFixture {
 protected:
  engine::Text& Take() { return *NamedComponent<FightCoinCount>("FightCoinCount")->txtFightCoin; }
};

// Each pick-up shows at once in the fight's take beside the wallet, which keeps the balance;
// the win panel credits exactly that take, counting its label up to it, and the take clears
// once the panel is done with it.
TEST_F(FightCoinsTest, TheHudCountsTheTakeAndTheWinPanelCreditsIt) {
  Frames(1);
  CoinManager::SetCoin(40);
  EXPECT_EQ(Take().text, "");
  int taken = 0;
  for (int amount : {3, 9, 1, 7}) {
    CoinPickups::Report(amount);  // as a coin reports its pick-up
    taken += amount;
    Frames(1);
    EXPECT_EQ(Take().text, '+' + std::to_string(taken));
  }
  EXPECT_EQ(CoinManager::Coin(), 40);  // the balance waits for the credit

  Post<EventID::Win>();
  Frames(1);
  PanelWin& win = *hud->panelWin;
  EXPECT_EQ(win.reward(), taken);
  EXPECT_EQ(CoinManager::Coin(), 40 + taken);
  // The label starts low and climbs, never past the take.
  RunReal(CountUpText::kSeconds * 0.3);
  const int partway = std::stoi(win.txtCoinRw->text.substr(1));
  EXPECT_GT(partway, 0);
  EXPECT_LT(partway, taken);
  RunReal(CountUpText::kSeconds);
  EXPECT_EQ(win.txtCoinRw->text, '+' + std::to_string(taken));
  EXPECT_EQ(Take().text, '+' + std::to_string(taken));  // still the fight's until handed on

  win.NoThankAndShowNext();
  Frames(1);
  EXPECT_EQ(Take().text, "");
}

}  // namespace
}  // namespace inkblade::test
