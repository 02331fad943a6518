#pragma once
#include <string>

// The browser build's side of the page it runs in (app/web/pre.js holds the page's side).
// Natively there is no page: these do nothing and report false.
namespace engine {

// True in the browser build.
bool InBrowser();

// Writes the data folder (preferences, saves, analytics) back to the browser's storage. The
// page loads it before the game starts; without this a reload would lose what was saved.
void PersistDataFolder();

// Tells the page a frame ran: how many so far, what the frame's own work took and which scene
// is up (passed only when it changes). The first call marks the game as running.
void ReportFrameToPage(long frames, double workMs, const std::string& scene, bool sceneChanged);

// Tells the page the game stopped, with the reason shown to the player.
void ReportStopToPage(int exitCode, const std::string& reason);

}  // namespace engine
