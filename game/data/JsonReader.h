#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

namespace inkblade {

// Where an authored JSON document is wrong: "stages[1].plan[0].Num: must be at least 1". The
// caller puts the file's name in front.
struct JsonKeyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A number as an error message shows it: plain digits for everyday sizes, exponents for the
// absurd ones.
std::string ReadableNumber(double v);

// Walks a document with a key path, so every error says where it is. Every number is read
// against the range the game can use, so nothing out of range gets past the load.
class JsonReader {
 public:
  JsonReader(const nlohmann::json& j, std::string path) : j_(j), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& why) const;

  JsonReader At(const std::string& key) const;
  bool Has(const std::string& key) const { return j_.is_object() && j_.contains(key); }
  JsonReader Index(size_t i) const { return {j_.at(i), path_ + "[" + std::to_string(i) + "]"}; }
  size_t ArraySize(size_t max) const;
  double Finite() const;
  double Double(double lo, double hi) const;
  float Float(double lo, double hi) const { return static_cast<float>(Double(lo, hi)); }
  int Int(int lo, int hi, const std::string& tooLow = {}) const;
  bool Bool() const;
  std::string String() const;
  engine::Vector2 Pair(double lo, double hi) const;          // [x, y]
  engine::Vector2 PositivePair(double lo, double hi) const;  // [x, y], both above 0
  float FloatOr(const std::string& key, float def, double lo, double hi) const {
    return Has(key) ? At(key).Float(lo, hi) : def;
  }
  bool BoolOr(const std::string& key, bool def) const { return Has(key) ? At(key).Bool() : def; }
  // Refuses keys outside `known`, so a misspelt key is an error rather than a silent default.
  void OnlyKeys(std::initializer_list<const char*> known) const;

  const nlohmann::json& json() const { return j_; }
  const std::string& path() const { return path_; }

 private:
  std::string Join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  const nlohmann::json& j_;
  std::string path_;
};

}  // namespace inkblade
