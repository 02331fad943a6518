#include "game/data/DataFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/TextPosition.h"

namespace inkblade {

std::optional<std::string> ReadDataFile(const std::string& path, std::uintmax_t maxBytes,
                                        std::optional<DataError>& error) {
  std::optional<std::uintmax_t> size = engine::FileSize(path);
  if (size && *size > maxBytes) {
    error = DataError{
        path, 0, 0,
        "the file has " + std::to_string(*size) + " bytes; at most " + std::to_string(maxBytes) + " are allowed"};
    return std::nullopt;
  }
  std::optional<std::string> text = size ? engine::ReadTextFile(path) : std::nullopt;
  // A file that grew between the two looks is as suspect as one that was large to begin with.
  if (!text || text->size() > maxBytes) error = DataError{path, 0, 0, "cannot read the file"};
  if (error) return std::nullopt;
  return text;
}

namespace {

using nlohmann::json;

// Accepts every event and keeps the first error: a second pass over a text the DOM parser
// refused, for the position its exception alone does not always carry (number overflow).
class ErrorLocator : public json::json_sax_t {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t bytesRead, const std::string&, const json::exception& e) override {
    bytesRead_ = bytesRead;
    what_ = e.what();
    return false;
  }

  std::size_t bytesRead() const { return bytesRead_; }
  const std::string& what() const { return what_; }

 private:
  std::size_t bytesRead_ = 0;
  std::string what_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error ..." ->
// "syntax error ...": the position is given our way, in front.
std::string PlainReason(std::string what) {
  if (what.rfind("[json.exception.", 0) == 0)
    if (size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
  if (what.rfind("parse error", 0) == 0)
    if (size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
  for (char& c : what)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return what;
}

}  // namespace

std::optional<DataError> FindJsonSyntaxError(std::string_view text) {
  ErrorLocator locator;
  if (json::sax_parse(text, &locator)) return std::nullopt;
  // The count includes the offending byte itself.
  const std::size_t offset = locator.bytesRead() > 0 ? locator.bytesRead() - 1 : 0;
  const engine::TextPosition at = engine::PositionOfOffset(text, offset);
  return DataError{{}, at.line, at.column, "not valid JSON: " + PlainReason(locator.what())};
}

}  // namespace inkblade
