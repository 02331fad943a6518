#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// A place in a text as an editor shows it: 1-based line and column, columns counted in
// characters (UTF-8), lines ended by CR LF, LF or CR.
struct TextPosition {
  int line = 1;
  int column = 1;
};

// Where the byte at `offset` sits; an offset past the end is just after the last character.
TextPosition PositionOfOffset(std::string_view text, std::size_t offset);

}  // namespace engine
