#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkblade {

// One parsed line: column name (the header cell) -> cell text.
using CSVRow = std::map<std::string, std::string, std::less<>>;

// The parsed text: the rows in file order, plus what error messages need to point at a cell.
struct CSVTable {
  std::vector<std::string> header;  // column names in file order, untrimmed
  std::vector<CSVRow> rows;
  std::vector<int> lines;  // 1-based line number of each row

  // 1-based position in the header of the cell a row reads under `column` (the last of equal
  // names wins), or 0 when the header has no such column.
  int ColumnOf(std::string_view column) const;
};

// A bad data file, pointing at the cell: "file:line:column: message" (column 0 = whole line).
struct DataError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;
  std::string ToString() const;
};

// The data tables' CSV dialect. Every comma separates (quotes do not protect commas), lines end
// at CR LF, LF CR, LF or CR, surrounding double quotes are stripped from each cell, and a '|'
// stands for a comma inside a value.
class CSVReader {
 public:
  static inline const std::string SPLIT_RE = ",";
  static inline const std::string LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
  static constexpr char TRIM_CHARS = '"';
  static constexpr char comma = '|';

  static CSVTable Read(std::string_view text);
  // The file's text parsed the same way; none with `error` set (naming the file) when it cannot
  // be read or is beyond the size limits (bytes, rows).
  static std::optional<CSVTable> ReadFile(const std::string& path, std::optional<DataError>& error);

  static std::vector<std::string_view> SplitLines(std::string_view text);
  static std::vector<std::string_view> SplitCells(std::string_view line);
};

// Reads typed cells of one row, keeping the first failure so a constructor can read every
// column and the loader checks once.
class CSVRowReader {
 public:
  CSVRowReader(const CSVTable& table, size_t row) : table_(table), row_(row) {}

  int Int(std::string_view column);
  float Float(std::string_view column);
  std::string Text(std::string_view column);

  // A check of the caller's own on the value just read from `column`.
  void Require(bool ok, std::string_view column, std::string message);

  bool ok() const { return !error_; }
  const std::optional<DataError>& error() const { return error_; }

 private:
  const std::string* Cell(std::string_view column);
  void Fail(std::string_view column, std::string message);

  const CSVTable& table_;
  size_t row_;
  std::optional<DataError> error_;
};

// Fills `out` with one Row (built from a CSVRowReader) per parsed row. Stops at the first bad
// row, keeping the rows before it, and returns where it failed.
template <class Row>
std::optional<DataError> LoadCSVRows(const CSVTable& rows, std::vector<Row>& out) {
  out.clear();
  for (size_t i = 0; i < rows.rows.size(); ++i) {
    CSVRowReader cells(rows, i);
    Row row(cells);
    if (!cells.ok()) return cells.error();
    out.push_back(std::move(row));
  }
  return std::nullopt;
}

}  // namespace inkblade
