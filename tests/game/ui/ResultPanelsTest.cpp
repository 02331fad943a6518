#include <gtest/gtest.h>

#include <algorithm>

#include "support/HudFixture.h"

namespace inkblade::test {
namespace {

class ResultPanelsTest : public HudFixture {
 protected:
  // A UI object's box in window pixels.
  engine::Rect ScreenBox(const engine::GameObject& o) const {
    auto* rt = o.GetComponent<engine::RectTransform>();
    const engine::Affine2D m = rt->LocalToCanvas();
    const engine::Rect r = rt->rect();
    engine::Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (engine::Vector2 p : {r.min, r.max, engine::Vector2{r.min.x, r.max.y}, engine::Vector2{r.max.x, r.min.y}}) {
      const engine::Vector2 s = canvas->CanvasToScreen(m.Apply(p));
      box.min = {std::min(box.min.x, s.x), std::min(box.min.y, s.y)};
      box.max = {std::max(box.max.x, s.x), std::max(box.max.y, s.y)};
    }
    return box;
  }
};

TEST(WinStars, HealthLeftEarnsTheStarsAndARevivalOnlyOne) {
  const struct {
    float share;
    bool revived;
    int stars;
  } cases[] = {{1.0f, false, 3}, {2.0f / 3, false, 3}, {0.6f, false, 2}, {1.0f / 3, false, 2},
               {0.3f, false, 1}, {0.01f, false, 1},    {1.0f, true, 1}};
  for (const auto& c : cases) EXPECT_EQ(PanelWin::StarsFor(c.share, c.revived), c.stars) << c.share << c.revived;
}

// The win panel's stars pop in one after another; without a hero in the scene (nothing lost) it
// shows all three.
TEST_F(ResultPanelsTest, TheWinPanelShowsItsStarsPoppingIn) {
  Frames(1);  // the HUD's first frame: its handlers are in
  Post<EventID::Win>();
  Frames(1);
  ASSERT_TRUE(hud->panelWin->gameObject().activeInHierarchy());
  PanelWin& win = *hud->panelWin;
  EXPECT_EQ(win.stars(), 3);
  EXPECT_LT(win.imgStars[2]->transform().localScale().x, 0.1f);
  RunReal(1.5);
  for (const auto& star : win.imgStars) EXPECT_NEAR(star->transform().localScale().x, 1.0f, 1e-3f);
}

// Nothing on the win card overlaps: the buttons stay clear of the coin box and of the stars,
// at every screen shape.
TEST_F(ResultPanelsTest, WinButtonsNeverOverlapTheCoinBoxOrTheStars) {
  Frames(1);  // the HUD's first frame: its handlers are in
  Post<EventID::Win>();
  Frames(1);
  ASSERT_TRUE(hud->panelWin->gameObject().activeInHierarchy());
  RunReal(1.5);  // grown in
  PanelWin& win = *hud->panelWin;
  engine::GameObject* well =
      win.txtCoinRw->transform().parent() ? &win.txtCoinRw->transform().parent()->gameObject() : nullptr;
  ASSERT_NE(well, nullptr);
  const struct {
    const char* name;
    int w, h;
  } shapes[] = {{"16:9", 1920, 1080}, {"4:3", 1440, 1080}, {"21:9", 2520, 1080}, {"tall 9:16", 1080, 1920}};
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.name);
    canvas->SetScreenSize(s.w, s.h);
    Frames(1);
    const engine::Rect box = ScreenBox(*well);
    for (const engine::Ref<engine::Button>* b : {&win.BtnX2RW, &win.BtnNoThanks, &win.BtnNext, &win.BtnHome}) {
      const engine::Rect button = ScreenBox((*b)->gameObject());
      EXPECT_FALSE(button.Overlaps(box)) << (*b)->gameObject().name;
      for (const auto& star : win.imgStars) EXPECT_FALSE(button.Overlaps(ScreenBox(star->gameObject())));
    }
    for (const auto& star : win.imgStars) EXPECT_FALSE(ScreenBox(star->gameObject()).Overlaps(box)) << "a star";
    EXPECT_FALSE(ScreenBox(win.BtnNext->gameObject()).Overlaps(ScreenBox(win.BtnHome->gameObject())));
    EXPECT_FALSE(ScreenBox(win.BtnX2RW->gameObject()).Overlaps(ScreenBox(win.BtnNoThanks->gameObject())));
  }
}

}  // namespace
}  // namespace inkblade::test
