/*
 * These tests fix the rules for turning CSV text into a table and its cells into numbers.
 * CSVReader::Read splits the text into a header and rows keyed by column name, and records the
 * text line each row came from. CSVRowReader then reads one row by column name and keeps an error
 * with line and column when a cell can't be used. The split rules are a table of named cases, and
 * the typed reads build small tables through the same reader, so a change in splitting can show up
 * there too.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/data/CSVReader.h"

namespace inkblade {
namespace {

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<CSVRow> rows;
  std::vector<int> lines;
};

// GoogleTest finds this by overload and prints the case name instead of dumping the struct's
// contents.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class CSVReadCases : public testing::TestWithParam<SplitCase> {};

TEST_P(CSVReadCases, ParsesRowsAndLines) {
  const SplitCase& c = GetParam();
  CSVTable t = CSVReader::Read(c.text);
  EXPECT_EQ(t.rows, c.rows);
  EXPECT_EQ(t.lines, c.lines);
}

const SplitCase kCases[] = {
    {"EmptyText", "", {}, {}},
    {"HeaderOnly", "Level,Atk", {}, {}},
    {"HeaderOnlyWithBreak", "Level,Atk\n", {}, {}},
    {"FinalBreakAddsNoRow", "A,B\n1,2\n", {{{"A", "1"}, {"B", "2"}}}, {2}},
    {"UnixLineEnds", "A,B\n1,2\n3,4", {{{"A", "1"}, {"B", "2"}}, {{"A", "3"}, {"B", "4"}}}, {2, 3}},
    {"WindowsLineEnds", "A,B\r\n1,2\r\n3,4\r\n", {{{"A", "1"}, {"B", "2"}}, {{"A", "3"}, {"B", "4"}}}, {2, 3}},
    {"OldMacLineEnds", "A,B\r1,2\r3,4\r", {{{"A", "1"}, {"B", "2"}}, {{"A", "3"}, {"B", "4"}}}, {2, 3}},
    {"LfCrIsOneBreak", "A,B\n\r1,2\n\r3,4", {{{"A", "1"}, {"B", "2"}}, {{"A", "3"}, {"B", "4"}}}, {2, 3}},
    // CR, then CR LF: two breaks, so an empty line between header and row.
    {"CrBeforeCrLfIsTwoBreaks", "A\r\r\n1", {{{"A", "1"}}}, {3}},
    {"BlankLinesSkipped", "A\n\n1\n\n\n2\n", {{{"A", "1"}}, {{"A", "2"}}}, {3, 6}},
    {"EmptyFirstCellSkipsLine", "A,B\n,5\n1,2", {{{"A", "1"}, {"B", "2"}}}, {3}},
    {"SpaceOnlyLineIsARow", "A\n \n", {{{"A", " "}}}, {2}},
    {"BarBetweenQuotesIsComma", "A,B\n\"1|5\",x", {{{"A", "1,5"}, {"B", "x"}}}, {2}},
    {"QuotesDoNotProtectCommas", "A,B,C\n\"1,5\",x", {{{"A", "1"}, {"B", "5"}, {"C", "x"}}}, {2}},
    {"EveryEndQuoteStrippedInnerKept", "A,B\n\"\"x\"\",a\"b", {{{"A", "x"}, {"B", "a\"b"}}}, {2}},
    {"OnlyQuotesBecomesEmpty", "A,B\n1,\"\"\"", {{{"A", "1"}, {"B", ""}}}, {2}},
    {"SpacesKept", "A, B\n 1 , 2", {{{"A", " 1 "}, {" B", " 2"}}}, {2}},
    {"HeaderNotTrimmed", "\"A\",B\n1,2", {{{"\"A\"", "1"}, {"B", "2"}}}, {2}},
    {"ShortLineLacksTrailingColumns", "A,B,C\n1,2", {{{"A", "1"}, {"B", "2"}}}, {2}},
    {"CellsBeyondHeaderIgnored", "A,B\n1,2,3,4", {{{"A", "1"}, {"B", "2"}}}, {2}},
    {"EmptyMiddleCellKept", "A,B,C\n1,,3", {{{"A", "1"}, {"B", ""}, {"C", "3"}}}, {2}},
    {"LaterSameNameOverwrites", "A,A\n1,2", {{{"A", "2"}}}, {2}},
};

// The case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, CSVReadCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

TEST(CSVReader, AllLineEndsGiveTheSameTable) {
  // The other two texts are derived from this one, so they can differ only in their line ends.
  const std::string lf = "Level,Atk,Hp\n1,10,100\n2,12,120\n";
  std::string crlf, cr;
  for (char c : lf) {
    if (c == '\n') {
      crlf += "\r\n";
      cr += '\r';
    } else {
      crlf += c;
      cr += c;
    }
  }
  CSVTable a = CSVReader::Read(lf), b = CSVReader::Read(crlf), c = CSVReader::Read(cr);
  ASSERT_EQ(a.rows.size(), 2u);
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(a.rows, c.rows);
  EXPECT_EQ(a.header, (std::vector<std::string>{"Level", "Atk", "Hp"}));
  EXPECT_EQ(b.header, a.header);
  EXPECT_EQ(c.header, a.header);
}

// Columns count from 1 and 0 means no such column. Taking the last of two equal names matches the
// rows, where the later cell overwrites the earlier one.
TEST(CSVReader, ColumnOfNamesTheLastEqualHeaderCell) {
  CSVTable t = CSVReader::Read("A,B,A\n1,2,3");
  EXPECT_EQ(t.ColumnOf("A"), 3);
  EXPECT_EQ(t.ColumnOf("B"), 2);
  EXPECT_EQ(t.ColumnOf("C"), 0);
}

// ---- typed cells ----

struct IntCase {
  const char* cell;
  bool ok;
  int value;
};

TEST(CSVRowReader, ReadsWholeNumbers) {
  // Spaces around the number and one sign are accepted, but not a space after the sign or a second
  // sign. 2147483647 is the largest int, and one more must fail instead of wrapping.
  const IntCase cases[] = {
      {"7", true, 7},    {"-3", true, -3},  {"+4", true, 4},   {" 12 ", true, 12}, {"2147483647", true, INT_MAX},
      {"", false, 0},    {"1.5", false, 0}, {"abc", false, 0}, {"1x", false, 0},   {"2147483648", false, 0},
      {"+-1", false, 0}, {"++1", false, 0}, {"- 1", false, 0},
  };
  for (const IntCase& c : cases) {
    // The filler x in the first column matters: with the tested cell first, the empty case would
    // make the reader skip the whole line.
    CSVTable t = CSVReader::Read(std::string("Id,N\nx,") + c.cell);
    ASSERT_EQ(t.rows.size(), 1u) << c.cell;
    CSVRowReader r(t, 0);
    int v = r.Int("N");
    EXPECT_EQ(r.ok(), c.ok) << '"' << c.cell << '"';
    // The value is compared only on success, so these cases promise nothing about what a failed
    // read returns.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.cell;
    }
  }
}

struct FloatCase {
  const char* cell;
  bool ok;
  float value;
};

TEST(CSVRowReader, ReadsDecimalNumbers) {
  // The forms nan, inf and 0x10 are refused although the C library's strtof would take them, and
  // 1e99 is refused because it is beyond the range of a float.
  const FloatCase cases[] = {
      {"7", true, 7.f},     {"1.25", true, 1.25f}, {"-0.5", true, -0.5f}, {".5", true, 0.5f}, {"1e3", true, 1000.f},
      {" 3.5", true, 3.5f}, {"", false, 0},        {"1,5", false, 0},     {"abc", false, 0},  {"nan", false, 0},
      {"inf", false, 0},    {"1e99", false, 0},    {"0x10", false, 0},
  };
  for (const FloatCase& c : cases) {
    // A comma would split the cell, so the "1,5" case is written with the bar.
    std::string cell = c.cell;
    for (char& ch : cell)
      if (ch == ',') ch = '|';
    CSVTable t = CSVReader::Read("Id,N\nx," + cell);
    CSVRowReader r(t, 0);
    float v = r.Float("N");
    EXPECT_EQ(r.ok(), c.ok) << '"' << c.cell << '"';
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.cell;
    }
  }
}

TEST(CSVRowReader, ErrorsPointAtLineAndColumn) {
  CSVTable t = CSVReader::Read("Id,Atk,Hp\n\nz,1,2\ny,3,x\nw,5");
  ASSERT_EQ(t.rows.size(), 3u);

  // Atk holds 3 and reads well, so the error must come from the x in the third column.
  CSVRowReader bad(t, 1);
  bad.Float("Atk");
  bad.Float("Hp");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error()->line, 4);
  EXPECT_EQ(bad.error()->column, 3);
  EXPECT_NE(bad.error()->message.find("\"x\""), std::string::npos) << bad.error()->message;

  // This line has only two cells, so the column reported is taken from where the header places Hp.
  CSVRowReader shortLine(t, 2);
  shortLine.Float("Hp");
  ASSERT_FALSE(shortLine.ok());
  EXPECT_EQ(shortLine.error()->line, 5);
  EXPECT_EQ(shortLine.error()->column, 3);

  // Column names are case-sensitive. With no such column to point at, the error gives column 0.
  CSVRowReader misspelt(t, 0);
  misspelt.Float("HP");
  ASSERT_FALSE(misspelt.ok());
  EXPECT_EQ(misspelt.error()->line, 1);  // the header is what is wrong
  EXPECT_EQ(misspelt.error()->column, 0);
  EXPECT_NE(misspelt.error()->message.find("\"HP\""), std::string::npos);
}

// Both cells are bad, and the second failure must not replace the first, so the column stays 1.
TEST(CSVRowReader, KeepsTheFirstFailure) {
  CSVTable t = CSVReader::Read("A,B\nq,r");
  CSVRowReader r(t, 0);
  r.Int("A");
  r.Int("B");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error()->column, 1);
}

// A line or column of 0 means unknown and is left out of the text along with its colon.
TEST(DataError, FormatsFileLineColumn) {
  EXPECT_EQ((DataError{"data/player.csv", 4, 3, "bad"}).ToString(), "data/player.csv:4:3: bad");
  EXPECT_EQ((DataError{"data/player.csv", 1, 0, "bad"}).ToString(), "data/player.csv:1: bad");
  EXPECT_EQ((DataError{"data/skins.txt", 0, 0, "bad"}).ToString(), "data/skins.txt: bad");
}

}  // namespace
}  // namespace inkblade
