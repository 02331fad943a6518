#include "engine/core/JsonChecks.h"

#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

namespace engine {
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

// Follows the key path through the document and stops at the first key an object repeats.
class DuplicateFinder : public json::json_sax_t {
 public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    Frame& f = frames_.back();
    if (!f.keys.insert(k).second) {
      found_ = (frames_.size() > 1 ? Path() + ": " : "") + "'" + k + "' is given twice";
      return false;
    }
    f.key = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const json::exception&) override { return false; }

  const std::optional<std::string>& found() const { return found_; }

 private:
  struct Frame {
    bool array = false;
    long index = -1;
    std::string key;
    std::unordered_set<std::string> keys;
  };
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool Open(bool array) {
    Value();
    frames_.push_back({array, -1, {}, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }
  // Where the innermost open object sits: every enclosing frame's current member.
  std::string Path() const {
    std::string p;
    for (size_t i = 0; i + 1 < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      // Appended piece by piece: g++ 12 falsely warns (-Wrestrict) on "[" + a temporary string.
      if (f.array) {
        p += '[';
        p += std::to_string(f.index);
        p += ']';
      } else {
        if (!p.empty()) p += '.';
        p += f.key;
      }
    }
    return p;
  }

  std::vector<Frame> frames_;
  std::optional<std::string> found_;
};

}  // namespace

std::optional<JsonSyntaxError> LocateJsonSyntaxError(std::string_view text) {
  ErrorLocator locator;
  if (json::sax_parse(text, &locator)) return std::nullopt;
  // The count includes the offending byte itself.
  const std::size_t offset = locator.bytesRead() > 0 ? locator.bytesRead() - 1 : 0;
  return JsonSyntaxError{PositionOfOffset(text, offset), PlainReason(locator.what())};
}

std::optional<std::string> FindDuplicateJsonKey(std::string_view text) {
  DuplicateFinder finder;
  json::sax_parse(text, &finder);
  return finder.found();
}

}  // namespace engine
