#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace inkblade {

// The music and sound switches the settings and pause panels share: their buttons, their marks
// and what pressing them does.
class SoundSwitchPanel : public engine::Component {
 public:
  engine::Ref<engine::Button> btnOnMusic, btnOffMusic, btnOnSFX, btnOffSFX;
  engine::Ref<engine::Image> imageOnMusic, imageOffMusic, imageOnSfx, imageOffSfx;

  // Reads both switches from the stored volumes (absent reads as off) and shows them.
  void SetupPanel();
  void MusicSet();
  void SFXSet();
  // Each stores 1 or 0, flushes, and has the music (or sound) manager read it, when there is one.
  void OnMusic();
  void OffMusic();
  void OnSfx();
  void OffSfx();

  bool musicOn() const { return isMusicOn; }
  bool sfxOn() const { return isSfxOn; }

 protected:
  void WireSwitches();

 private:
  void SetMusic(bool on);
  void SetSfx(bool on);

  bool isMusicOn = false;
  bool isSfxOn = false;
};

}  // namespace inkblade
