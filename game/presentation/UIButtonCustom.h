#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBehaviour.h"

namespace inkblade {

// Press feedback for a button: it sinks 5 units and shrinks a little while held, and clicks with
// the shared click sound or a clip of its own.
class UIButtonCustom : public engine::UiBehaviour {
 public:
  engine::Ref<engine::Button> btn;
  engine::ClipPtr customAudio;
  bool isNoSound = false;

  void OnCreate() override;
  bool HandlesPress() const override { return true; }
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void ResetDown();

  bool pressed() const { return bDown; }
  float restingScale() const { return localSacleXOrinignal; }

 private:
  bool Usable() const;

  float localSacleXOrinignal = 1;
  bool bDown = false;
};

}  // namespace inkblade
