/*
 * The handler only sets a sig_atomic_t flag, which QuitSignalled polls; once set, it stays set.
 */
#include "engine/platform/QuitSignals.h"

#include <csignal>

namespace engine {
namespace {
volatile std::sig_atomic_t g_quit = 0;
extern "C" void OnQuitSignal(int) { g_quit = 1; }
}  // namespace

void InstallQuitSignals() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

bool QuitSignalled() { return g_quit != 0; }

}  // namespace engine
