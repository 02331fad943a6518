/*
 * Asks for a rating and stores the answer under RateStatus: 1 once the player goes to the store, 2
 * after a refusal. Each button's path ends in ClosePanel, which hides the panel and then runs
 * onClosed, so the interrupted step goes on whatever the answer.
 */
#include "game/ui/PanelRate.h"

#include <utility>

#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "game/core/KeySave.h"
#include "game/ui/UiCalls.h"

#ifndef INKBLADE_PACKAGE_ID
#define INKBLADE_PACKAGE_ID "com.inkblade.game"
#endif

namespace inkblade {

using namespace uicalls;

std::string PanelRate::StoreLink() { return std::string("market://details?id=") + INKBLADE_PACKAGE_ID; }

void PanelRate::OnStart() {
  Wire(btnCloseRate, [this] { CloseRate(); });
  Wire(btnCloseSorry, [this] { ClosePanel(); });
  Wire(btnOkSorry, [this] { ClosePanel(); });
  Wire(btnNoRate, [this] { ShowSorry(); });
  Wire(btnRate, [this] { Rate(); });
}

void PanelRate::Rate() {
  app().prefs().SetInt(KeySave::RateStatus, 1);
  // Flushed before the link opens, since the player may not come back from the store.
  app().prefs().Flush();
  // Through the platform's link opener: the link is one argument to it, never a shell line.
  if (auto* platform = app().GetSubsystem<engine::Platform>()) platform->OpenURL(StoreLink());
  ClosePanel();
}

void PanelRate::ShowSorry() {
  app().prefs().SetInt(KeySave::RateStatus, 2);
  app().prefs().Flush();
  SetActive(gRate, false);
  SetActive(gSorry, true);
}

// Stores no answer, unlike Rate and ShowSorry.
void PanelRate::CloseRate() {
  SetActive(gRate, false);
  ClosePanel();
}

void PanelRate::ClosePanel() {
  gameObject().SetActive(false);
  // onClosed is emptied before the call, so it runs once even if it closes the panel again.
  if (auto then = std::exchange(onClosed, nullptr)) then();
}

}  // namespace inkblade
