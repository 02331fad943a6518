#include "engine/platform/StartupClock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double NowBootMs() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// How long the process had run when this library was initialised: /proc/self/stat's start
// time (field 22, in clock ticks since boot) against the boot clock. Ticks are coarse (10 ms
// typically), so this is only the offset; later readings use the steady clock.
double MsBeforeInit() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  auto close = text.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return 0;
  long hz = sysconf(_SC_CLK_TCK);
  if (hz <= 0) return 0;
  double ms = NowBootMs() - static_cast<double>(ticks) * 1e3 / static_cast<double>(hz);
  return ms > 0 ? ms : 0;
}

// A launcher that wants the exact figure (tools/startup_report.sh) passes the wall time at which
// it started the game, as seconds since the epoch ("1766534400.123456", bash's $EPOCHREALTIME).
bool MsSinceLaunch(double& ms) {
  const char* at = std::getenv("INKBLADE_LAUNCHED_AT");
  if (!at || !*at) return false;
  char* end = nullptr;
  const double launched = std::strtod(at, &end);
  if (end == at) return false;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  ms = (static_cast<double>(ts.tv_sec) - launched) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
  return ms >= 0 && ms < 60e3;  // else stale, or from another machine's clock
}

double MsBeforeClock() {
  double ms = 0;
  return MsSinceLaunch(ms) ? ms : MsBeforeInit();
}

struct Origin {
  Clock::time_point at = Clock::now();
  double before = MsBeforeClock();
};

const Origin& StartOrigin() {
  static const Origin origin;
  return origin;
}

// Taken while the program initialises, not on the first call.
[[maybe_unused]] const Origin& kTouch = StartOrigin();

}  // namespace

double MsSinceStart() {
  const Origin& o = StartOrigin();
  return o.before + std::chrono::duration<double, std::milli>(Clock::now() - o.at).count();
}

void LogStartupStep(std::string_view step) { LogStartupStep(step, MsSinceStart()); }

double CpuMsSinceStart() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

void LogStartupStep(std::string_view step, double ms) {
  char text[64];
  std::snprintf(text, sizeof text, " at %.1f ms (cpu %.1f ms)", ms, CpuMsSinceStart());
  LogDebug("Startup: " + std::string(step) + text);
}

}  // namespace engine
