/*
 * Cuts a table's text into rows keyed by header name, then serves single cells as text or numbers.
 * Splitting yields views into the caller's text, and Read copies what it keeps, so a table
 * outlives that text. CSVRowReader holds a finished table by reference: its getters go through
 * Cell, and a failure goes to Fail, which works out the position from the table's header and line
 * numbers.
 */
#include "game/data/CSVReader.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/data/DataFile.h"

namespace inkblade {

int CSVTable::ColumnOf(std::string_view column) const {
  // Searched from the right because Read writes equal names to one map key, later cells over
  // earlier ones: with the header "Id,Hp,Id", "Id" gives 3.
  for (size_t j = header.size(); j-- > 0;)
    if (header[j] == column) return static_cast<int>(j) + 1;
  return 0;
}

std::string DataError::ToString() const {
  std::string s = file;
  // ':' as chars: g++ 12 falsely warns (-Wrestrict) on ":" + a temporary string (GCC bug 105329).
  if (line > 0) s += ':' + std::to_string(line);
  if (column > 0) s += ':' + std::to_string(column);
  return s + ": " + message;
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    // Empty lines are kept, so that a line's index plus 1 is its number in the file.
    lines.push_back(text.substr(start, i - start));
    // CR LF and LF CR are one break each; a lone CR or LF is one too.
    bool pair = i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
    i += pair ? 2 : 1;
    start = i;
  }
  // What follows the last break is a line too, even if empty: "a\n" gives "a" and "", and an empty
  // text gives one empty line.
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  for (size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  // Runs even for a line without commas, so there is at least one cell and Read may look at
  // cells[0] unchecked.
  cells.push_back(line.substr(start));
  return cells;
}

namespace {
// Strips any run of quotes at either end but leaves inner ones, then restores commas: "a|b" in
// quotes becomes a,b. This has to come after SplitCells, which would cut at the restored comma.
std::string CleanCell(std::string_view cell) {
  size_t b = cell.find_first_not_of(CSVReader::TRIM_CHARS);
  if (b == std::string_view::npos) return {};
  size_t e = cell.find_last_not_of(CSVReader::TRIM_CHARS);
  std::string out(cell.substr(b, e - b + 1));
  for (char& ch : out)
    if (ch == CSVReader::comma) ch = ',';
  return out;
}
}  // namespace

CSVTable CSVReader::Read(std::string_view text) {
  CSVTable table;
  std::vector<std::string_view> lines = SplitLines(text);
  // A text without a second line gives a table whose header is empty as well.
  if (lines.size() <= 1) return table;
  for (std::string_view name : SplitCells(lines[0])) table.header.emplace_back(name);
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string_view> cells = SplitCells(lines[i]);
    if (cells[0].empty()) continue;  // blank lines, the one after a final break, ",x" lines
    CSVRow row;
    // Cells beyond the header are dropped. A short line leaves its last columns out of the map,
    // which Cell tells apart from an empty cell.
    for (size_t j = 0; j < cells.size() && j < table.header.size(); ++j) row[table.header[j]] = CleanCell(cells[j]);
    table.rows.push_back(std::move(row));
    // Pushed together with the row, since skipped lines make row index and line number drift
    // apart. The line right after the header has i = 1 and is stored as 2.
    table.lines.push_back(static_cast<int>(i) + 1);
  }
  return table;
}

std::optional<CSVTable> CSVReader::ReadFile(const std::string& path, std::optional<DataError>& error) {
  std::optional<std::string> text = ReadDataFile(path, DataLimits::kTableBytes, error);
  if (!text) return std::nullopt;
  std::string_view view = *text;
  if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);  // editors' UTF-8 mark
  // Counted before any row is built: a file of line breaks alone would make that many rows.
  if (size_t lines = SplitLines(view).size(); lines > DataLimits::kTableRows + 2) {
    // The allowance of 2 covers the header and the empty piece after a final break: 10002 lines
    // pass, 10003 are refused.
    error = DataError{path, 0, 0,
                      "the table has " + std::to_string(lines) + " lines; at most " +
                          std::to_string(DataLimits::kTableRows) + " rows are allowed"};
    return std::nullopt;
  }
  return Read(view);
}

// ---- typed cells ----

namespace {
std::string_view TrimSpaces(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

#if !defined(__cpp_lib_to_chars)
// Standard libraries without floating-point from_chars (libc++ before 20, the browser build's):
// strtod on a copy, refusing the hexadecimal and leading spaces that from_chars would too.
std::from_chars_result FromChars(const char* first, const char* last, float& out) {
  // strtod needs a terminating zero, which a view into a larger text does not have.
  const std::string text(first, last);
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ||
      text.find_first_of("xX") != std::string::npos)
    return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  out = static_cast<float>(v);
  // A number can fit a double and still overflow a float, as 1e39 does, without strtod setting
  // errno.
  const bool outOfRange = errno == ERANGE || (std::isfinite(v) && !std::isfinite(out));
  return {first + (end - text.c_str()), outOfRange ? std::errc::result_out_of_range : std::errc{}};
}
#endif
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
  return std::from_chars(first, last, out);
}

// Decimal text with an optional sign and surrounding spaces, nothing else.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  s = TrimSpaces(s);
  // from_chars takes a leading '-' but no '+'. The sign after a removed '+' is checked because
  // "+-5" would otherwise read as -5.
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) return false;
  }
  auto [end, ec] = FromChars(s.data(), s.data() + s.size(), out);
  // Parsing stops at the first character that does not fit, so "12abc" is refused for ending
  // early.
  if (ec != std::errc{} || end != s.data() + s.size()) return false;
  // from_chars reads "inf" and "nan" as valid floats; they are refused here.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}
}  // namespace

void CSVRowReader::Fail(std::string_view column, std::string message) {
  if (error_) return;
  int col = table_.ColumnOf(column);
  error_ = DataError{{}, col > 0 ? table_.lines[row_] : 1, col, std::move(message)};
}

void CSVRowReader::Require(bool ok, std::string_view column, std::string message) {
  if (!ok) Fail(column, std::move(message));
}

const std::string* CSVRowReader::Cell(std::string_view column) {
  const CSVRow& row = table_.rows[row_];
  if (auto it = row.find(column); it != row.end()) return &it->second;
  if (table_.ColumnOf(column) == 0)
    Fail(column, "the header has no column \"" + std::string(column) + "\"");
  else
    Fail(column, "the line ends before column \"" + std::string(column) + "\"");
  return nullptr;
}

// Returns a number even on failure (0 for "abc", 12 for "12abc"), so a value counts only once ok()
// has been checked.
int CSVRowReader::Int(std::string_view column) {
  int v = 0;
  if (const std::string* cell = Cell(column); cell && !ParseNumber(*cell, v))
    Fail(column, "\"" + *cell + "\" in column \"" + std::string(column) + "\" is not a whole number");
  return v;
}

float CSVRowReader::Float(std::string_view column) {
  float v = 0;
  if (const std::string* cell = Cell(column); cell && !ParseNumber(*cell, v))
    Fail(column, "\"" + *cell + "\" in column \"" + std::string(column) + "\" is not a number");
  return v;
}

// An empty cell is no failure here, only a missing one; callers that need text add a Require.
std::string CSVRowReader::Text(std::string_view column) {
  const std::string* cell = Cell(column);
  return cell ? *cell : std::string();
}

}  // namespace inkblade
