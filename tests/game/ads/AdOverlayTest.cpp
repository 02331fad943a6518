// What a player sees and touches of the simulated adverts.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventSystem.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdUnits.h"
#include "sdk/SdkHost.h"
#include "support/HeadlessScene.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

using engine::PointerEvent;

constexpr const char* kUnit = "unit";

// Zero load latency lets an advert be ready within the tenth of a second that Show waits. The
// three-second video puts the rewarded cases on both sides of the reward: 1.0 s falls short of it
// and 3.2 s passes it.
sdk::SimulationConfig Config() {
  sdk::SimulationConfig c;
  c.loadLatencySeconds = 0;
  c.rewardedSeconds = 3;
  return c;
}

// Input, the UI router, a headless screen, the SDKs and their overlays, in the game's order.
struct OverlayRig {
  // Members are initialised in the order they are written, and that order matters: the scene must
  // exist before app refers into it, and the SDK host takes the path of dir. Destruction runs
  // backwards, so the scratch directory outlasts the scene and its subsystems.
  test::ScratchDir dir{"inkblade-ad-overlay"};
  test::HeadlessScene scene{1280, 720};
  engine::App& app = scene.app;
  engine::Input& input = app.AddSubsystem<engine::Input>();
  engine::UiEventSystem& ui = app.AddSubsystem<engine::UiEventSystem>(app);
  sdk::SdkHost& host = app.AddSubsystem<sdk::SdkHost>(Config(), dir.path());
  AdOverlays& overlays = app.AddSubsystem<AdOverlays>();
  int hidden = 0, rewards = 0;

  OverlayRig() {
    // Routes the pointers injected by TapAt to the canvases.
    input.AddPointerSink(&ui);
    sdk::MediationSdk& max = host.mediation();
    max.SetSdkKey("key");
    max.Initialize([] {});
    for (auto format : {sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded}) {
      // The callbacks hold this, so the rig has to stay where it was built; the tests keep it as a
      // plain local.
      max.Callbacks(format).hidden = [this](const std::string&, const sdk::AdInfo&) { ++hidden; };
      max.Callbacks(format).rewardReceived = [this](const std::string&, const sdk::AdInfo&) { ++rewards; };
    }
    // Gives the SDK some frames to finish initialising before a test asks it for an advert.
    RunReal(0.1);
  }
  void RunReal(double seconds) {
    // Counts time in sixtieths of a second. The small margin stops rounding from adding a frame:
    // 0.1 s is meant to be six frames, yet the sum after six steps may land just under 0.1.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) scene.Frame();
  }
  void Show(sdk::AdFormat format) {
    sdk::MediationSdk& max = host.mediation();
    if (format == sdk::AdFormat::Rewarded) {
      max.LoadRewarded(kUnit);
      RunReal(0.1);
      max.ShowRewarded(kUnit);
    } else {
      max.LoadInterstitial(kUnit);
      RunReal(0.1);
      max.ShowInterstitial(kUnit);
    }
    // The show needs a frame to reach the overlays; the tests look for the card straight after
    // this call.
    scene.Frame();
  }
  engine::GameObject* Shown(const char* name) {
    // An object that exists but is switched off, itself or through a parent, counts as not shown,
    // just like one that was not found.
    engine::GameObject* o = app.Find(name);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  engine::Vector2 ScreenCentre(engine::GameObject& o) {
    // Goes from the local rectangle to the canvas and then to screen pixels, the space in which
    // pointers are injected. The object must have a RectTransform under a canvas, since neither is
    // checked here.
    auto* rect = o.GetComponent<engine::RectTransform>();
    return rect->canvas()->CanvasToScreen(rect->LocalToCanvas().Apply(rect->rect().center()));
  }
  void TapAt(engine::Vector2 at) {
    // Both phases carry the same pointer id, so they make up one press and release at one spot.
    // The two frames after them let the click take effect before the caller checks it.
    input.InjectPointer({7, PointerEvent::Phase::Down, at});
    input.InjectPointer({7, PointerEvent::Phase::Up, at});
    scene.Frame();
    scene.Frame();
  }
};

TEST(AdOverlay, AnInterstitialCanBeClosedOnlyAfterItsWait) {
  OverlayRig rig;
  rig.Show(sdk::AdFormat::Interstitial);
  ASSERT_TRUE(rig.Shown("AdCard"));
  EXPECT_TRUE(rig.app.suspended()) << "the advert has the whole screen";
  EXPECT_FALSE(rig.Shown(AdOverlays::kCloseButton));
  // Where the close button will be: the top-right corner.
  const engine::Vector2 closeAt{1280 - 60, 720 - 60};
  rig.TapAt(closeAt);
  // Press and release get a frame of their own, so that the key is seen going down before it comes
  // up.
  rig.input.InjectKey(engine::Key::Escape, true);
  rig.scene.Frame();
  rig.input.InjectKey(engine::Key::Escape, false);
  rig.scene.Frame();
  EXPECT_EQ(rig.hidden, 0) << "neither a tap nor Back closes it before the wait";

  rig.RunReal(AdOverlays::kInterstitialCloseAfter);
  ASSERT_TRUE(rig.Shown(AdOverlays::kCloseButton));
  // Ties the early tap to the real button: its centre must lie within 40 pixels of closeAt, (1220,
  // 660). Otherwise the tap before the wait could have missed the place and proved nothing.
  EXPECT_LT((rig.ScreenCentre(*rig.Shown(AdOverlays::kCloseButton)) - closeAt).Magnitude(), 40);
  rig.TapAt(rig.ScreenCentre(*rig.Shown(AdOverlays::kCloseButton)));
  EXPECT_EQ(rig.hidden, 1);
  EXPECT_FALSE(rig.Shown("AdCard"));
  EXPECT_FALSE(rig.app.suspended());
}

struct RewardedCase {
  const char* name;
  double watched;  // real seconds before the close
  bool back;       // closed with Back instead of the button
  int rewards;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }

class AdOverlayRewarded : public testing::TestWithParam<RewardedCase> {};

TEST_P(AdOverlayRewarded, ClosingBeforeTheCountdownEndsForfeitsTheReward) {
  const RewardedCase& c = GetParam();
  OverlayRig rig;
  rig.Show(sdk::AdFormat::Rewarded);
  ASSERT_TRUE(rig.Shown(AdOverlays::kCloseButton)) << "a rewarded video can always be closed";
  EXPECT_NE(rig.app.Find("AdStatus")->GetComponent<engine::Text>()->text.find("Reward in"), std::string::npos);
  rig.RunReal(c.watched);
  if (c.back) {
    rig.input.InjectKey(engine::Key::Escape, true);
    rig.scene.Frame();
    rig.input.InjectKey(engine::Key::Escape, false);
    rig.scene.Frame();
  } else {
    rig.TapAt(rig.ScreenCentre(*rig.app.Find(AdOverlays::kCloseButton)));
  }
  EXPECT_EQ(rig.hidden, 1);
  EXPECT_EQ(rig.rewards, c.rewards);
  EXPECT_FALSE(rig.Shown("AdCard"));
}

// The last argument names the cases, giving endings such as early_tap in place of an index.
// GoogleTest accepts letters, digits and underscores here, and the names must differ from one
// another.
INSTANTIATE_TEST_SUITE_P(Closes, AdOverlayRewarded,
                         testing::Values(RewardedCase{"early_tap", 1.0, false, 0},
                                         RewardedCase{"early_back", 1.0, true, 0},
                                         RewardedCase{"watched_tap", 3.2, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdOverlay, TheCardTakesEveryPointerWhileItShows) {
  OverlayRig rig;
  engine::GameObject* hud = engine::ui::MakeCanvas(rig.app, "Hud", 10);
  engine::Button* under = engine::ui::MakeButton(*hud, "under", engine::UiLayout::Center({600, 600}),
                                                 engine::Sprite::Box(), engine::Color::White());
  int clicks = 0;
  under->onClick.AddListener([&] { ++clicks; });
  // A frame for the new canvas to be laid out before the button's position is read.
  rig.scene.Frame();
  const engine::Vector2 at = rig.ScreenCentre(under->gameObject());
  rig.TapAt(at);
  // The same tap is tried first without an advert. With the count known to reach 1, its staying at
  // 1 later shows that the card took the pointer, not that the tap missed.
  ASSERT_EQ(clicks, 1) << "the button works with no advert up";
  rig.Show(sdk::AdFormat::Interstitial);
  rig.TapAt(at);
  EXPECT_EQ(clicks, 1);
}

TEST(AdOverlay, TheBannerIsAStripAtTheTopCentreHiddenUnderFullScreenAdverts) {
  OverlayRig rig;
  sdk::MediationSdk& max = rig.host.mediation();
  max.CreateBanner(adunits::kBanner, sdk::BannerPosition::TopCenter);
  max.SetBannerWidth(adunits::kBanner, 550);
  rig.RunReal(0.2);
  EXPECT_FALSE(rig.Shown(AdOverlays::kBanner)) << "created hidden";
  max.ShowBanner(adunits::kBanner);
  rig.RunReal(0.2);
  engine::GameObject* banner = rig.Shown(AdOverlays::kBanner);
  ASSERT_TRUE(banner);
  auto* rect = banner->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(rect->rect().width(), 550);
  const engine::Vector2 centre = rig.ScreenCentre(*banner);
  EXPECT_NEAR(centre.x, 640, 1);
  // Screen y grows upwards, so the top edge is at 720 and the centre of the strip must lie above
  // 648.
  EXPECT_GT(centre.y, 720 * 0.9f) << "along the top edge";
  rig.Show(sdk::AdFormat::Interstitial);
  EXPECT_FALSE(rig.Shown(AdOverlays::kBanner));
}

}  // namespace
}  // namespace inkblade
