#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
}  // namespace engine

namespace inkblade {

// What the simulated advert networks put on screen, drawn as a phone would show them: the
// full-screen interstitial, rewarded video and app-open card (a house advert for the game),
// and the banner strip at the top centre. A subsystem, so it runs while the adverts have the
// game suspended; its canvas lies above every other and takes every pointer while it shows.
class AdOverlays : public engine::Subsystem {
 public:
  static constexpr float kInterstitialCloseAfter = 2.5f;  // real seconds before it can be closed
  static constexpr int kCanvasOrder = 2000;

  // The overlay's objects, for tests and the autoplayer (found by name on screen as well).
  static constexpr const char* kCloseButton = "btnAdClose";
  static constexpr const char* kAppOpenButton = "btnAdContinue";
  static constexpr const char* kBanner = "AdBanner";

  void OnInput(engine::App& app) override;

 private:
  struct Card {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> title, tagline, status, badge;
    engine::Ref<engine::Image> slash, sword, progress, progressTrack;
    engine::Ref<engine::Button> close, cta, proceed;
  };
  void Build(engine::App& app);
  void BuildCard(engine::GameObject& canvas);
  void BuildBanner(engine::GameObject& canvas);
  void ShowMediation(engine::App& app);
  void ShowAppOpen(engine::App& app);
  void Animate(double seconds);
  void UpdateBanner(engine::App& app);

  engine::Ref<engine::GameObject> canvas_;
  Card card_;
  engine::Ref<engine::GameObject> banner_;
  engine::Ref<engine::Text> bannerText_;
  double appOpenSeconds_ = 0;
  double bannerSeconds_ = 0;
};

}  // namespace inkblade
