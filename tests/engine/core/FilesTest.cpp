/*
 * Checks the helpers that read or measure a whole file, and the one that turns an offset into an
 * editor's line and column. The first test works on real files in a scratch folder, the second on
 * a table of short texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/TextPosition.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

TEST(ReadTextFile, ReturnsTheBytesUnchangedOrNone) {
  namespace fs = std::filesystem;
  inkblade::test::ScratchDir dir("inkblade-files");
  // The length is given because the text holds a zero byte, where a plain C string would end.
  const std::string bytes("a,b\r\n\"1|5\"\n\r\0end", 17);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before they
  // are read.
  std::ofstream(dir / "t.csv", std::ios::binary) << bytes;
  std::ofstream(dir / "empty.txt", std::ios::binary);

  EXPECT_EQ(ReadTextFile((dir / "t.csv").string()), bytes);
  EXPECT_EQ(ReadTextFile((dir / "empty.txt").string()), std::string());
  EXPECT_EQ(ReadTextFile((dir / "absent.csv").string()), std::nullopt);
  EXPECT_EQ(ReadTextFile(dir.string()), std::nullopt) << "a folder is not a file";

  EXPECT_EQ(FileSize((dir / "t.csv").string()), bytes.size());
  EXPECT_EQ(FileSize((dir / "empty.txt").string()), 0u);
  EXPECT_EQ(FileSize((dir / "absent.csv").string()), std::nullopt);
  EXPECT_EQ(FileSize(dir.string()), std::nullopt);
}

TEST(PositionOfOffset, CountsLinesAndCharactersAsAnEditorDoes) {
  struct Case {
    const char* name;
    std::string_view text;
    size_t offset;
    int line, column;
  };
  // Offsets count bytes from 0, lines and columns count from 1. In the "caf" text, offset 5 is the
  // "!": five bytes but four characters precede it, so it is column 5. Offset 99 in "abc" is
  // treated as the end, column 4.
  const Case cases[] = {
      {"the start", "abc", 0, 1, 1},
      {"within the first line", "abc", 2, 1, 3},
      {"past the end", "abc", 99, 1, 4},
      {"after LF", "ab\ncd", 4, 2, 2},
      {"CR LF is one break", "ab\r\ncd", 5, 2, 2},
      {"on the LF of CR LF", "ab\r\ncd", 3, 1, 3},
      {"a lone CR breaks", "ab\rcd", 3, 2, 1},
      {"blank lines", "\n\n\nx", 3, 4, 1},
      {"two-byte characters count once", "caf\xC3\xA9!", 5, 1, 5},
      {"four-byte characters count once", "\xF0\x9F\x98\x80x", 4, 1, 2},
  };
  for (const Case& c : cases) {
    TextPosition at = PositionOfOffset(c.text, c.offset);
    EXPECT_EQ(at.line, c.line) << c.name;
    EXPECT_EQ(at.column, c.column) << c.name;
  }
}

}  // namespace
}  // namespace engine
