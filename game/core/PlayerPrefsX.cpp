#include "game/core/PlayerPrefsX.h"

#include <cstdint>

#include "engine/core/App.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"

namespace inkblade {
namespace {
constexpr std::uint8_t kInt32Type = 1;
}

bool PlayerPrefsX::SetIntArray(const std::string& key, const std::vector<int>& intArray) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1 + 4 * intArray.size());
  bytes.push_back(kInt32Type);
  for (int v : intArray) {
    auto u = static_cast<std::uint32_t>(v);  // two's complement, least significant byte first
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * b)));
  }
  auto& prefs = engine::App::Current().prefs();
  prefs.SetString(key, engine::Base64Encode(bytes));
  return prefs.Flush();
}

std::vector<int> PlayerPrefsX::GetIntArray(const std::string& key) {
  auto& prefs = engine::App::Current().prefs();
  if (!prefs.HasKey(key)) return {};
  auto bytes = engine::Base64Decode(prefs.GetString(key));
  // Text that is not Base64 is as damaged as a wrong length: the menu must still open.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    engine::LogError("Corrupt preference file for " + key);
    return {};
  }
  if ((*bytes)[0] != kInt32Type) {
    engine::LogError(key + " is not a " + "Int32" + " array");
    return {};
  }
  std::vector<int> out;
  out.reserve((bytes->size() - 1) / 4);
  for (size_t i = 1; i + 3 < bytes->size(); i += 4) {
    std::uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>((*bytes)[i + b]) << (8 * b);
    out.push_back(static_cast<int>(u));
  }
  return out;
}

}  // namespace inkblade
