// Any text as each of the three tables: reading never crashes, a table either loads rows the
// game can use or points at a cell of the text.
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "game/data/DataEnemies.h"
#include "game/data/DataPlayer.h"

namespace {

using namespace inkblade;

// Does nothing when the load succeeded. The bounds are inclusive: line counts from 1, and column
// may equal the header size.
void CheckError(const std::optional<DataError>& error, const CSVTable& table, size_t lineCount) {
  if (!error) return;
  FUZZ_CHECK(error->line >= 1 && static_cast<size_t>(error->line) <= lineCount);
  FUZZ_CHECK(error->column >= 0 && static_cast<size_t>(error->column) <= table.header.size());
  FUZZ_CHECK(!error->message.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const size_t lineCount = CSVReader::SplitLines(text).size();
  const CSVTable table = CSVReader::Read(text);
  // Rows and lines run in parallel, so a loader can trace a row back to its place in the text.
  FUZZ_CHECK(table.rows.size() == table.lines.size());
  for (int line : table.lines) FUZZ_CHECK(line >= 2 && static_cast<size_t>(line) <= lineCount);

  // The same parsed table goes to all three loaders, whatever columns it has.
  DataPlayer player;
  auto playerError = player.LoadDataPlayer(table);
  CheckError(playerError, table, lineCount);
  // Runs after a failed load as well, so rows left behind by an error must also be usable.
  for (const PlayerProperties& row : player.listdataPlayer) {
    FUZZ_CHECK(std::isfinite(row.Hp) && row.Hp > 0);
    FUZZ_CHECK(std::isfinite(row.Atk) && row.Atk >= 0);
    FUZZ_CHECK(std::isfinite(row.CoinUpgrade) && row.CoinUpgrade >= 0);
  }
  // Levels far outside the table must still give a usable row; an empty table is skipped because
  // it has none to give. NextRow may return null.
  if (player.Count() > 0)
    for (int level : {INT_MIN, 0, 1, INT_MAX}) {
      FUZZ_CHECK(player.RowForLevel(level).Hp > 0);
      if (const PlayerProperties* next = player.NextRow(level)) FUZZ_CHECK(next->Hp > 0);
    }

  DataEnemies enemies;
  CheckError(enemies.LoadDataEnemies(table), table, lineCount);
  // Atk only has to be finite here, with no lower bound as for the player.
  for (const EnemiesField& row : enemies.listdataEnemies) FUZZ_CHECK(!row.IdEnemy.empty() && std::isfinite(row.Atk));

  DataBoss bosses;
  CheckError(bosses.LoadDataBoss(table), table, lineCount);
  for (const BossProperties& row : bosses.listdataBoss) FUZZ_CHECK(std::isfinite(row.Hp) && row.Hp > 0);
  return 0;
}
