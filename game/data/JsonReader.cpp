/*
 * Gives typed, range-checked access to a parsed JSON document. At and Index step down to a child
 * and extend the key path; the reading methods check the kind of value first, then its range, and
 * report any mismatch through Fail, which throws with that path. Readers hold references into the
 * document, so it must outlive them.
 */
#include "game/data/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace inkblade {

using nlohmann::json;

std::string ReadableNumber(double v) {
  char buf[64];
  // 2.5 shows as 2.5 and 1e20 as 1e+20. A fixed form too long for the buffer, as for 1e-300, goes
  // to to_string below.
  auto format = std::fabs(v) < 1e7 ? std::chars_format::fixed : std::chars_format::general;
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, format);
  return ec == std::errc{} ? std::string(buf, end) : std::to_string(v);
}

void JsonReader::Fail(const std::string& why) const { throw JsonKeyError(path_.empty() ? why : path_ + ": " + why); }

JsonReader JsonReader::At(const std::string& key) const {
  if (!j_.is_object()) Fail("must be an object");
  auto it = j_.find(key);
  // A missing key has no value to refer to, so this reader borrows the parent's and serves only to
  // put the key in the path.
  if (it == j_.end()) JsonReader(j_, Join(key)).Fail("is missing");
  return {*it, Join(key)};
}

size_t JsonReader::ArraySize(size_t max) const {
  if (!j_.is_array()) Fail("must be an array");
  if (j_.size() > max)
    Fail("has " + std::to_string(j_.size()) + " entries; at most " + std::to_string(max) + " are allowed");
  return j_.size();
}

double JsonReader::Finite() const {
  if (!j_.is_number()) Fail("must be a number");
  const double v = j_.get<double>();
  if (!std::isfinite(v)) Fail("must be a finite number");
  return v;
}

double JsonReader::Double(double lo, double hi) const {
  const double v = Finite();
  if (v < lo || v > hi)
    Fail("must be from " + ReadableNumber(lo) + " to " + ReadableNumber(hi) + ", not " + ReadableNumber(v));
  return v;
}

int JsonReader::Int(int lo, int hi, const std::string& tooLow) const {
  if (!j_.is_number_integer()) Fail("must be a whole number");
  // Compared before narrowing: the document may hold any 64-bit value.
  const double v = j_.get<double>();
  if (v < lo) Fail(tooLow.empty() ? "must be at least " + std::to_string(lo) : tooLow);
  if (v > hi) Fail("must be at most " + std::to_string(hi));
  // The cast cannot overflow, as v lies within lo and hi by now. 18446744073709551615 would turn
  // into -1 here, but as a double it is about 1.8e19 and fails the upper bound.
  return static_cast<int>(j_.get<std::int64_t>());
}

bool JsonReader::Bool() const {
  if (!j_.is_boolean()) Fail("must be true or false");
  return j_.get<bool>();
}

std::string JsonReader::String() const {
  if (!j_.is_string()) Fail("must be a text");
  return j_.get<std::string>();
}

engine::Vector2 JsonReader::Pair(double lo, double hi) const {
  // The size test must precede the element tests, which index without a check of their own.
  if (!j_.is_array() || j_.size() != 2 || !j_[0].is_number() || !j_[1].is_number()) Fail("must be [x, y]");
  return {Index(0).Float(lo, hi), Index(1).Float(lo, hi)};
}

engine::Vector2 JsonReader::PositivePair(double lo, double hi) const {
  if (!j_.is_array() || j_.size() != 2 || !j_[0].is_number() || !j_[1].is_number()) Fail("must be [x, y]");
  // Tested before the range, so a 0 is reported as not positive rather than as below lo. The shape
  // is checked above because this line already reads both elements.
  if (j_[0].get<double>() <= 0 || j_[1].get<double>() <= 0) Fail("must be positive");
  return Pair(lo, hi);
}

namespace {
// Document keys go into messages; raw bytes there would garble a terminal.
std::string Printable(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return s;
}
}  // namespace

void JsonReader::OnlyKeys(std::initializer_list<const char*> known) const {
  if (!j_.is_object()) Fail("must be an object");
  for (auto it = j_.begin(); it != j_.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (found) continue;
    std::string list;
    for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    // Built directly instead of through At, which could not find a key whose bytes Printable has
    // replaced.
    JsonReader(*it, Join(Printable(it.key()))).Fail("is not a known key here (known: " + list + ")");
  }
}

}  // namespace inkblade
