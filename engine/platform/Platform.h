#pragma once
#include <optional>
#include <string>

#include "engine/core/Subsystem.h"

namespace engine {

struct DeviceInfo {
  int processorFrequencyMHz = 0;
  int graphicsMemoryMB = 0;  // estimated where the system cannot tell
  int systemMemoryMB = 0;
  int processorCount = 1;
};

// Reads the device's figures from the operating system.
DeviceInfo ReadDeviceInfo();

// Device information, rendering quality, screen sleep, frame rate and memory release.
class Platform : public Subsystem {
 public:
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

 private:
  std::optional<DeviceInfo> device_;
  int quality_ = kHighQuality;
  bool neverSleep_ = false;
  int targetFrameRate_ = -1;
};

}  // namespace engine
