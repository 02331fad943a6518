/*
 * Reads the skin list line by line into names whose order gives each skin its number, and turns
 * such a number back into a name. A failed load leaves the names read before the bad line in the
 * list.
 */
#include "game/data/DataSkins.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "game/data/DataFile.h"

namespace inkblade {

std::optional<DataError> DataSkins::LoadSkins(std::string_view text) {
  valuesSkins.clear();
  std::unordered_set<std::string_view> seen;  // views into `text`, which outlives the loop
  std::vector<std::string_view> lines = CSVReader::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string_view::npos || line[b] == '#') continue;
    std::string_view name = line.substr(b, line.find_last_not_of(" \t") - b + 1);
    const int lineNo = static_cast<int>(i) + 1;
    // Tested before the limit, so a repeated name in a full list is reported as a repeat.
    if (!seen.insert(name).second)
      return DataError{{}, lineNo, static_cast<int>(b) + 1, "skin \"" + std::string(name) + "\" is listed twice"};
    if (valuesSkins.size() == DataLimits::kSkins)
      return DataError{{}, lineNo, 0, "the skin list names more than " + std::to_string(DataLimits::kSkins) + " skins"};
    valuesSkins.emplace_back(name);
  }
  if (valuesSkins.empty()) return DataError{{}, 0, 0, "the skin list names no skin"};
  return std::nullopt;
}

// With 5 skins, 9 becomes 4 and -1 becomes 0; an empty list gives 0, which SkinName must not be
// asked for.
int DataSkins::ClampSkin(int index) const { return std::clamp(index, 0, std::max(0, Count() - 1)); }

const std::string& DataSkins::SkinName(int index) const {
  assert(!valuesSkins.empty() && "the skin list needs at least one name");
  return valuesSkins[static_cast<size_t>(ClampSkin(index))];
}

}  // namespace inkblade
