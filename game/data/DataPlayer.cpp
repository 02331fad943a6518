/*
 * Reads the hero's level rows from a parsed table and looks them up by position, clamping the
 * level first so that a number out of range still finds a row.
 */
#include "game/data/DataPlayer.h"

#include <algorithm>
#include <cassert>

namespace inkblade {

PlayerProperties::PlayerProperties(CSVRowReader& cells)
    : Level(cells.Int("Level")),
      Atk(cells.Float("Atk")),
      Hp(cells.Float("Hp")),
      CoinUpgrade(cells.Float("CoinUpgrade")) {
  // A hero with no health dies on the first touch; a negative price would pay the player.
  cells.Require(Hp > 0, "Hp", "Hp must be above 0");
  cells.Require(Atk >= 0, "Atk", "Atk must not be negative");
  cells.Require(CoinUpgrade >= 0, "CoinUpgrade", "CoinUpgrade must not be negative");
}

std::optional<DataError> DataPlayer::LoadDataPlayer(const CSVTable& rows) { return LoadCSVRows(rows, listdataPlayer); }

// The inner max keeps the upper bound at 1 for an empty table, since std::clamp needs low <= high.
int DataPlayer::ClampLevel(int level) const { return std::clamp(level, 1, std::max(1, Count())); }

const PlayerProperties& DataPlayer::RowForLevel(int level) const {
  assert(!listdataPlayer.empty() && "the player table needs at least one row");
  return listdataPlayer[static_cast<size_t>(ClampLevel(level) - 1)];
}

const PlayerProperties* DataPlayer::NextRow(int level) const {
  if (IsMaxLevel(level)) return nullptr;
  // The clamped level, unreduced, is the next row's index: level 2 gives index 2, the row of level
  // 3.
  return &listdataPlayer[static_cast<size_t>(ClampLevel(level))];
}

}  // namespace inkblade
