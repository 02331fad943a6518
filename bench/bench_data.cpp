// Start-up cost of authored data at and beyond the readers' limits. Prints one line per case:
// median microseconds per load, and its ratio to the small case measured in the same run (a
// reader that stays linear grows by about the size ratio; a refused file costs little more
// than the largest accepted one).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/physics/Physics2D.h"
#include "game/data/CSVReader.h"
#include "game/data/DataEnemies.h"
#include "game/data/DataSkins.h"
#include "game/data/LevelLooks.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLoader.h"

namespace {

using namespace inkblade;

template <class F>
double MedianMicros(F f, int runs = 15) {
  std::vector<double> samples;
  for (int i = 0; i < runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::nth_element(samples.begin(), samples.begin() + runs / 2, samples.end());
  return samples[runs / 2];
}

std::string SkinNames(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "Skin" + std::to_string(i) + "\n";
  return text;
}

std::string EnemyRows(int n) {
  std::string text = "Level,IdEnemy,Atk,RewardGold\n";
  for (int i = 0; i < n; ++i) text += std::to_string(i % 30 + 1) + ",Zombie,8.5,10\n";
  return text;
}

std::string LevelWithPlatforms(int n) {
  auto stage = [](double x) {
    return nlohmann::json{{"trigger", {{"center", {x, 3}}, {"size", {1, 8}}}},
                          {"point1", {x - 5, 0}},
                          {"point2", {x + 15, 0}},
                          {"plan", {{{"EnemyID", 5}, {"Num", 3}, {"hp", 30}, {"atk", 5}}}}};
  };
  nlohmann::json level = {{"levelNum", 1},
                          {"theme", "meadow"},
                          {"playerStart", {0, 1}},
                          {"ground", {{{"center", {50, -1}}, {"size", {120, 2}}}}},
                          {"walls", {{"wall1", {30, 5}}, {"wall2", {60, 5}}}},
                          {"door", {95, 1}},
                          {"stages", {stage(5), stage(35), stage(65)}},
                          {"platforms", nlohmann::json::array()}};
  for (int i = 0; i < n; ++i) level["platforms"].push_back({{"center", {i % 100, 3 + i / 100}}, {"size", {1, 0.4}}});
  return level.dump();
}

void Report(const char* name, int n, double us, double baseUs) {
  std::printf("%s n=%d load_us=%.0f ratio=%.1f\n", name, n, us, us / baseUs);
}

}  // namespace

int main() {
  const double skins100 = MedianMicros([text = SkinNames(100)] { DataSkins().LoadSkins(text); });
  for (int n : {100, 1000, 100000}) {
    const std::string text = SkinNames(n);  // 100000 is refused at the 1001st name
    Report("skin_list", n, MedianMicros([&] { DataSkins().LoadSkins(text); }), skins100);
  }

  const double rows1000 =
      MedianMicros([text = EnemyRows(1000)] { DataEnemies().LoadDataEnemies(CSVReader::Read(text)); });
  for (int n : {1000, 10000}) {  // 10000 rows is the table limit
    const std::string text = EnemyRows(n);
    Report("enemy_table", n, MedianMicros([&] { DataEnemies().LoadDataEnemies(CSVReader::Read(text)); }), rows1000);
  }

  LevelLooks looks;  // read once, outside the timing
  {
    engine::App app;
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    if (auto error = ReadLevelLooks(app, looks)) {
      std::fprintf(stderr, "%s\n", error->ToString().c_str());
      return 1;
    }
  }
  auto buildLevel = [&looks](const std::string& text) {
    return MedianMicros(
        [&] {
          engine::App app;
          InstallLevelLooks(app, looks);
          app.AddSubsystem<engine::Physics2D>();
          LevelData level = ParseLevel(text, "bench.json", nullptr);
          BuildLevel(*app.CreateObject("Level"), level);
        },
        5);
  };
  const double level10 = buildLevel(LevelWithPlatforms(10));
  for (int n : {10, 100, 1000})  // 1000 platforms is the level limit
    Report("level_platforms", n, buildLevel(LevelWithPlatforms(n)), level10);
  return 0;
}
