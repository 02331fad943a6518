// The level map and the settings panel of the main menu.
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LevelLooks.h"
#include "game/level/LevelIndex.h"
#include "game/ui/MenuLayouts.h"
#include "game/ui/PanelLayouts.h"
#include "game/ui/PanelSelectMap.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/UiStyle.h"

namespace inkblade {

namespace P = engine::ui::Palette;
using engine::Color;
using engine::Icon;
using engine::Sprite;
using engine::UiLayout;
namespace ui = engine::ui;

namespace {

constexpr int kMaps = 6;
// In the order of the maps' themes: meadow, snow, cavern, desert, swamp, nether.
constexpr const char* kMapNames[kMaps] = {"Greenwood",       "Frostpeak",  "Deep Caverns",
                                          "Sunscorch Dunes", "Dusk Marsh", "Ember Halls"};

// Where the ten levels of a page stand: a road winding left to right along the top, back along
// the bottom.
engine::Vector2 Spot(int i) {
  const float x = -640.0f + 320.0f * static_cast<float>(i < 5 ? i : 9 - i);
  return {x, i < 5 ? 150.0f : -190.0f};
}

// The level files say which levels hold a boss; levels past the last file hold none.
bool IsBoss(const std::vector<LevelFacts>& levels, int level) {
  return level >= 1 && level <= static_cast<int>(levels.size()) && levels[static_cast<size_t>(level - 1)].boss;
}

// A page's palette: its theme's colours, or the house colours without themes.
struct PageColors {
  Color skyTop, skyBottom, far, near, road, glow, outline;
};
PageColors ColorsOf(const ThemeLook* look) {
  if (!look) return {P::PanelLight, P::Panel, P::Ink, P::Ink, P::Gold, P::Gold, P::Outline};
  const ThemePalette& p = look->palette;
  return {p.skyTop, p.skyBottom, p.far, p.near, p.top, p.glow, p.outline};
}

// Maps past the last theme take a theme again under a tint of their own, so no two look alike.
PageColors Tinted(PageColors c, Color tint, float share) {
  for (Color* part : {&c.skyTop, &c.skyBottom, &c.far, &c.near, &c.glow}) *part = Color::Lerp(*part, tint, share);
  return c;
}

void Scenery(engine::GameObject& page, const PageColors& c) {
  auto shape = [&](const char* name, const UiLayout& l, Sprite s, Color col) {
    engine::Image* i = ui::MakeImage(page, name, l, s, col);
    i->raycastTarget = false;
    return i;
  };
  shape("Sky", UiLayout::Fill(), Sprite::Box(), c.skyBottom);
  shape("SkyHigh", UiLayout::Stretch({0, 0.55f}, {1, 1}), Sprite::Box(), c.skyTop);
  shape("Glow", UiLayout::At({1, 1}, {-220, -150}, {220, 220}), Sprite::Disc(), c.glow);
  // Rolling hills: big discs sunk below the page's lower edge.
  const struct { float x, y, d; } hills[] = {{0.1f, -260, 900}, {0.45f, -330, 1100}, {0.85f, -280, 1000}};
  for (const auto& h : hills) shape("Hill", UiLayout::At({h.x, 0}, {0, h.y}, {h.d, h.d * 0.8f}), Sprite::Disc(), c.far);
  shape("Ground", UiLayout::Stretch({0, 0}, {1, 0.16f}), Sprite::Box(), c.near);
}

// Dots along the road from one level to the next.
void Road(engine::GameObject& page, const PageColors& c) {
  for (int i = 0; i + 1 < PanelSelectMap::kLevelsPerMap; ++i) {
    const engine::Vector2 a = Spot(i), b = Spot(i + 1);
    const int dots = 6;
    for (int k = 1; k < dots; ++k) {
      const float t = static_cast<float>(k) / dots;
      engine::Image* dot =
          ui::MakeImage(page, "Road", UiLayout::Center({26, 26}, a + (b - a) * t), Sprite::Disc(), c.road);
      dot->outlineWidth = 3;
      dot->outlineColor = c.outline;
      dot->raycastTarget = false;
    }
  }
}

LevelView* LevelButton(engine::GameObject& page, int level, bool boss) {
  const float side = boss ? 190 : 150;
  const engine::Vector2 at = Spot((level - 1) % PanelSelectMap::kLevelsPerMap);
  engine::Button* b = ui::MakeButton(page, "Level" + std::to_string(level), UiLayout::Center({side, side}, at),
                                     Sprite::Disc(), P::Grey);
  ui::ButtonLook(*b->gameObject().GetComponent<engine::Image>(), P::Grey);
  b->disabledColor = Color::White();  // the locked art says it; no grey on grey
  auto* view = b->gameObject().AddComponent<LevelView>();
  view->btnLevel = b;
  view->levelNum = level;
  view->isLevelBoss = boss;
  view->spriteLevel = {LevelSprite{Sprite::Disc(), P::Grey}, LevelSprite{Sprite::Disc(), P::Orange},
                       LevelSprite{Sprite::Disc(), P::Green}, LevelSprite{Sprite::Rounded(48), Color::Rgb(0x5a6078)},
                       LevelSprite{Sprite::Rounded(48), P::Red}};
  view->txtLevelNum = style::Label(b->gameObject(), "txtLevelNum", UiLayout::Stretch({0, 0}, {1, 1}, {}, {0, 6}),
                                   std::to_string(level), 72, P::TextLight);
  if (boss) style::Icon(b->gameObject(), "Boss", UiLayout::Center({110, 110}, {0, 6}), Icon::Sword, P::TextLight);
  engine::RectTransform* stars =
      ui::MakeRect(b->gameObject(), "starGroup", UiLayout::At({0.5f, 0}, {0, -30}, {180, 60}));
  for (float x : {-55.0f, 0.0f, 55.0f})
    style::Icon(stars->gameObject(), "Star", UiLayout::Center({54, 54}, {x, 0}), Icon::Star, P::Gold);
  view->starGroup = &stars->gameObject();
  engine::Image* arrow = ui::MakeImage(b->gameObject(), "imgArrow", UiLayout::Center({70, 70}, LevelView::kArrowRest),
                                       Sprite::IconOf(Icon::ArrowRight), P::Gold);
  engine::RectTransform* arrowRect = arrow->gameObject().GetComponent<engine::RectTransform>();
  arrowRect->pivot = {0.5f, 0};  // its tip rests on the button's top edge
  arrow->transform().SetLocalRotation(-90);
  arrow->raycastTarget = false;
  arrow->gameObject().SetActive(false);
  view->imgArrow = &arrow->gameObject();
  return view;
}

engine::GameObject* Page(engine::GameObject& content, int map, const ThemeLook* look, bool again,
                         const std::vector<LevelFacts>& levels, PanelSelectMap& panel) {
  engine::RectTransform* page = ui::MakeRect(content, "Map" + std::to_string(map + 1), UiLayout::Fill());
  engine::GameObject& p = page->gameObject();
  constexpr Color kTints[] = {Color::Rgb(0x6a3f8f), Color::Rgb(0x9a2030)};  // dusk, blood
  const PageColors colors = again ? Tinted(ColorsOf(look), kTints[map % 2], 0.4f) : ColorsOf(look);
  Scenery(p, colors);
  Road(p, colors);
  for (int i = 0; i < PanelSelectMap::kLevelsPerMap; ++i) {
    const int level = map * PanelSelectMap::kLevelsPerMap + i + 1;
    panel.levelViewList.emplace_back(LevelButton(p, level, IsBoss(levels, level)));
  }
  engine::Image* plate = ui::MakeImage(p, "Name", UiLayout::At({0.5f, 1}, {0, -150}, {760, 100}), Sprite::Capsule(),
                                       Color::Rgb(0x0b0e16, 0.55f));
  plate->raycastTarget = false;
  style::Label(plate->gameObject(), "Label", UiLayout::Stretch({0, 0}, {1, 1}, {}, {0, 2}),
               std::to_string(map + 1) + "  " + kMapNames[map], 56, P::TextLight);
  if (map > 0) {
    // Covers the whole map, buttons included, until the map before it is reached.
    engine::Image* lock = ui::MakeImage(p, "LockMap", UiLayout::Fill(), Sprite::Box(), Color::Rgb(0x05060a, 0.72f));
    style::Icon(lock->gameObject(), "Lock", UiLayout::Center({220, 220}, {0, 40}), Icon::Lock, P::TextLight);
    style::Label(lock->gameObject(), "Why", UiLayout::Center({1200, 80}, {0, -130}),
                 "Reach level " + std::to_string(map * PanelSelectMap::kLevelsPerMap + 1) + " to open this map", 52,
                 P::TextMuted);
    panel.LockMaps.emplace_back(&lock->gameObject());
  }
  return &p;
}

}  // namespace

PanelSelectMap* BuildPanelSelectMap(engine::GameObject& canvas, const LevelLooks* looks) {
  engine::Image* root = ui::MakeImage(canvas, "PanelSelectMap", UiLayout::Fill(), Sprite::Box(), P::Ink);
  auto* panel = root->gameObject().AddComponent<PanelSelectMap>();
  engine::RectTransform* view = ui::MakeRect(root->gameObject(), "Viewport", UiLayout::Fill());
  // Full-screen, so the pages beside the one in view are off the screen anyway: no clipping,
  // which would skip the content once its own rect has scrolled away.
  view->clipChildren = false;
  auto* snap = view->gameObject().AddComponent<engine::ScrollSnap>();
  engine::RectTransform* content = ui::MakeRect(view->gameObject(), "Content", UiLayout::Fill());
  snap->content = content;
  panel->magneticScrollRect = snap;
  const std::vector<LevelFacts>& levels = LevelIndex(canvas.app());
  for (int m = 0; m < kMaps; ++m) {
    const ThemeLook* look = nullptr;
    bool again = false;
    // A page wears the theme of its first level; a map with no levels yet borrows one, tinted.
    const size_t first = static_cast<size_t>(m) * PanelSelectMap::kLevelsPerMap;
    if (looks && first < levels.size()) look = looks->Find(levels[first].theme).get();
    if (looks && !look && !looks->names().empty()) {
      const size_t n = looks->names().size();
      look = looks->Find(looks->names()[static_cast<size_t>(m) % n]).get();
      again = true;
    }
    Page(content->gameObject(), m, look, again, levels, *panel);
  }
  panel->btnBack = style::IconButton(root->gameObject(), "btnBack", UiLayout::At({0, 1}, {50, -40}, {130, 130}),
                                     Sprite::Disc(), P::Red, Icon::ArrowLeft);
  panel->btnInfo = style::IconButton(root->gameObject(), "btnInfo", UiLayout::At({1, 1}, {-50, -40}, {130, 130}),
                                     Sprite::Disc(), P::Blue, Icon::Info);
  // Page turners for a mouse; a finger swipes.
  engine::Button* prev =
      style::IconButton(root->gameObject(), "btnPrevMap", UiLayout::At({0, 0.5f}, {30, 0}, {110, 110}), Sprite::Disc(),
                        P::Grey, Icon::ArrowLeft);
  engine::Button* next =
      style::IconButton(root->gameObject(), "btnNextMap", UiLayout::At({1, 0.5f}, {-30, 0}, {110, 110}), Sprite::Disc(),
                        P::Grey, Icon::ArrowRight);
  engine::Ref<engine::ScrollSnap> ref = snap;
  prev->onClick.AddListener([ref] {
    if (ref) ref->PreviousPage();
  });
  next->onClick.AddListener([ref] {
    if (ref) ref->NextPage();
  });
  root->gameObject().SetActive(false);
  return panel;
}

PanelSetting* BuildPanelSetting(engine::GameObject& canvas) {
  engine::GameObject* root = style::PanelRoot(canvas, "PanelSetting");
  auto* panel = root->AddComponent<PanelSetting>();
  engine::Image* card = style::Card(*root, {800, 560}, "SETTINGS", P::Blue);
  engine::GameObject& c = card->gameObject();
  SwitchRow(c, -150, Icon::Music, "Music", panel->btnOnMusic, panel->btnOffMusic, panel->imageOnMusic,
            panel->imageOffMusic);
  SwitchRow(c, -290, Icon::Speaker, "Sound", panel->btnOnSFX, panel->btnOffSFX, panel->imageOnSfx, panel->imageOffSfx);
  panel->btnClose = style::IconButton(c, "btnClose", UiLayout::At({1, 1}, {30, 30}, {110, 110}), Sprite::Disc(), P::Red,
                                      Icon::Close, 0.5f);
  style::Label(c, "Version", UiLayout::At({0.5f, 0}, {0, 50}, {700, 50}), "Inkblade", 34, P::TextMuted);
  return panel;
}

}  // namespace inkblade
