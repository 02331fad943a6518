// Cost of drawing and hit-testing a busy UI: a HUD's worth of buttons plus a six-page level map.
// Prints microseconds per frame; run from a Release build.
#include <chrono>
#include <cstdio>

#include "engine/core/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventSystem.h"

using namespace engine;

namespace {

// Builds a button whose icon is a square of half the button's height, so 130 gives 65 and 200
// gives 100. A null label leaves the button with its icon only.
void AddButton(GameObject& parent, const UiLayout& l, Icon icon, const char* label) {
  Button* b = ui::MakeButton(parent, "b", l, Sprite::Rounded(30), ui::Palette::Orange);
  ui::ButtonLook(*b->gameObject().GetComponent<Image>(), ui::Palette::Orange);
  ui::MakeImage(b->gameObject(), "i", UiLayout::Center({l.sizeDelta.y * 0.5f, l.sizeDelta.y * 0.5f}),
                Sprite::IconOf(icon), ui::Palette::TextLight);
  if (label) ui::LabelLook(*ui::MakeText(b->gameObject(), "t", UiLayout::Fill(), label, 40, ui::Palette::TextLight));
}

// Returns the mean time of n calls, with the loop's own overhead included. The index is passed on
// so that each call can use different input; n must not be zero.
template <class F>
double MicrosPer(int n, F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) f(i);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / n;
}

}  // namespace

int main() {
  App app;
  auto& events = app.AddSubsystem<UiEventSystem>(app);
  GameObject* root = ui::MakeCanvas(app, "Canvas");
  Canvas* canvas = root->GetComponent<Canvas>();
  // A step of 150 leaves a gap of 20 between buttons 130 wide. With 12 buttons the modulo does not
  // wrap, so the icon values run from 1 to 12.
  for (int i = 0; i < 12; ++i)
    AddButton(*root, UiLayout::At({0, 0}, {40.0f + 150.0f * static_cast<float>(i), 40}, {130, 130}),
              static_cast<Icon>(1 + i % 28), nullptr);
  RectTransform* view = ui::MakeRect(*root, "map", UiLayout::Stretch({0, 0.2f}, {1, 1}));
  view->gameObject().AddComponent<Image>()->color = Color::Clear();
  auto* snap = view->gameObject().AddComponent<ScrollSnap>();
  RectTransform* content = ui::MakeRect(view->gameObject(), "content", UiLayout::Fill());
  snap->content = content;
  for (int p = 0; p < 6; ++p) {
    RectTransform* page = ui::MakeRect(content->gameObject(), "page", UiLayout::Fill());
    // Five columns and two rows: k = 7 lands in column 2, row 1, at x = 100 + 680 = 780 and y =
    // -80 - 300 = -380. Six pages make 60 buttons.
    for (int k = 0; k < 10; ++k)
      AddButton(page->gameObject(),
                UiLayout::At({0, 1},
                             {100.0f + 340.0f * static_cast<float>(k % 5), -80.0f - 300.0f * static_cast<float>(k / 5)},
                             {200, 200}),
                Icon::Star, "12");
  }
  // The pages were all created with the same Fill layout, so this is called once the last of them
  // exists.
  snap->Layout();

  DrawList list;
  const int sizes[][2] = {{1280, 720}, {2560, 1080}};
  for (auto& s : sizes) {
    // Set before both measurements, because Raycast is given only a point and no screen size.
    canvas->SetScreenSize(s[0], s[1]);
    double draw = MicrosPer(2000, [&](int) {
      // Without the clear, the list would grow over 2000 draws. With it, the triangle and text
      // counts printed below describe a single frame.
      list.Clear();
      canvas->DrawScreen(list, s[0], s[1]);
    });
    double ray = MicrosPer(20000, [&](int i) {
      // Walks the pointer over the screen in a repeatable pattern: at 1280x720, i = 100 gives 3700
      // % 1280 = 1140 and 5300 % 720 = 260.
      Vector2 p{static_cast<float>((i * 37) % s[0]), static_cast<float>((i * 53) % s[1])};
      (void)events.Raycast(p);
    });
    std::printf("%dx%d: draw %.1f us/frame (%zu triangles, %zu texts), raycast %.2f us\n", s[0], s[1], draw,
                list.triangleCount(), list.texts().size(), ray);
  }
  return 0;
}
