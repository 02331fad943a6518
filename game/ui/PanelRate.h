#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace inkblade {

// The rating request: opens the store page, or remembers that the player said no.
class PanelRate : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gRate;
  engine::Ref<engine::GameObject> gSorry;
  engine::Ref<engine::Button> btnCloseRate, btnCloseSorry, btnOkSorry, btnNoRate, btnRate;

  // "market://details?id=" and the package identifier the game was built with.
  static std::string StoreLink();

  void OnStart() override;
  void Rate();
  void ShowSorry();
  void CloseRate();
  void ClosePanel();

  // Run once when the panel next closes: what the player was on the way to when it opened.
  std::function<void()> onClosed;
};

}  // namespace inkblade
