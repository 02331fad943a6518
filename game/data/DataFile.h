#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/CSVReader.h"

namespace inkblade {

// Size limits of the authored files: far above what the shipped ones need, low enough that a
// damaged or hostile file is refused at once instead of stalling the start.
struct DataLimits {
  static constexpr std::uintmax_t kTableBytes = 1 << 20;
  static constexpr std::size_t kTableRows = 10000;
  static constexpr std::uintmax_t kSkinListBytes = 64 << 10;
  static constexpr std::size_t kSkins = 1000;
  static constexpr std::uintmax_t kLevelBytes = 1 << 20;
};

// The text of an authored file, none with `error` set (naming `path`) when it is missing,
// unreadable or longer than `maxBytes`. An oversized file is refused before it is read.
std::optional<std::string> ReadDataFile(const std::string& path, std::uintmax_t maxBytes,
                                        std::optional<DataError>& error);

// Where and why `text` is not JSON (line and column of the offending character), none when it
// parses. The reason is nlohmann's, without its prefixes and with unprintable bytes as '?'.
std::optional<DataError> FindJsonSyntaxError(std::string_view text);

}  // namespace inkblade
