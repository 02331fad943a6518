#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (A-Z a-z 0-9 + /, '=' padding, no line breaks).
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);
// None when the text is not valid standard Base64.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
