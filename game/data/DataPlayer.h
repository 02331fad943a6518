#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/CSVReader.h"

namespace inkblade {

// One hero level: the figures at that level and the price of reaching it from the one before.
struct PlayerProperties {
  int Level = 0;  // documentary: rows are found by position
  float Atk = 0;
  float Hp = 0;
  float CoinUpgrade = 0;

  PlayerProperties() = default;
  PlayerProperties(int level, float atk, float hp, float coinUpgrade)
      : Level(level), Atk(atk), Hp(hp), CoinUpgrade(coinUpgrade) {}
  explicit PlayerProperties(CSVRowReader& cells);
};

// The player table: row index = hero level - 1.
class DataPlayer {
 public:
  std::vector<PlayerProperties> listdataPlayer;

  // Replaces the list with one row per parsed row. Stops at the first bad row (rows before it
  // stay) and returns where it is; the error's file is left for the caller to fill in.
  std::optional<DataError> LoadDataPlayer(const CSVTable& rows);

  int Count() const { return static_cast<int>(listdataPlayer.size()); }
  // A stored hero level brought into 1 ... row count, so a damaged store cannot index past the table.
  int ClampLevel(int level) const;
  const PlayerProperties& RowForLevel(int level) const;  // clamped; the table has at least one row
  bool IsMaxLevel(int level) const { return ClampLevel(level) >= Count(); }
  // The row of level + 1, none at the maximum level.
  const PlayerProperties* NextRow(int level) const;
};

}  // namespace inkblade
