/*
 * Stores integer arrays as text preferences and reads them back. Writing packs the values into
 * bytes, encodes them and flushes; reading checks length, encoding and type byte in turn before
 * unpacking, and damage ends as an empty array.
 */
#include "game/core/PlayerPrefsX.h"

#include <cstdint>

#include "engine/core/App.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"

namespace inkblade {
namespace {
constexpr std::uint8_t kInt32Type = 1;
}

// {0} becomes the five bytes 1, 0, 0, 0, 0 and the text AQAAAAA=; an empty array still keeps its
// type byte.
std::string PlayerPrefsX::EncodeIntArray(const std::vector<int>& intArray) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1 + 4 * intArray.size());
  bytes.push_back(kInt32Type);
  for (int v : intArray) {
    auto u = static_cast<std::uint32_t>(v);  // two's complement, least significant byte first
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * b)));
  }
  return engine::Base64Encode(bytes);
}

std::optional<std::vector<int>> PlayerPrefsX::DecodeIntArray(std::string_view text, const std::string& key,
                                                             std::string& error) {
  // Refused before decoding, so a huge stored text costs no more than its length check.
  constexpr size_t kMaxText = (1 + 4 * kMaxValues + 2) / 3 * 4;
  // For 10000 values the limit is 40001 bytes, or 53336 characters; 10001 values need 53340 and
  // are refused.
  if (text.size() > kMaxText) {
    error = key + " holds more than " + std::to_string(kMaxValues) + " values";
    return std::nullopt;
  }
  // Emptiness is tested before one is subtracted from the size, as an unsigned 0 would wrap
  // around.
  auto bytes = engine::Base64Decode(text);
  // Text that is not Base64 is as damaged as a wrong length: the menu must still open.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    error = "Corrupt preference file for " + key;
    return std::nullopt;
  }
  if ((*bytes)[0] != kInt32Type) {
    error = key + " is not a Int32 array";
    return std::nullopt;
  }
  std::vector<int> out;
  out.reserve((bytes->size() - 1) / 4);
  for (size_t i = 1; i + 3 < bytes->size(); i += 4) {
    std::uint32_t u = 0;
    // Widened to unsigned before the shift, so a top byte of 128 or more does not land in a signed
    // int's sign bit. Bytes 44, 1, 0, 0 give 44 + 256 = 300.
    for (int b = 0; b < 4; ++b) u |= static_cast<std::uint32_t>((*bytes)[i + b]) << (8 * b);
    out.push_back(static_cast<int>(u));
  }
  return out;
}

bool PlayerPrefsX::SetIntArray(const std::string& key, const std::vector<int>& intArray) {
  auto& prefs = engine::App::Current().prefs();
  prefs.SetString(key, EncodeIntArray(intArray));
  return prefs.Flush();
}

// An empty result can mean absent, damaged or truly empty; damaged text is left in the store.
std::vector<int> PlayerPrefsX::GetIntArray(const std::string& key) {
  auto& prefs = engine::App::Current().prefs();
  if (!prefs.HasKey(key)) return {};
  std::string error;
  std::optional<std::vector<int>> values = DecodeIntArray(prefs.GetString(key), key, error);
  if (values) return *values;
  engine::LogError(error);
  return {};
}

}  // namespace inkblade
