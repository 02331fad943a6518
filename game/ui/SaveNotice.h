#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class App;
class GameObject;
class Text;
}  // namespace engine

namespace inkblade {

// A banner that tells the player, once, that progress is not being kept (the preferences store
// cannot save). It lives across scene loads, so one raised on the short loading screen stays up
// long enough to be read.
class SaveNotice : public engine::Component {
 public:
  static constexpr float kShowSeconds = 6;  // real time: the game may be paused
  static constexpr size_t kReasonChars = 64;

  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::Text> txtReason;

  void OnUpdate() override;
  bool showing() const;

 private:
  float shownFor_ = 0;
};

// Adds the notice to the game unless an earlier scene already did.
void AddSaveNotice(engine::App& app);

}  // namespace inkblade
