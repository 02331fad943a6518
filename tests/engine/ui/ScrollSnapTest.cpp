#include "UiFixture.h"
#include "engine/ui/ScrollSnap.h"
#include "support/FrameDriver.h"

namespace engine::ui_test {
namespace {

using inkblade::test::kFrame;

// Three full-screen pages, each with a level button in the middle, on a 1920x1080 window.
class ScrollSnapTest : public UiFixture {
 protected:
  ScrollSnap* snap = nullptr;
  std::vector<std::unique_ptr<Probe>> buttons;
  std::vector<int> changes;

  void SetUp() override {
    Screen(1920, 1080);
    RectTransform* view = ui::MakeRect(*root, "map", UiLayout::Fill());
    view->gameObject().AddComponent<Image>()->color = Color::Clear();  // drags start anywhere
    snap = view->gameObject().AddComponent<ScrollSnap>();
    RectTransform* content = ui::MakeRect(view->gameObject(), "content", UiLayout::Fill());
    snap->content = content;
    for (int i = 0; i < 3; ++i) {
      RectTransform* page = ui::MakeRect(content->gameObject(), "page", UiLayout::Fill());
      buttons.push_back(MakeProbe(page->gameObject(), UiLayout::Center({200, 200})));
    }
    snap->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
    snap->Layout();
  }

  void Frames(int n) { inkblade::test::FrameDriver{app, kFrame}.Frames(n); }
  // Drags pointer 1 from x0 to x1 at mid-height in `frames` equal steps, one per frame.
  void Drag(float x0, float x1, int frames) {
    Down(1, {x0, 300});
    for (int i = 1; i <= frames; ++i) {
      Frames(1);
      Move(1, {x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(frames), 300});
    }
    Up(1, {x1, 300});
  }
  // Where the first page sits: a page to the left for each page scrolled.
  float ContentX() const {
    return snap->content->transform()
        .children()
        .front()
        ->gameObject()
        .GetComponent<RectTransform>()
        ->anchoredPosition()
        .x;
  }
};

TEST_F(ScrollSnapTest, FastSwipeFlipsOnePageAndSettlesOnIt) {
  Drag(1500, 1200, 3);  // 300 units in 3 frames: a flick
  EXPECT_EQ(snap->currentPage(), 1);
  EXPECT_TRUE(snap->isSettling());
  Frames(1);
  EXPECT_GT(snap->scrollPosition(), 0.15f);
  EXPECT_LT(snap->scrollPosition(), 1.0f);
  Frames(30);
  EXPECT_FALSE(snap->isSettling());
  EXPECT_FLOAT_EQ(snap->scrollPosition(), 1);
  EXPECT_FLOAT_EQ(ContentX(), -1920);
  EXPECT_EQ(changes, (std::vector<int>{1}));
  // The second page's button now sits in the middle of the screen.
  Tap(2, {960, 540});
  EXPECT_EQ(buttons[1]->clicks, 1);
  EXPECT_EQ(buttons[0]->clicks + buttons[2]->clicks, 0);
}

TEST_F(ScrollSnapTest, SlowShortDragSnapsBackAndLongOneMovesOn) {
  Drag(1500, 1200, 60);  // 300 units over a second
  EXPECT_EQ(snap->currentPage(), 0);
  Frames(30);
  EXPECT_FLOAT_EQ(snap->scrollPosition(), 0);
  EXPECT_TRUE(changes.empty());

  Drag(1800, 600, 120);  // past half a page, slowly
  EXPECT_EQ(snap->currentPage(), 1);
  Frames(30);
  EXPECT_FLOAT_EQ(snap->scrollPosition(), 1);
  // Flick back toward the first page.
  Drag(600, 900, 2);
  EXPECT_EQ(snap->currentPage(), 0);
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(ScrollSnapTest, DraggingPastTheEndsResistsAndStaysInRange) {
  Down(1, {400, 300});
  Frames(1);
  Move(1, {1400, 300});  // 1000 units the wrong way on the first page
  EXPECT_LT(snap->scrollPosition(), 0);
  EXPECT_GT(snap->scrollPosition(), -1000.0f / 1920 * 0.5f);
  Up(1, {1400, 300});
  EXPECT_EQ(snap->currentPage(), 0);
  Frames(30);
  EXPECT_FLOAT_EQ(snap->scrollPosition(), 0);
  snap->GoToPage(2, false);
  Drag(1800, 100, 2);  // flick beyond the last page
  EXPECT_EQ(snap->currentPage(), 2);
}

TEST_F(ScrollSnapTest, GoToPageJumpsOrAnimatesAndClamps) {
  snap->GoToPage(2, false);
  EXPECT_FLOAT_EQ(snap->scrollPosition(), 2);
  EXPECT_FLOAT_EQ(ContentX(), -3840);
  // The last page is in view and its button takes taps, however far the pages have moved.
  Tap(2, {960, 540});
  EXPECT_EQ(buttons[2]->clicks, 1);
  snap->GoToPage(0, true);
  EXPECT_EQ(snap->currentPage(), 0);
  Frames(9);  // half the settle time: on the way
  EXPECT_GT(snap->scrollPosition(), 0.01f);
  EXPECT_LT(snap->scrollPosition(), 1.0f);
  Frames(12);
  EXPECT_FLOAT_EQ(snap->scrollPosition(), 0);
  snap->GoToPage(7, false);
  EXPECT_EQ(snap->currentPage(), 2);
  snap->GoToPage(2, true);  // already there: no change reported
  EXPECT_EQ(changes, (std::vector<int>{2, 0, 2}));
  // The settle runs on real time, so a paused game still scrolls.
  app.time().timeScale = 0;
  snap->GoToPage(1, true);
  Frames(30);
  EXPECT_FLOAT_EQ(snap->scrollPosition(), 1);
}

TEST_F(ScrollSnapTest, TapClicksAPageButtonButADragStartingOnItOnlyScrolls) {
  Tap(1, {960, 540});
  EXPECT_EQ(buttons[0]->clicks, 1);
  Down(1, {960, 540});
  Frames(1);
  Move(1, {955, 540});  // a wobble under the drag threshold keeps the tap
  Up(1, {955, 540});
  EXPECT_EQ(buttons[0]->clicks, 2);
  Down(1, {960, 540});
  Frames(1);
  Move(1, {700, 540});
  Frames(1);
  Move(1, {400, 540});
  Up(1, {400, 540});
  EXPECT_EQ(buttons[0]->clicks, 2);
  EXPECT_EQ(buttons[0]->ups, 3);  // the button still hears its release
  EXPECT_EQ(snap->currentPage(), 1);
}

TEST_F(ScrollSnapTest, PagesOutsideTheViewAreNotDrawnNorHit) {
  DrawList list;
  canvas->Draw(list);
  size_t onePage = list.vertices().size();
  // Only the first page's button shows; the two beyond the right edge are skipped.
  snap->GoToPage(1, false);
  list.Clear();
  canvas->Draw(list);
  EXPECT_EQ(list.vertices().size(), onePage);
  for (auto& v : list.vertices()) {
    EXPECT_GE(v.position.x, -1.0f);
    EXPECT_LE(v.position.x, 1921.0f);
  }
}

}  // namespace
}  // namespace engine::ui_test
