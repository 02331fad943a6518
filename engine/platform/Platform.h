#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/platform/Network.h"

namespace engine {

struct DeviceInfo {
  int processorFrequencyMHz = 0;
  int graphicsMemoryMB = 0;  // estimated where the system cannot tell
  int systemMemoryMB = 0;
  int processorCount = 1;
};

// Reads the device's figures from the operating system.
DeviceInfo ReadDeviceInfo();

// Starts a program with exactly these arguments; true when it started.
using LinkLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Device information, rendering quality, screen sleep, frame rate, memory release, network
// reachability and opening links.
class Platform : public Subsystem {
 public:
  Platform() = default;
  ~Platform() override;

  static constexpr int kLowQuality = 0;
  static constexpr int kHighQuality = 2;  // particles, background layers, antialiasing

  const DeviceInfo& deviceInfo();
  void OverrideDeviceInfo(DeviceInfo info) { device_ = info; }  // tests and --device

  int qualityLevel() const { return quality_; }
  void SetQualityLevel(int level);
  bool highQuality() const { return quality_ >= kHighQuality; }

  void SetScreenNeverSleeps(bool on);
  bool screenNeverSleeps() const { return neverSleep_; }

  // -1 means the display's own rate (vsync).
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }

  // Hands heap pages that are no longer used back to the system.
  void ReleaseFreeMemory();

  // Read from the system on every call (a few small files), so it follows the network live.
  NetworkReachability internetReachability() const;
  // --offline: report no network whatever the system says.
  void SetOfflineOverride(bool offline) { offline_ = offline; }
  bool offlineOverride() const { return offline_; }
  // Where /proc and /sys are read from; tests point it at a prepared folder.
  void SetSystemRoot(std::string root) { systemRoot_ = std::move(root); }

  // Hands `url` to the desktop's opener (xdg-open) as its single argument, without a shell and
  // without waiting. False when the link is refused (empty, control characters, or starting
  // with '-', which the opener would take as an option) or the opener cannot be started.
  bool OpenURL(const std::string& url);
  void SetLinkOpener(std::string program) { opener_ = std::move(program); }
  const std::string& linkOpener() const { return opener_; }
  // Replaces process spawning (tests check the exact argv this way).
  void SetLinkLauncher(LinkLauncher launcher) { launcher_ = std::move(launcher); }
  int openersRunning() const { return static_cast<int>(children_.size()); }

  void OnEndOfFrame(App&) override;  // collects openers that have exited

 private:
  std::optional<DeviceInfo> device_;
  int quality_ = kHighQuality;
  bool neverSleep_ = false;
  int targetFrameRate_ = -1;
  bool offline_ = false;
  std::string systemRoot_ = "/";
  std::string opener_ = "xdg-open";
  LinkLauncher launcher_;
  std::vector<int> children_;
};

}  // namespace engine
