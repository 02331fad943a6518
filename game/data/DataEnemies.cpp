/*
 * Builds enemy and boss records from table rows and checks them, leaving the row loop and error
 * reporting to LoadCSVRows.
 */
#include "game/data/DataEnemies.h"

namespace inkblade {

// Members initialise in declaration order, so of several bad cells the earliest declared one is
// reported, and the check in the body comes last.
EnemiesField::EnemiesField(CSVRowReader& cells)
    : Level(cells.Int("Level")),
      IdEnemy(cells.Text("IdEnemy")),
      Atk(cells.Float("Atk")),
      RewardGold(cells.Float("RewardGold")) {
  cells.Require(!IdEnemy.empty(), "IdEnemy", "IdEnemy must not be empty");
}

BossProperties::BossProperties(CSVRowReader& cells)
    : Level(cells.Int("Level")),
      IdEnemy(cells.Text("IdEnemy")),
      Atk(cells.Float("Atk")),
      Hp(cells.Float("Hp")),
      RewardGold(cells.Float("RewardGold")) {
  cells.Require(!IdEnemy.empty(), "IdEnemy", "IdEnemy must not be empty");
  cells.Require(Hp > 0, "Hp", "Hp must be above 0");
}

std::optional<DataError> DataEnemies::LoadDataEnemies(const CSVTable& rows) {
  return LoadCSVRows(rows, listdataEnemies);
}
std::optional<DataError> DataBoss::LoadDataBoss(const CSVTable& rows) { return LoadCSVRows(rows, listdataBoss); }

}  // namespace inkblade
