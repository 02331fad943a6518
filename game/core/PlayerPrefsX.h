#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkblade {

// Integer arrays in the preferences store, as Base64 of a type byte (1 = Int32) followed by
// each value as 4 little-endian bytes.
class PlayerPrefsX {
 public:
  // A store is the player's to edit: a longer array than this is damage, not data.
  static constexpr size_t kMaxValues = 10000;

  static bool SetIntArray(const std::string& key, const std::vector<int>& intArray);
  // Empty when absent; empty with a logged error when the stored text is damaged.
  static std::vector<int> GetIntArray(const std::string& key);

  // The stored text form itself. Decoding a damaged text returns none and sets `error` to
  // what the log says about the value stored under `key`.
  static std::string EncodeIntArray(const std::vector<int>& intArray);
  static std::optional<std::vector<int>> DecodeIntArray(std::string_view text, const std::string& key,
                                                        std::string& error);
};

}  // namespace inkblade
