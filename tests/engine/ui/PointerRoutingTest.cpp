#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace engine::ui_test {
namespace {

using Phase = PointerEvent::Phase;

// Buttons laid out in canvas units; the window is 1280x720, so pixels are 2/3 of a unit.
class PointerRouting : public UiFixture {
 protected:
  void SetUp() override { Screen(1280, 720); }
  // Pixel point at canvas units.
  static Vector2 Px(float x, float y) { return {x * 2 / 3, y * 2 / 3}; }
};

TEST_F(PointerRouting, HitTestsAButtonUnderAScaledCanvas) {
  auto b = MakeProbe(*root, UiLayout::At({1, 0}, {-100, 100}, {200, 200}));  // units 1620..1820 x 100..300
  struct Case {
    Vector2 px;
    bool hit;
  };
  const Case cases[] = {{Px(1720, 200), true},
                        {Px(1625, 105), true},
                        {Px(1815, 295), true},
                        {Px(1610, 200), false},
                        {Px(1720, 310), false},
                        {Px(1720, 200) + Vector2{140, 0}, false},
                        // the same pixel point on a full-unit canvas would be a hit, not here
                        {{1720, 200}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.px.x << "," << c.px.y);
    int before = b->clicks;
    EXPECT_EQ(Down(1, c.px), c.hit);
    Up(1, c.px);
    EXPECT_EQ(b->clicks - before, c.hit ? 1 : 0);
  }
}

TEST_F(PointerRouting, TwoPointersHoldTwoButtonsAndReleaseIndependently) {
  auto right = MakeProbe(*root, UiLayout::At({0, 0}, {300, 80}, {200, 200}));
  auto attack = MakeProbe(*root, UiLayout::At({1, 0}, {-80, 80}, {200, 200}));
  std::vector<std::string> log;
  right->button->onPressedChanged.AddListener([&](bool on) { log.push_back(on ? "right down" : "right up"); });
  attack->button->onPressedChanged.AddListener([&](bool on) { log.push_back(on ? "attack down" : "attack up"); });

  EXPECT_TRUE(Down(10, Px(400, 180)));   // finger 10 holds move-right
  EXPECT_TRUE(Down(11, Px(1740, 180)));  // finger 11 taps attack
  EXPECT_TRUE(right->button->isPressed());
  EXPECT_TRUE(attack->button->isPressed());
  EXPECT_EQ(events.pointersDown(), 2);
  EXPECT_TRUE(Up(11, Px(1740, 180)));
  EXPECT_EQ(attack->clicks, 1);
  EXPECT_TRUE(right->button->isPressed());  // still held
  EXPECT_EQ(right->ups, 0);
  // The holding finger slides a little and lets go off the button: a release, no click.
  Move(10, Px(420, 180));
  EXPECT_TRUE(Up(10, Px(900, 600)));
  EXPECT_EQ(right->downs, 1);
  EXPECT_EQ(right->ups, 1);
  EXPECT_EQ(right->clicks, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"right down", "attack down", "attack up", "right up"}));
  EXPECT_EQ(events.pointersDown(), 0);
}

TEST_F(PointerRouting, ReleaseGoesToThePressedButtonNotTheOneUnderIt) {
  auto a = MakeProbe(*root, UiLayout::Center({200, 200}, {-300, 0}));
  auto b = MakeProbe(*root, UiLayout::Center({200, 200}, {300, 0}));
  Down(1, Px(660, 540));
  Up(1, Px(1260, 540));  // let go over the other button
  EXPECT_EQ(a->ups, 1);
  EXPECT_EQ(b->downs + b->ups + b->clicks + a->clicks, 0);
  EXPECT_FALSE(a->button->isPressed());
}

TEST_F(PointerRouting, NonInteractableButtonIgnoresPressesButStillBlocks) {
  auto b = MakeProbe(*root, UiLayout::Center({300, 300}));
  int feedback = 0;
  b->button->onPressedChanged.AddListener([&](bool) { ++feedback; });
  b->button->interactable = false;
  EXPECT_TRUE(Down(1, Px(960, 540)));  // taken: the world behind does not get it
  EXPECT_FALSE(b->button->isPressed());
  Up(1, Px(960, 540));
  EXPECT_EQ(b->clicks, 0);
  EXPECT_EQ(feedback, 0);
  // Raw pointer hooks still report, for buttons that post on every press and release.
  EXPECT_EQ(b->downs, 1);
  EXPECT_EQ(b->ups, 1);
  b->button->Click();
  EXPECT_EQ(b->clicks, 0);
  EXPECT_EQ(b->button->CurrentTint(), b->button->disabledColor);

  b->button->interactable = true;
  Tap(1, Px(960, 540));
  EXPECT_EQ(b->clicks, 1);
}

TEST_F(PointerRouting, CanvasGroupCanSwitchInteractionOffForASubtree) {
  RectTransform* panel = ui::MakeRect(*root, "panel", UiLayout::Fill());
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  auto b = MakeProbe(panel->gameObject(), UiLayout::Center({300, 300}));
  group->interactable = false;
  Tap(1, Px(960, 540));
  EXPECT_EQ(b->clicks, 0);
  group->interactable = true;
  group->blocksRaycasts = false;
  EXPECT_FALSE(Down(2, Px(960, 540)));  // passes through to whatever is below
  group->blocksRaycasts = true;
  Tap(3, Px(960, 540));
  EXPECT_EQ(b->clicks, 1);
}

TEST_F(PointerRouting, TopmostOfOverlappingButtonsWins) {
  auto under = MakeProbe(*root, UiLayout::Center({400, 400}));
  auto over = MakeProbe(*root, UiLayout::Center({200, 200}, {100, 0}));  // later sibling: on top
  Tap(1, Px(1060, 540));
  EXPECT_EQ(over->clicks, 1);
  EXPECT_EQ(under->clicks, 0);
  Tap(1, Px(860, 540));  // only the lower one is there
  EXPECT_EQ(under->clicks, 1);

  // A canvas with a higher sortingOrder covers this one even though it was made first... or later.
  GameObject* popupRoot = ui::MakeCanvas(app, "Popup", 5);
  popupRoot->GetComponent<Canvas>()->SetScreenSize(1280, 720);
  auto popup = MakeProbe(*popupRoot, UiLayout::Center({600, 600}));
  Tap(1, Px(1060, 540));
  EXPECT_EQ(popup->clicks, 1);
  EXPECT_EQ(over->clicks, 1);
  canvas->sortingOrder = 10;
  Tap(1, Px(1060, 540));
  EXPECT_EQ(over->clicks, 2);
  EXPECT_EQ(popup->clicks, 1);
}

TEST_F(PointerRouting, ChildGraphicsPressTheirButtonAndLabelsDoNotBlock) {
  auto b = MakeProbe(*root, UiLayout::Center({300, 300}));
  ui::MakeImage(b->button->gameObject(), "icon", UiLayout::Center({120, 120}), Sprite::IconOf(Icon::Sword),
                Color::White());
  ui::MakeText(b->button->gameObject(), "label", UiLayout::Fill(), "GO", 60, Color::White());
  Tap(1, Px(960, 540));  // on the icon, which has no handler of its own
  EXPECT_EQ(b->clicks, 1);
  // A label over another button does not steal its press.
  auto under = MakeProbe(*root, UiLayout::Center({200, 200}, {500, 0}));
  ui::MakeText(*root, "caption", UiLayout::Center({400, 400}, {500, 0}), "Tap", 40, Color::White());
  Tap(1, Px(1460, 540));
  EXPECT_EQ(under->clicks, 1);
}

TEST_F(PointerRouting, DeactivatedPanelsNeitherTakePointersNorDraw) {
  RectTransform* panel = ui::MakeRect(*root, "panelPause", UiLayout::Fill());
  panel->gameObject().AddComponent<Image>()->color = Color::Rgb(0, 0.5f);  // dimmer over the HUD
  auto resume = MakeProbe(panel->gameObject(), UiLayout::Center({300, 120}));
  panel->gameObject().SetActive(false);
  EXPECT_FALSE(Down(1, Px(960, 540)));
  Up(1, Px(960, 540));
  EXPECT_EQ(resume->clicks, 0);
  DrawList list;
  canvas->Draw(list);
  EXPECT_EQ(list.triangleCount(), 0u);

  panel->gameObject().SetActive(true);
  EXPECT_TRUE(Down(1, Px(100, 100)));  // the dimmer blocks presses off the button
  Up(1, Px(100, 100));
  Tap(1, Px(960, 540));
  EXPECT_EQ(resume->clicks, 1);
  canvas->Draw(list);
  EXPECT_GT(list.triangleCount(), 0u);
}

TEST_F(PointerRouting, PanelScaledToNothingIsInvisibleAndLetsPointersThrough) {
  auto under = MakeProbe(*root, UiLayout::Center({300, 300}));
  RectTransform* panel = ui::MakeRect(*root, "panel", UiLayout::Center({800, 600}));
  panel->gameObject().AddComponent<Image>();
  auto inside = MakeProbe(panel->gameObject(), UiLayout::Center({200, 200}, {200, 0}));
  panel->transform().SetLocalScale({0, 0, 0});
  Tap(1, Px(960, 540));
  EXPECT_EQ(under->clicks, 1);
  DrawList list;
  canvas->Draw(list);
  size_t withoutPanel = list.vertices().size();
  panel->transform().SetLocalScale({1, 1, 1});
  Tap(1, Px(960, 540));  // grown in: the panel now covers the lower button
  EXPECT_EQ(under->clicks, 1);
  Tap(1, Px(1160, 540));
  EXPECT_EQ(inside->clicks, 1);
  list.Clear();
  canvas->Draw(list);
  EXPECT_GT(list.vertices().size(), withoutPanel);
}

TEST_F(PointerRouting, ButtonSwitchedOffWhileHeldLetsGoAndItsReleaseStillArrives) {
  auto b = MakeProbe(*root, UiLayout::Center({300, 300}));
  std::vector<bool> feedback;
  b->button->onPressedChanged.AddListener([&](bool on) { feedback.push_back(on); });
  Down(1, Px(960, 540));
  b->button->gameObject().SetActive(false);
  EXPECT_FALSE(b->button->isPressed());
  EXPECT_TRUE(Up(1, Px(960, 540)));
  EXPECT_EQ(b->ups, 1);     // a held move button still hears its release
  EXPECT_EQ(b->clicks, 0);  // but nothing switched off is clicked
  EXPECT_EQ(feedback, (std::vector<bool>{true, false}));
}

TEST_F(PointerRouting, SecondFingerOnAHeldButtonKeepsItPressedUntilBothLift) {
  auto b = MakeProbe(*root, UiLayout::Center({300, 300}));
  int changes = 0;
  b->button->onPressedChanged.AddListener([&](bool) { ++changes; });
  Down(1, Px(940, 540));
  Down(2, Px(980, 540));
  Up(1, Px(940, 540));
  EXPECT_TRUE(b->button->isPressed());
  Up(2, Px(980, 540));
  EXPECT_FALSE(b->button->isPressed());
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(b->clicks, 2);
  EXPECT_EQ(b->downs, 2);
}

TEST_F(PointerRouting, CancelledPointerReleasesWithoutClicking) {
  auto b = MakeProbe(*root, UiLayout::Center({300, 300}));
  Down(7, Px(960, 540));
  EXPECT_TRUE(Send(7, Phase::Cancel, Px(960, 540)));
  EXPECT_EQ(b->ups, 1);
  EXPECT_EQ(b->clicks, 0);
  EXPECT_FALSE(Move(7, Px(960, 540)));  // no longer tracked
}

// A press-and-release button as the game builds them: overrides the handlers, keeps the base.
class PostingButton : public Button {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(const PointerEventData& e) override {
    Button::OnPointerDown(e);
    log->push_back("down");
  }
  void OnPointerUp(const PointerEventData& e) override {
    Button::OnPointerUp(e);
    log->push_back("up");
  }
};

TEST_F(PointerRouting, ButtonSubclassesGetEveryPressAndRelease) {
  Image* face = ui::MakeImage(*root, "left", UiLayout::Center({300, 300}), Sprite::Disc(), Color::White());
  auto* b = face->gameObject().AddComponent<PostingButton>();
  std::vector<std::string> log;
  b->log = &log;
  Down(1, Px(960, 540));
  EXPECT_TRUE(b->isPressed());
  Up(1, Px(960, 540));
  b->interactable = false;
  Tap(1, Px(960, 540));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "down", "up"}));
}

}  // namespace
}  // namespace engine::ui_test
