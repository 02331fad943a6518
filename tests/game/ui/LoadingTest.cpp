// The loading screen: the bar, the wait for the services and the wait of at most 3 s for an
// interstitial before the menu opens.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/ui/CanvasLoading.h"
#include "sdk/SdkHost.h"
#include "support/FrameDriver.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

using test::kFrame;

// The first scene as the game opens it, over advert networks that fill after `latency`
// seconds, or never.
struct Loading {
  test::ScratchDir scratch{"loading"};
  engine::App app;
  double barFullAt = -1, menuAt = -1;

  Loading(double latency, bool fills) {
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    app.AddSubsystem<engine::Input>();
    app.AddSubsystem<engine::UiEventSystem>(app);
    app.AddSubsystem<engine::Tweens>(app);
    sdk::SimulationConfig ads;
    ads.fillRate = fills ? 1 : 0;
    ads.loadLatencySeconds = latency;
    app.AddSubsystem<sdk::SdkHost>(ads, scratch.path());
    RegisterScenes(app);
  }
  CanvasLoading* Screen() const { return app.FindObjectOfType<CanvasLoading>(); }
  // Runs until the menu is up (or `limit` real seconds), noting when the bar filled.
  void Run(double limit) {
    test::FrameDriver{app, kFrame}.RunRealUntil(
        [this] {
          const double now = app.time().unscaledTime;
          if (CanvasLoading* s = Screen(); s && barFullAt < 0 && s->loadingBar->fillAmount >= 1) barFullAt = now;
          if (app.activeScene().name() == kMainMenuScene && menuAt < 0) menuAt = now;
          return menuAt >= 0;
        },
        limit);
  }
};

TEST(LoadingScreen, WithNoInterstitialTheMenuOpensThreeSecondsAfterTheBar) {
  Loading l(1.5, false);
  l.app.LoadSceneNow(kFirstScene);
  l.Run(12);
  ASSERT_GT(l.barFullAt, 0);
  ASSERT_GT(l.menuAt, 0);
  EXPECT_GT(l.barFullAt, 2.0) << "a hundred steps of at least 0.02 s";
  EXPECT_NEAR(l.menuAt - l.barFullAt, CanvasLoading::kAdWait, 0.1);
}

TEST(LoadingScreen, AnInterstitialThatLoadsInTimeOpensTheMenuAtOnce) {
  Loading l(4.5, true);  // ready about a second after the bar is full
  l.app.LoadSceneNow(kFirstScene);
  l.Run(12);
  ASSERT_GT(l.barFullAt, 0);
  ASSERT_GT(l.menuAt, 0);
  EXPECT_LT(l.barFullAt, 4.5);
  EXPECT_NEAR(l.menuAt, 4.5, 0.15) << "the menu opens when the advert is ready";
  EXPECT_LT(l.menuAt - l.barFullAt, CanvasLoading::kAdWait - 0.5);
}

TEST(LoadingScreen, TheBarWaitsJustShortOfFullForTheServices) {
  Loading l(1.5, true);
  // The loading screen alone, without the scene's music, sound, advert and analytics services.
  l.app.RegisterScene("Bare", BuildLoadingScene);
  l.app.LoadSceneNow("Bare");
  l.Run(8);
  EXPECT_LT(l.menuAt, 0);
  CanvasLoading* screen = l.Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_GE(screen->loadingBar->fillAmount, 0.99f - 1e-4f);
  EXPECT_LT(screen->loadingBar->fillAmount, 1.0f);
}

TEST(LoadingScreen, TheNameGrowsInAfterASecond) {
  Loading l(1.5, true);
  l.app.LoadSceneNow(kFirstScene);
  test::FrameDriver drive{l.app, kFrame};
  drive.RunReal(0.9);
  auto* screen = l.Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_FLOAT_EQ(screen->imageName->transform().localScale().x, 0);
  drive.RunReal(0.8);
  EXPECT_NEAR(screen->imageName->transform().localScale().x, 1, 0.02);
}

}  // namespace
}  // namespace inkblade
