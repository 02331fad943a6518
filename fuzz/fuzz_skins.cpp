// Any text as the skin list: a list of unique, trimmed names, or an error at a line of it.
#include <climits>
#include <cstdint>
#include <set>
#include <string_view>

#include "FuzzCheck.h"
#include "game/data/DataFile.h"
#include "game/data/DataSkins.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace inkblade;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DataSkins skins;
  std::optional<DataError> error = skins.LoadSkins(text);
  if (error) {
    FUZZ_CHECK(error->line >= 0 && static_cast<size_t>(error->line) <= CSVReader::SplitLines(text).size());
    FUZZ_CHECK(!error->message.empty());
    return 0;
  }
  FUZZ_CHECK(skins.Count() >= 1 && static_cast<size_t>(skins.Count()) <= DataLimits::kSkins);
  std::set<std::string> unique;
  for (const std::string& name : skins.valuesSkins) {
    FUZZ_CHECK(!name.empty() && name[0] != '#' && name[0] != ' ' && name.back() != ' ');
    FUZZ_CHECK(unique.insert(name).second);
  }
  for (int stored : {INT_MIN, -1, 0, skins.Count(), INT_MAX}) FUZZ_CHECK(!skins.SkinName(stored).empty());
  return 0;
}
