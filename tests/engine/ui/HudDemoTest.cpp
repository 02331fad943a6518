/*
 * Builds a sample game screen, a revival dialog and a sheet of icons from the UI helpers, and
 * checks that they draw sensibly and can be pressed at several window sizes. The build methods
 * fill the canvas and note each button in a shared list. CheckAt then sets the window, draws the
 * canvas into a draw list, looks at its contents and casts a ray at the centre of each listed
 * button. Objects made later lie over earlier ones in both drawing and picking, so the order of
 * the build calls matters. Pictures are saved only when screenshots are asked for.
 */
#include <string>

#include "UiFixture.h"
#include "engine/ui/Palette.h"
#include "engine/ui/Text.h"
#include "support/HeadlessScene.h"
#include "support/Screenshots.h"

namespace engine::ui_test {
namespace {

namespace P = ui::Palette;

// A sample game HUD built only from the UI layer: what the game's scenes will assemble.
class HudDemo : public UiFixture {
 protected:
  // In order of creation. The revival test relies on this to split the HUD's buttons from the
  // panel's, and CheckAt requires each active one to be reachable.
  std::vector<Button*> buttons;
  Image* hpFill = nullptr;
  Image* countdown = nullptr;

  // The icon is a square whose side is a share of the button's shorter side: 0.55 of a 200 button
  // is 110.
  Button* RoundButton(GameObject& parent, const UiLayout& l, Color face, Icon icon, float iconShare = 0.55f) {
    Button* b = ui::MakeButton(parent, "btn", l, Sprite::Disc(), face);
    ui::ButtonLook(*b->gameObject().GetComponent<Image>(), face);
    // The size delta equals the button's size only while its anchors coincide, as UiLayout::At
    // makes them; a stretched layout would give a wrong icon size.
    float side = std::min(l.sizeDelta.x, l.sizeDelta.y) * iconShare;
    Image* i =
        ui::MakeImage(b->gameObject(), "icon", UiLayout::Center({side, side}), Sprite::IconOf(icon), P::TextLight);
    i->shadowColor = Color::Rgb(0, 0.3f);
    i->shadowOffset = {0, -4};
    // Pointers pass through the icon and meet the button's own disc below it.
    i->raycastTarget = false;
    buttons.push_back(b);
    return b;
  }

  void BuildHud() {
    GameObject& hud = *root;
    // Health: heart, bar with trail, percentage.
    RectTransform* hp = ui::MakeRect(hud, "HeroHpBar", UiLayout::At({0, 1}, {40, -40}, {560, 90}));
    ui::MakeImage(hp->gameObject(), "heart", UiLayout::At({0, 0.5f}, {0, 0}, {90, 90}), Sprite::IconOf(Icon::Heart),
                  P::Red)
        ->shadowColor = P::Shadow;
    Image* back = ui::MakeImage(hp->gameObject(), "back", UiLayout::At({0, 0.5f}, {100, 0}, {440, 44}),
                                Sprite::Capsule(), P::Ink);
    back->outlineWidth = 5;
    back->shadowColor = P::Shadow;
    // Made before the fill so that it lies underneath. With 0.85 against 0.7, only the part
    // between 70% and 85% of the bar shows the trail colour.
    Image* trail = ui::MakeImage(back->gameObject(), "trail", UiLayout::Fill(6), Sprite::Capsule(), P::HealthTrail);
    trail->fillMethod = FillMethod::Horizontal;
    trail->fillAmount = 0.85f;
    hpFill = ui::MakeImage(back->gameObject(), "fill", UiLayout::Fill(6), Sprite::Capsule(), P::Red);
    hpFill->fillMethod = FillMethod::Horizontal;
    hpFill->fillAmount = 0.7f;
    hpFill->gloss = 1;
    // The text is typed in and not worked out from fillAmount, so the two have to be changed
    // together.
    ui::LabelLook(*ui::MakeText(back->gameObject(), "pct", UiLayout::Fill(), "70%", 34, P::TextLight));

    // Level title and the three-flag stage bar.
    Text* title =
        ui::MakeText(hud, "txtLevel", UiLayout::At({0.5f, 1}, {0, -30}, {600, 70}), "Level 3", 64, P::TextLight);
    ui::LabelLook(*title);
    RectTransform* stages = ui::MakeRect(hud, "ProcessBar", UiLayout::At({0.5f, 1}, {0, -120}, {520, 90}));
    Image* line = ui::MakeImage(stages->gameObject(), "line", UiLayout::Center({440, 16}), Sprite::Capsule(), P::Ink);
    Image* lineFill = ui::MakeImage(line->gameObject(), "fill", UiLayout::Fill(3), Sprite::Capsule(), P::Gold);
    lineFill->fillMethod = FillMethod::Horizontal;
    // Half of the line ends right at the middle flag.
    lineFill->fillAmount = 0.5f;
    // The flags stand at x -220, 0 and 220, which are the two ends and the middle of the 440 unit
    // line. They are green, gold and grey in that order, and the middle one is larger.
    for (int i = 0; i < 3; ++i) {
      float size = i == 1 ? 82.89f : 72.27f;
      Color c = i == 0 ? P::Green : i == 1 ? P::Gold : P::Grey;
      Image* flag = ui::MakeImage(stages->gameObject(), "flag",
                                  UiLayout::Center({size, size}, {-220.0f + 220.0f * static_cast<float>(i), 0}),
                                  Sprite::Disc(), c);
      flag->outlineWidth = 5;
      ui::MakeImage(flag->gameObject(), "mark", UiLayout::Center({size * 0.6f, size * 0.6f}),
                    Sprite::IconOf(Icon::Flag), P::TextLight);
    }

    // Wallet and pause, top right.
    Image* wallet = ui::MakeImage(hud, "CoinBar", UiLayout::At({1, 1}, {-200, -50}, {300, 76}), Sprite::Capsule(),
                                  Color::Rgb(0x000000, 0.45f));
    // Taller than the bar on purpose of layout: 90 against 76 makes the coin stand out 7 units
    // above and below, and its offset puts it 10 past the left end.
    ui::MakeImage(wallet->gameObject(), "coin", UiLayout::At({0, 0.5f}, {-10, 0}, {90, 90}), Sprite::IconOf(Icon::Coin),
                  P::Gold);
    ui::LabelLook(*ui::MakeText(wallet->gameObject(), "txtCoin", UiLayout::Fill(10), "1250", 48, P::Gold));
    // Covers 40 to 160 units from the right edge. The wallet ends 200 from that edge, which leaves
    // a gap of 40.
    Button* pause =
        ui::MakeButton(hud, "btnPause", UiLayout::At({1, 1}, {-40, -40}, {120, 120}), Sprite::Rounded(28), P::Blue);
    ui::ButtonLook(*pause->gameObject().GetComponent<Image>(), P::Blue);
    ui::MakeImage(pause->gameObject(), "icon", UiLayout::Center({64, 64}), Sprite::IconOf(Icon::Pause), P::TextLight);
    buttons.push_back(pause);

    // Movement bottom left, actions bottom right.
    const Color glass = Color::Rgb(0xffffff, 0.22f);
    RoundButton(hud, UiLayout::At({0, 0}, {60, 60}, {200, 200}), glass, Icon::ArrowLeft);
    RoundButton(hud, UiLayout::At({0, 0}, {300, 60}, {200, 200}), glass, Icon::ArrowRight);
    // Measured from the bottom right corner, this one takes 60..300 both ways. Jump starts 340
    // from the right and dash starts 330 up, so none overlaps another; a bigger sword button would
    // need the others moved.
    RoundButton(hud, UiLayout::At({1, 0}, {-60, 60}, {240, 240}), P::Orange, Icon::Sword);
    RoundButton(hud, UiLayout::At({1, 0}, {-340, 50}, {170, 170}), P::Green, Icon::Jump);
    RoundButton(hud, UiLayout::At({1, 0}, {-110, 330}, {170, 170}), P::Blue, Icon::Dash);
  }

  // Call it after BuildHud: the panel has to be a later child of the root to lie over the HUD.
  void BuildRevivalPanel() {
    RectTransform* panel = ui::MakeRect(*root, "panelRevival", UiLayout::Fill());
    // This image fills the canvas and, as images take pointers by default, it also stops presses
    // from reaching what lies behind it.
    panel->gameObject().AddComponent<Image>()->color = P::Overlay;
    Image* box = ui::MakeImage(panel->gameObject(), "box", UiLayout::Center({760, 640}), Sprite::Rounded(48), P::Panel);
    ui::PanelLook(*box, P::Panel);
    ui::LabelLook(*ui::MakeText(box->gameObject(), "title", UiLayout::At({0.5f, 1}, {0, -40}, {600, 80}), "Revive?", 72,
                                P::TextLight));
    Image* ringBack = ui::MakeImage(box->gameObject(), "ringBack", UiLayout::Center({240, 240}, {0, 40}),
                                    Sprite::RingOf(0.22f), P::Ink);
    countdown = ui::MakeImage(ringBack->gameObject(), "ring", UiLayout::Fill(), Sprite::RingOf(0.22f), P::Gold);
    // The gold ring lies exactly over the dark one and is swept from the top, so 0.6 shows 216 of
    // 360 degrees and the rest stays dark.
    countdown->fillMethod = FillMethod::Radial360;
    countdown->fillOrigin = FillOrigin::Top;
    countdown->fillAmount = 0.6f;
    ui::LabelLook(*ui::MakeText(ringBack->gameObject(), "count", UiLayout::Fill(), "3", 110, P::TextLight));
    Button* revive = ui::MakeButton(box->gameObject(), "btnRevive", UiLayout::At({0.5f, 0}, {0, 60}, {420, 120}),
                                    Sprite::Capsule(), P::Green);
    ui::ButtonLook(*revive->gameObject().GetComponent<Image>(), P::Green);
    ui::MakeImage(revive->gameObject(), "ad", UiLayout::At({0, 0.5f}, {40, 0}, {80, 80}), Sprite::IconOf(Icon::AdVideo),
                  P::TextLight);
    ui::LabelLook(*ui::MakeText(revive->gameObject(), "label", UiLayout::Fill(), "  Revive", 54, P::TextLight));
    // Sticks out 30 units past the box's top right corner. Being 96 wide, its centre is still 18
    // units inside both edges.
    Button* close =
        ui::MakeButton(box->gameObject(), "btnClose", UiLayout::At({1, 1}, {30, 30}, {96, 96}), Sprite::Disc(), P::Red);
    ui::ButtonLook(*close->gameObject().GetComponent<Image>(), P::Red);
    ui::MakeImage(close->gameObject(), "x", UiLayout::Center({48, 48}), Sprite::IconOf(Icon::Close), P::TextLight);
    // These two must stay the last entries, since the revival test takes all but the final two as
    // HUD buttons.
    buttons.push_back(revive);
    buttons.push_back(close);
  }

  // Draws the canvas through the engine's renderer at the window's size, when asked for.
  void MaybeSave(int w, int h, const char* name) {
    if (!inkblade::test::ScreenshotsAsked()) return;
    // A separate scene of the same size, so saving a picture leaves the fixture's own objects
    // alone.
    inkblade::test::HeadlessScene shot(w, h, Color::Rgb(0x5b7fa8));
    shot.render.SetAntialiasing(1);
    // Has to be added before Frame, or the picture would lack the canvas. Capturing this is fine
    // because the scene ends with this function.
    shot.AddScreenSketch([this](DrawList& list, int pw, int ph) { canvas->DrawScreen(list, pw, ph); });
    shot.Frame();
    EXPECT_TRUE(shot.render.SaveScreenshot(inkblade::test::ScreenshotPath(name))) << name;
  }

  // Every button can be pressed at its centre, and nothing is drawn far off the window.
  void CheckAt(int w, int h, const char* png, size_t minTexts = 4) {
    // Comes first because both the drawing and the button positions below depend on the window
    // size.
    Screen(w, h);
    DrawList list;
    canvas->DrawScreen(list, w, h);
    MaybeSave(w, h, png);
    EXPECT_GT(list.triangleCount(), 500u);
    EXPECT_GE(list.texts().size(), minTexts);
    for (auto& v : list.vertices()) {
      // The 20 pixels leave room for outlines and shadows, which reach past their rects.
      ASSERT_GE(v.position.x, -20.0f);
      ASSERT_LE(v.position.x, static_cast<float>(w) + 20);
      ASSERT_GE(v.position.y, -20.0f);
      ASSERT_LE(v.position.y, static_cast<float>(h) + 20);
    }
    for (Button* b : buttons) {
      if (!b->gameObject().activeInHierarchy()) continue;
      auto* rt = b->gameObject().GetComponent<RectTransform>();
      // Goes from the button's local frame to canvas units and then to window pixels, where the
      // ray is cast. It uses the middle of the rect because the local origin is the pivot, which
      // for a corner layout is a corner.
      Vector2 centre = canvas->CanvasToScreen(rt->LocalToCanvas().Apply(rt->rect().center()));
      // The ray may hit an icon or a label on the button, so the handler is looked up from the
      // object hit.
      EXPECT_EQ(FindPressHandler(events.Raycast(centre).object), &b->gameObject())
          << b->gameObject().name << " at " << w << "x" << h;
    }
  }
};

// The HUD is built once and only the window changes, so each size also tests that the same objects
// are laid out anew.
TEST_F(HudDemo, GameHudDrawsAndEveryButtonIsReachableOnPhoneAndTabletScreens) {
  BuildHud();
  CheckAt(1280, 720, "hud_1280x720.png");
  CheckAt(2560, 1080, "hud_2560x1080.png");
  CheckAt(1024, 768, "hud_1024x768.png");
}

TEST_F(HudDemo, RevivalPanelCoversTheHudAndItsButtonsWin) {
  BuildHud();
  BuildRevivalPanel();
  size_t hudButtons = buttons.size() - 2;
  Screen(1280, 720);
  // Under the panel's dimmer the HUD buttons cannot be reached...
  for (size_t i = 0; i < hudButtons; ++i) {
    auto* rt = buttons[i]->gameObject().GetComponent<RectTransform>();
    Vector2 centre = canvas->CanvasToScreen(rt->LocalToCanvas().Apply({}));
    EXPECT_NE(FindPressHandler(events.Raycast(centre).object), &buttons[i]->gameObject());
  }
  // The HUD's buttons are covered now, and CheckAt would fail on each of them, so only the panel's
  // two stay listed.
  buttons.erase(buttons.begin(), buttons.begin() + static_cast<long>(hudButtons));
  CheckAt(1280, 720, "revival_1280x720.png");
}

TEST_F(HudDemo, IconGallery) {
  Screen(1920, 1080);
  const Color faces[] = {P::Orange, P::Green, P::Blue, P::Red, P::Purple, P::Panel};
  // Map has to remain the last icon; one added after it would be left out here.
  for (int i = 1; i <= static_cast<int>(Icon::Map); ++i) {
    // Eight to a row. Icon 9 gives column 0 and row 1, so it sits at (60, -370). The last column
    // starts at 1670 and ends at 1850, inside the 1920 units.
    int col = (i - 1) % 8, row = (i - 1) / 8;
    Vector2 at{60.0f + 230.0f * static_cast<float>(col), -140.0f - 230.0f * static_cast<float>(row)};
    Color face = faces[i % 6];
    Button* b = ui::MakeButton(*root, "b", UiLayout::At({0, 1}, at, {180, 180}), Sprite::Rounded(40), face);
    ui::ButtonLook(*b->gameObject().GetComponent<Image>(), face);
    ui::MakeImage(b->gameObject(), "i", UiLayout::Center({120, 120}), Sprite::IconOf(static_cast<Icon>(i)),
                  static_cast<Icon>(i) == Icon::Coin ? P::Gold : P::TextLight);
    buttons.push_back(b);
  }
  // The sheet has no labels, so no texts are required.
  CheckAt(1920, 1080, "icons_1920x1080.png", 0);
}

}  // namespace
}  // namespace engine::ui_test
