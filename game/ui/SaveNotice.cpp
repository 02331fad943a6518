/*
 * Polls the preferences store for a save problem and shows it on a banner for 6 seconds.
 * AddSaveNotice builds the canvas once and keeps it across scenes; from then on OnUpdate does the
 * work, switching between a hidden banner that waits for a problem and a shown one that is being
 * timed.
 */
#include "game/ui/SaveNotice.h"

#include <cctype>

#include "engine/core/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/UiStyle.h"

namespace inkblade {

namespace P = engine::ui::Palette;
using engine::Color;
using engine::UiLayout;

namespace {

constexpr int kNoticeCanvasOrder = 1000;  // above every panel
const Color kBannerColor = Color::Rgb(0x8a1f2b, 0.94f);

// SQLite's words, trimmed to one line that fits the banner.
std::string Reason(std::string why) {
  // A 70-character reason keeps its first 61 and gains "...", 64 in all.
  if (why.size() > SaveNotice::kReasonChars) why = why.substr(0, SaveNotice::kReasonChars - 3) + "...";
  // toupper is undefined for a negative char, hence the cast.
  if (!why.empty()) why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
  return why;
}

}  // namespace

bool SaveNotice::showing() const { return banner && banner->activeSelf(); }

void SaveNotice::OnUpdate() {
  if (!banner) return;
  if (!banner->activeSelf()) {
    // Asked while the banner is hidden, so a problem is not taken while another is still on show.
    auto problem = app().prefs().TakeSaveProblem();
    if (!problem) return;
    if (txtReason) txtReason->text = Reason(*problem);
    shownFor_ = 0;
    banner->SetActive(true);
    return;
  }
  shownFor_ += app().time().unscaledDeltaTime;
  if (shownFor_ >= kShowSeconds) banner->SetActive(false);
}

void AddSaveNotice(engine::App& app) {
  if (app.FindObjectOfType<SaveNotice>(true)) return;
  engine::GameObject* canvas = engine::ui::MakeCanvas(app, "CanvasSaveNotice", kNoticeCanvasOrder);
  app.DontDestroyOnLoad(*canvas);
  // The component sits on the canvas, not on the banner, so it goes on updating while the banner
  // is hidden.
  auto* notice = canvas->AddComponent<SaveNotice>();
  // Below the HUD's top row, clear of the thumbs' buttons.
  engine::Image* banner =
      engine::ui::MakeImage(*canvas, "SaveNoticeBanner", UiLayout::At({0.5f, 1}, {0, -250}, {1240, 170}),
                            engine::Sprite::Rounded(36), kBannerColor);
  engine::ui::PanelLook(*banner, kBannerColor);
  banner->raycastTarget = false;  // a notice, not a wall: touches go through to the game
  style::Label(banner->gameObject(), "txtTitle", UiLayout::Stretch({0, 0.5f}, {1, 1}, {-40, 0}, {0, -6}),
               "Progress cannot be saved", 56, P::TextLight);
  notice->txtReason =
      style::Label(banner->gameObject(), "txtReason", UiLayout::Stretch({0, 0}, {1, 0.5f}, {-40, 0}, {0, 8}), "", 38,
                   Color::Rgb(0xffd9dd));
  notice->banner = &banner->gameObject();
  // Hidden is the state in which OnUpdate looks for problems.
  banner->gameObject().SetActive(false);
}

}  // namespace inkblade
