/*
 * Freezes the game by setting the app's timeScale to 0 on opening and back to 1 on either way out.
 * Enabling the panel reloads the switch states, while the buttons are wired once in OnStart.
 */
#include "game/ui/PanelPause.h"

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "game/ads/FirebaseInit.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

void PanelPause::OnEnable() {
  openedIn_ = app().time().frameCount;
  SetupPanel();
  app().time().timeScale = 0;
}

void PanelPause::OnStart() {
  WireSwitches();
  Wire(btnHome, [this] { HomePress(); });
  Wire(btnContinue, [this] { ContinuePress(); });
}

void PanelPause::OnUpdate() {
  auto* input = app().GetSubsystem<engine::Input>();
  // Not the press that opened the panel.
  if (input && input->GetKeyDown(engine::Key::Escape) && app().time().frameCount != openedIn_) ContinuePress();
}

void PanelPause::HomePress() {
  app().LoadScene("MainMenu");
  app().time().timeScale = 1;
  LogClick("home_pause");
}

void PanelPause::ContinuePress() {
  RequestInterstitial();
  ClosePanel();
  app().time().timeScale = 1;
  LogClick("continue");
}

// Leaves timeScale alone: a caller that skips setting it to 1 leaves the game frozen.
void PanelPause::ClosePanel() { gameObject().SetActive(false); }

}  // namespace inkblade
