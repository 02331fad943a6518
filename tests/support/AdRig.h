#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdServices.h"
#include "game/ads/KMediation_AdaptSwitcher.h"
#include "game/ads/KvManager.h"
#include "game/core/GameManager.h"
#include "sdk/SdkHost.h"
#include "support/FrameDriver.h"
#include "support/ScratchDir.h"

namespace inkblade::test {

// How the machine the game runs on reaches the internet.
enum class Network { Cable, Cellular, None };

// A /proc and /sys for `network` under `root`, so reachability never depends on the machine
// running the tests. Rewriting it changes the network live, as reachability is read per call.
inline void WriteSystem(const std::filesystem::path& root, Network network = Network::Cable) {
  namespace fs = std::filesystem;
  const bool cell = network == Network::Cellular;
  const std::string iface = cell ? "wwan0" : "eth0";
  fs::remove_all(root / "sys/class/net");
  fs::create_directories(root / "proc/net");
  fs::create_directories(root / "sys/class/net" / iface);
  std::string routes = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  if (network != Network::None) routes += iface + "\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
  std::ofstream(root / "proc/net/route") << routes;
  const fs::path dev = root / "sys/class/net" / iface;
  std::ofstream(dev / "operstate") << "up\n";
  std::ofstream(dev / "type") << (cell ? "519\n" : "1\n");
  std::ofstream(dev / "flags") << "0x1003\n";
  std::ofstream(dev / "uevent") << "INTERFACE=" << iface << (cell ? "\nDEVTYPE=wwan\n" : "\n");
}

// Simulated networks that answer at once and always fill: a test states only what it changes.
inline sdk::SimulationConfig QuickAds() {
  sdk::SimulationConfig c;
  c.loadLatencySeconds = 0;
  c.fillRate = 1;
  c.displayFailureRate = 0;
  c.rewardedSeconds = 5;
  c.networkName = "TestNetwork";
  c.seed = 7;
  return c;
}

// The advert and analytics layer as the first scene brings it (a GameManager, the facades,
// the simulated SDKs pumped by the frame), on a machine on a cable, with preferences and
// analytics.jsonl in a scratch folder. Every log line from the set-up on is captured.
class AdRig {
 public:
  engine::LogCapture logs;
  ScratchDir data{"inkblade-ads"};
  ScratchDir system{"inkblade-ads-net"};
  engine::App app;
  engine::Platform& platform = app.AddSubsystem<engine::Platform>();
  sdk::SdkHost* host = nullptr;
  FrameDriver frames{app, kDt};

  AdRig() {
    GameManager::adverts = {};
    platform.OverrideDeviceInfo({});
    WriteSystem(system.path());
    platform.SetSystemRoot(system.string());
    EXPECT_TRUE(app.prefs().Open((data / "prefs.db").string()));
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    app.RegisterScene("First", [](engine::App& a) {
      a.CreateObject("GameManager")->AddComponent<GameManager>();
      AddAdServices(a);
    });
    app.RegisterScene("Next", [](engine::App& a) { AddAdServices(a); });
  }

  // Starts the SDKs with `config`, opens the first scene and runs its first frame.
  void Start(const sdk::SimulationConfig& config = QuickAds()) {
    host = &app.AddSubsystem<sdk::SdkHost>(config, data.path(), [] { return 1.0; });
    app.LoadSceneNow("First");
    frames.Frames(1);
  }

  KvManager& ads() { return *KvManager::instance; }
  sdk::MediationSdk& mediation() { return host->mediation(); }
  const sdk::Presentation* showing() { return host->mediation().Showing(); }

  bool WaitInterstitial(double seconds = 2) {
    return frames.RunRealUntil([&] { return ads().IsInterstitialReady(); }, seconds);
  }
  bool WaitRewarded(double seconds = 2) {
    return frames.RunRealUntil([&] { return ads().IsRewardedVideo(); }, seconds);
  }

  // The log lines holding `text`, at any level.
  int LogCount(std::string_view text) const {
    return static_cast<int>(
        std::count_if(logs.records().begin(), logs.records().end(),
                      [&](const engine::LogRecord& r) { return r.message.find(text) != std::string::npos; }));
  }

  // Every event written to analytics.jsonl so far, in order, keys in the order written.
  std::vector<nlohmann::ordered_json> Events() const {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(data / std::string(sdk::AnalyticsSdk::kFileName));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
  std::vector<nlohmann::ordered_json> Events(std::string_view name) const {
    std::vector<nlohmann::ordered_json> all = Events(), out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const auto& e) { return e["name"] == name; });
    return out;
  }
};

}  // namespace inkblade::test
