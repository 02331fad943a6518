#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CSVReader.h"

namespace inkblade {

// The skeletal-animation skin names; a skin's position is the number the store keeps for it.
class DataSkins {
 public:
  std::vector<std::string> valuesSkins;

  // One name per line; surrounding spaces are dropped, blank lines and lines starting with '#'
  // are skipped. An empty list or a name given twice is an error (file left for the caller).
  std::optional<DataError> LoadSkins(std::string_view text);

  int Count() const { return static_cast<int>(valuesSkins.size()); }
  // A stored skin number brought into the list, so a damaged store cannot index past it.
  int ClampSkin(int index) const;
  const std::string& SkinName(int index) const;  // clamped; the list has at least one name
};

}  // namespace inkblade
