#include "engine/platform/Platform.h"

#include <SDL.h>
#include <malloc.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Process.h"

namespace engine {
namespace {

// Highest "cpu MHz" of /proc/cpuinfo, or the cpufreq maximum when present (it does not
// depend on the current frequency-scaling state).
int ReadProcessorMHz() {
  int best = 0;
  std::ifstream maxFreq("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  long khz = 0;
  if (maxFreq >> khz && khz > 0) best = static_cast<int>(khz / 1000);
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("cpu MHz", 0) != 0) continue;
    auto colon = line.find(':');
    if (colon != std::string::npos) best = std::max(best, static_cast<int>(std::stod(line.substr(colon + 1))));
  }
  return best;
}

int ReadSystemMemoryMB() {
  std::ifstream meminfo("/proc/meminfo");
  for (std::string key; meminfo >> key;) {
    long kb = 0;
    meminfo >> kb;
    if (key == "MemTotal:") return static_cast<int>(kb / 1024);
    meminfo.ignore(256, '\n');
  }
  int sdlMb = SDL_GetSystemRAM();
  return sdlMb > 0 ? sdlMb : 0;
}

// Desktop graphics drivers do not report memory without a context; integrated graphics share
// system memory, so estimate a quarter of it, capped like a typical discrete card.
int EstimateGraphicsMemoryMB(int systemMB) { return std::clamp(systemMB / 4, 128, 8192); }

}  // namespace

DeviceInfo ReadDeviceInfo() {
  DeviceInfo d;
  d.processorFrequencyMHz = ReadProcessorMHz();
  d.systemMemoryMB = ReadSystemMemoryMB();
  d.graphicsMemoryMB = EstimateGraphicsMemoryMB(d.systemMemoryMB);
  d.processorCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  return d;
}

const DeviceInfo& Platform::deviceInfo() {
  if (!device_) device_ = ReadDeviceInfo();
  return *device_;
}

void Platform::SetQualityLevel(int level) { quality_ = std::clamp(level, kLowQuality, kHighQuality); }

void Platform::SetScreenNeverSleeps(bool on) {
  neverSleep_ = on;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // applied by the window when it opens
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void Platform::ReleaseFreeMemory() {
#if !defined(__EMSCRIPTEN__)
  malloc_trim(0);  // a WebAssembly memory never shrinks: nothing to hand back there
#endif
}

Platform::~Platform() {
  for (int pid : children_) ReapIfExited(pid);  // one that still runs is adopted by init at exit
}

#if defined(__EMSCRIPTEN__)
// A page has no routing tables to read: the browser's own word, and it cannot tell a phone's
// carrier network from Wi-Fi.
EM_JS(int, inkblade_browser_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(int, inkblade_open_tab, (const char* url),
      { return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0; });
#endif

NetworkReachability Platform::internetReachability() const {
  if (offline_) return NetworkReachability::NotReachable;
#if defined(__EMSCRIPTEN__)
  return inkblade_browser_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                   : NetworkReachability::NotReachable;
#else
  return ReadReachability(systemRoot_);
#endif
}

bool Platform::OpenURL(const std::string& url) {
  bool refused = url.empty() || url.front() == '-' || std::any_of(url.begin(), url.end(), [](char c) {
                   return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                 });
  if (refused) {
    LogWarn("Not opening link '" + url + "'");
    return false;
  }
  std::vector<std::string> argv{opener_, url};
  if (launcher_) return launcher_(argv);
#if defined(__EMSCRIPTEN__)
  return inkblade_open_tab(url.c_str()) != 0;  // a new tab; the browser may block it without a tap
#else
  int pid = SpawnDetached(argv);
  if (pid <= 0) return false;
  children_.push_back(pid);
  return true;
#endif
}

void Platform::OnEndOfFrame(App&) {
  std::erase_if(children_, [](int pid) { return ReapIfExited(pid); });
}

}  // namespace engine
