/*
 * Reads values out of a parsed JSON document through small Node views, each checking type and
 * range and throwing a Fault that starts with the key path. At, Member and Index step to a child,
 * passing on the longer path and the same style pointer, which decides whether colours and outline
 * widths may or must be names. ParseDocument comes first and rejects bad text; ReadDocument then
 * runs the reader and hands a caught Fault to ReportFault. A Node only refers to its JSON, so the
 * document must outlive every node made from it.
 */
#include "engine/anim/FigureJsonNode.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/anim/FigureFile.h"
#include "engine/core/JsonChecks.h"

namespace engine::figure_json {

std::string NumberText(double v) {
  // Even the smallest double, written in fixed form, needs a little over 300 characters, so this
  // has room for it.
  char buf[512];
  // Plain digits for the sizes a figure uses, exponents for the absurd ones; a value that is a
  // float (a time already read) shows as the float it is, 0.6 rather than 0.60000002384.
  const auto format = std::fabs(v) < 1e7 ? std::chars_format::fixed : std::chars_format::general;
  const float f = static_cast<float>(v);
  auto [end, ec] = static_cast<double>(f) == v ? std::to_chars(buf, buf + sizeof buf, f, format)
                                               : std::to_chars(buf, buf + sizeof buf, v, format);
  return ec == std::errc{} ? std::string(buf, end) : std::to_string(v);
}

void Node::Fail(const std::string& why) const { throw Fault{(path_.empty() ? "" : path_ + ": ") + why}; }

void Node::ExpectObject() const {
  if (!j_.is_object()) Fail("expected an object");
}

Node Node::At(std::string_view key) const {
  ExpectObject();
  auto it = j_.find(std::string(key));
  // The parent's JSON stands in for the absent value: the temporary node exists only so that the
  // message carries the missing key's own path.
  if (it == j_.end()) Node(j_, Join(key)).Fail("missing");
  return {*it, Join(key), style_};
}

std::size_t Node::ArraySize(std::size_t max) const {
  if (!j_.is_array()) Fail("expected an array");
  return Bounded(max);
}

std::size_t Node::ObjectSize(std::size_t max) const {
  ExpectObject();
  return Bounded(max);
}

std::size_t Node::Bounded(std::size_t max) const {
  // Callers check the type first, because size() is 1 for a plain number or string and 0 for null,
  // which would pass as a count.
  if (j_.size() > max)
    Fail("has " + std::to_string(j_.size()) + " entries; at most " + std::to_string(max) + " are allowed");
  return j_.size();
}

void Node::OnlyKeys(std::initializer_list<std::string_view> keys) const {
  ExpectObject();
  for (auto& [key, value] : j_.items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    if (!known) Node(value, Join(key)).Fail("unknown key");
  }
}

float Node::Float(double lo, double hi) const {
  if (!j_.is_number()) Fail("expected a number");
  // Checked as the float the figure will hold (a key at 1.4 lies inside a clip of 1.4), and
  // only after making sure it is one: beyond float range a number would become infinity.
  const double v = j_.get<double>();
  const float f = std::fabs(v) <= 1e30 ? static_cast<float>(v) : 0;
  // The bounds are narrowed too: a limit read earlier as the float 1.4 is 1.39999998 as a double,
  // and an unrounded 1.4 would fall outside it. The 0 put in f for huge values is never returned,
  // since the first test fails them.
  if (std::fabs(v) > 1e30 || f < static_cast<float>(lo) || f > static_cast<float>(hi))
    Fail("must be from " + NumberText(lo) + " to " + NumberText(hi) + ", not " + NumberText(v));
  return f;
}

float Node::Positive(double hi) const {
  const float v = Float(0, hi);
  // Float lets 0 through, so it is refused here, along with a number such as 1e-50 that is
  // positive in the file but rounds to 0 as a float.
  if (v <= 0) Fail("must be above 0");
  return v;
}

int Node::Int(int lo, int hi) const {
  // The parser keeps 3.0 as a floating-point number, so it is refused here even though its value
  // is whole.
  if (!j_.is_number_integer()) Fail("expected a whole number");
  // Compared as a double because a huge unsigned value converted straight to int64 could wrap to a
  // negative one and pass; the conversion below runs only once the range is known to hold.
  const double v = j_.get<double>();
  if (v < lo || v > hi) Fail("must be from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(j_.get<std::int64_t>());
}

bool Node::Bool() const {
  if (!j_.is_boolean()) Fail("expected true or false");
  return j_.get<bool>();
}

std::string Node::String(std::size_t maxLength) const {
  if (!j_.is_string()) Fail("expected a string");
  const auto& s = j_.get_ref<const std::string&>();
  if (s.size() > maxLength) Fail("is longer than " + std::to_string(maxLength) + " characters");
  return s;
}

std::string Node::Name() const {
  // Checked through String first, so a number says "expected a string" rather than "empty".
  std::string s = String(100);
  if (s.empty()) Fail("must not be empty");
  return s;
}

Vector2 Node::Pair(double lo, double hi) const {
  // Exactly two entries are required before indexing; each is then read through Index, so a bad x
  // is reported at "path[0]".
  if (!j_.is_array() || j_.size() != 2) Fail("expected [x, y]");
  return {Index(0).Float(lo, hi), Index(1).Float(lo, hi)};
}

Vector2 Node::PositivePair(double hi) const {
  if (!j_.is_array() || j_.size() != 2) Fail("expected [x, y]");
  return {Index(0).Positive(hi), Index(1).Positive(hi)};
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa" into bytes; false when the text is neither.
bool HexBytes(const std::string& s, unsigned (&bytes)[4], std::size_t& count) {
  // Length 7 gives a count of 3 and length 9 gives 4. In "#ff8000", i = 1 reads '8' and '0' and
  // stores 8 * 16 + 0 = 128. On failure some bytes may already be overwritten, so the caller uses
  // them only after true.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  count = (s.size() - 1) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    int hi = HexDigit(s[1 + 2 * i]), lo = HexDigit(s[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<unsigned>(hi * 16 + lo);
  }
  return true;
}

}  // namespace

namespace {
const char* const kColourForm =
    "expected a colour: \"#rrggbb\", \"#rrggbbaa\" or {\"rgb\": \"#rrggbb\", \"alpha\": 0..1}";
}

// The first character picks the route: '#' means hex digits, which a strict style refuses, and
// anything else is looked up in the palette. b[3] starts at 255, so six digits give an opaque
// colour. With alphaGiven the alpha comes from the caller, so eight digits are refused rather than
// giving two alphas.
Color Node::Rgb(const std::string& text, float alpha, bool alphaGiven) const {
  unsigned b[4] = {0, 0, 0, 255};
  std::size_t count = 0;
  if (!text.empty() && text[0] == '#') {
    if (style_ && style_->strict) Fail("colours come from the shared palette: name one");
    if (!HexBytes(text, b, count) || (alphaGiven && count != 3))
      Fail(alphaGiven ? "expected \"#rrggbb\"" : kColourForm);
    return Color::Rgb((b[0] << 16) | (b[1] << 8) | b[2], alphaGiven ? alpha : b[3] / 255.0f);
  }
  // Fail does not return, so the palette lookup below can rely on style_ being set. Without a
  // style, empty text ends here as well.
  if (!style_) Fail(alphaGiven ? "expected \"#rrggbb\"" : kColourForm);
  auto named = style_->palette.find(text);
  if (named == style_->palette.end()) Fail("no colour '" + text + "' in the palette");
  Color c = named->second;
  // The given alpha replaces the palette colour's own alpha; the two are not multiplied.
  if (alphaGiven) c.a = alpha;
  return c;
}

Color Node::Colour() const {
  if (j_.is_string()) return Rgb(j_.get<std::string>(), 1, false);
  if (!j_.is_object()) Fail(style_ ? "expected a palette name or {\"rgb\": name, \"alpha\": 0..1}" : kColourForm);
  // The object form needs both keys: At fails on a missing "alpha" instead of assuming 1.
  OnlyKeys({"rgb", "alpha"});
  Node rgb = At("rgb");
  if (!rgb.j_.is_string()) rgb.Fail(style_ ? "expected a palette name" : "expected \"#rrggbb\"");
  return rgb.Rgb(rgb.j_.get<std::string>(), At("alpha").Float(0, 1), true);
}

float Node::OutlineWidth(double hi) const {
  if (j_.is_string()) {
    if (!style_) Fail("expected a number");
    auto named = style_->outlines.find(j_.get<std::string>());
    if (named == style_->outlines.end()) Fail("no outline weight '" + j_.get<std::string>() + "' in the style");
    // A named weight is returned as the style holds it; hi bounds only a width written as a
    // number.
    return named->second;
  }
  if (style_ && style_->strict) Fail("outline weights come from the shared style: name one");
  return Float(0, hi);
}

std::optional<Json> ParseDocument(std::string_view text, const std::string& file, FigureFileError* error) {
  auto fail = [&](int line, int column, std::string message) -> std::optional<Json> {
    if (error) *error = {file, line, column, std::move(message)};
    return std::nullopt;
  };
  // Parsing with exceptions off yields a discarded value on bad text; only then is the text
  // scanned again to find the line, column and reason.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    std::optional<JsonSyntaxError> e = LocateJsonSyntaxError(text);
    if (!e) return fail(0, 0, "not valid JSON");
    return fail(e->at.line, e->at.column, "not valid JSON: " + e->reason);
  }
  // Searched in the text, because the parsed object holds one value per key and no longer shows
  // that a key was repeated.
  if (std::optional<std::string> twice = FindDuplicateJsonKey(text)) return fail(0, 0, *twice);
  return doc;
}

void ReportFault(const Fault& fault, const std::string& file, FigureFileError* error) {
  if (error) *error = {file, 0, 0, fault.message};
}

}  // namespace engine::figure_json
