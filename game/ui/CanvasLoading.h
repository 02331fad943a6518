#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace inkblade {

// The loading screen: the game's name pops in, a bar fills while the start-up settles, then the
// menu opens once the services are up and an interstitial is ready, or 3 s after the bar is
// full without one.
class CanvasLoading : public engine::Component {
 public:
  static constexpr float kStep = 0.01f;
  static constexpr float kStepSeconds = 0.02f;  // real seconds, at least one frame each
  static constexpr float kAdWait = 3;           // real seconds for an interstitial to load

  engine::Ref<engine::Image> loadingBar;
  engine::Ref<engine::GameObject> imageName;

  void OnStart() override;
  void AnimName();
  void FakeLoading();

  bool waitingForAds() const { return waitingForAds_; }

 private:
  engine::Routine _Run();
  engine::Routine _Wait();
  engine::Routine WaitAds();
  engine::Routine WaitForIgnore();
  void OpenMenu();

  bool waitingForAds_ = false;
};

}  // namespace inkblade
