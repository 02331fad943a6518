#include "engine/core/TextPosition.h"

#include <algorithm>

namespace engine {

TextPosition PositionOfOffset(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  TextPosition at;
  for (std::size_t i = 0; i < offset; ++i) {
    const char c = text[i];
    if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++at.line;
      at.column = 1;
    } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++at.column;  // UTF-8 continuation bytes belong to the character before them
    }
  }
  return at;
}

}  // namespace engine
