#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace inkblade {

// The fight's pause panel: game time stands still while it is open. Music and sound switches,
// Home and Continue.
class PanelPause : public engine::Component {
 public:
  engine::Ref<engine::Button> btnOnMusic, btnOffMusic, btnOnSFX, btnOffSFX, btnHome, btnContinue;
  engine::Ref<engine::Image> imageOnMusic, imageOffMusic, imageOnSfx, imageOffSfx;

  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;  // Escape or a phone's Back: Continue

  void SetupPanel();
  void MusicSet();
  void SFXSet();
  void OnMusic();
  void OffMusic();
  void OnSfx();
  void OffSfx();
  void HomePress();
  void ContinuePress();
  void ClosePanel();

  bool musicOn() const { return isMusicOn; }
  bool sfxOn() const { return isSfxOn; }

 private:
  long openedIn_ = -1;  // frame
  bool isMusicOn = false;
  bool isSfxOn = false;
};

}  // namespace inkblade
