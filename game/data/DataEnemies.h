#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/CSVReader.h"

namespace inkblade {

// Figures of an enemy kind at a level. Authored and stored for balancing; the fights take
// their figures from the levels' own stage plans.
struct EnemiesField {
  int Level = 0;
  std::string IdEnemy;
  float Atk = 0;
  float RewardGold = 0;

  EnemiesField() = default;
  explicit EnemiesField(CSVRowReader& cells);
};

class DataEnemies {
 public:
  std::vector<EnemiesField> listdataEnemies;
  // As DataPlayer::LoadDataPlayer.
  std::optional<DataError> LoadDataEnemies(const CSVTable& rows);
};

struct BossProperties {
  int Level = 0;
  std::string IdEnemy;
  float Atk = 0;
  float Hp = 0;
  float RewardGold = 0;

  BossProperties() = default;
  explicit BossProperties(CSVRowReader& cells);
};

class DataBoss {
 public:
  std::vector<BossProperties> listdataBoss;
  std::optional<DataError> LoadDataBoss(const CSVTable& rows);
};

}  // namespace inkblade
