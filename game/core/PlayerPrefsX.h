#pragma once
#include <string>
#include <vector>

namespace inkblade {

// Integer arrays in the preferences store, as Base64 of a type byte (1 = Int32) followed by
// each value as 4 little-endian bytes.
class PlayerPrefsX {
 public:
  static bool SetIntArray(const std::string& key, const std::vector<int>& intArray);
  // Empty when absent; empty with a logged error when the stored text is damaged.
  static std::vector<int> GetIntArray(const std::string& key);
};

}  // namespace inkblade
