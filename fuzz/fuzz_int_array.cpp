// Any stored text as an int array: refused, or values that store and read back unchanged.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "game/core/PlayerPrefsX.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using inkblade::PlayerPrefsX;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<std::vector<int>> values = PlayerPrefsX::DecodeIntArray(text, "SkinsOwn", error);
  if (!values) {
    FUZZ_CHECK(error.find("SkinsOwn") != std::string::npos);
    return 0;
  }
  FUZZ_CHECK(values->size() <= PlayerPrefsX::kMaxValues);
  std::string again;
  std::optional<std::vector<int>> back =
      PlayerPrefsX::DecodeIntArray(PlayerPrefsX::EncodeIntArray(*values), "SkinsOwn", again);
  FUZZ_CHECK(back && *back == *values);
  return 0;
}
