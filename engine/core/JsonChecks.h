#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TextPosition.h"

namespace engine {

// Where and why `text` is not JSON, none when it parses. The reason is nlohmann's, without its
// prefixes and with unprintable bytes as '?'; the place is the offending character.
struct JsonSyntaxError {
  TextPosition at;
  std::string reason;
};
std::optional<JsonSyntaxError> LocateJsonSyntaxError(std::string_view text);

// The first key given twice in one object of a text that parses, as "key.path: 'name' is given
// twice" (JSON readers silently keep one of the two). None when every key is unique.
std::optional<std::string> FindDuplicateJsonKey(std::string_view text);

}  // namespace engine
