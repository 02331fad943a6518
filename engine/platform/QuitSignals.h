#pragma once

namespace engine {

// SIGINT and SIGTERM ask the game to quit at the end of the frame, so it can flush its store.
void InstallQuitSignals();
bool QuitSignalled();

}  // namespace engine
