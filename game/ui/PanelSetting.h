#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace inkblade {

// The menu's settings: music and sound switches and a close button.
class PanelSetting : public engine::Component {
 public:
  engine::Ref<engine::Button> btnOnMusic, btnOffMusic, btnOnSFX, btnOffSFX, btnClose;
  engine::Ref<engine::Image> imageOnMusic, imageOffMusic, imageOnSfx, imageOffSfx;

  void OnEnable() override { SetupPanel(); }
  void OnStart() override;

  void SetupPanel();
  void MusicSet();
  void SFXSet();
  void OnMusic();
  void OffMusic();
  void OnSfx();
  void OffSfx();
  void ClosePanel();

  bool musicOn() const { return isMusicOn; }
  bool sfxOn() const { return isSfxOn; }

 private:
  bool isMusicOn = false;
  bool isSfxOn = false;
};

}  // namespace inkblade
