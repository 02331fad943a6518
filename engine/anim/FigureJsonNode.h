#pragma once
// The figure file reader's walk through the document: each node knows its key path, so every
// fault names where it is. Private to engine/anim's figure file sources.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
struct SkeletonData;
struct FigureStyle;
struct FigureFileError;
}  // namespace engine

namespace engine::figure_json {

// Keeps the file's order of clips, skins and timelines.
using Json = nlohmann::ordered_json;

struct Fault {
  std::string message;  // "key.path: why"
};

class Node {
 public:
  Node(const Json& j, std::string path, const FigureStyle* style = nullptr)
      : j_(j), path_(std::move(path)), style_(style) {}

  [[noreturn]] void Fail(const std::string& why) const;
  const std::string& path() const { return path_; }
  const Json& json() const { return j_; }
  const FigureStyle* style() const { return style_; }

  void ExpectObject() const;
  bool Has(std::string_view key) const { return j_.is_object() && j_.contains(key); }
  Node At(std::string_view key) const;  // required
  Node Member(std::string_view key) const { return {j_.at(std::string(key)), Join(key), style_}; }
  Node Index(std::size_t i) const { return {j_.at(i), path_ + "[" + std::to_string(i) + "]", style_}; }
  std::size_t ArraySize(std::size_t max) const;
  std::size_t ObjectSize(std::size_t max) const;
  // Every key of the object must be one of `keys`: a misspelt key is a fault, not a default.
  void OnlyKeys(std::initializer_list<std::string_view> keys) const;

  float Float(double lo, double hi) const;
  float FloatOr(std::string_view key, float fallback, double lo, double hi) const {
    return Has(key) ? At(key).Float(lo, hi) : fallback;
  }
  float Positive(double hi) const;  // above 0, up to hi
  int Int(int lo, int hi) const;
  bool Bool() const;
  bool BoolOr(std::string_view key, bool fallback) const { return Has(key) ? At(key).Bool() : fallback; }
  std::string String(std::size_t maxLength) const;
  std::string Name() const;                  // a non-empty name
  Vector2 Pair(double lo, double hi) const;  // [x, y]
  Vector2 PairOr(std::string_view key, Vector2 fallback, double lo, double hi) const {
    return Has(key) ? At(key).Pair(lo, hi) : fallback;
  }
  Vector2 PositivePair(double hi) const;
  // "#rrggbb", "#rrggbbaa", or {"rgb": "#rrggbb", "alpha": a} for an alpha no byte gives; with
  // a style, a palette name in place of "#rrggbb" (and nothing else if the style is strict).
  Color Colour() const;
  // An outline width: a number, or with a style one of its named weights (only that if strict).
  float OutlineWidth(double hi) const;

 private:
  std::size_t Bounded(std::size_t max) const;
  std::string Join(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }
  Color Rgb(const std::string& text, float alpha, bool alphaGiven) const;
  const Json& j_;
  std::string path_;
  const FigureStyle* style_ = nullptr;
};

// The shortest text that reads back as exactly `v`, for messages.
std::string NumberText(double v);

// The clips and the mixes between them, read into a figure whose bones, slots and skins are in.
void ReadClips(const Node& clips, SkeletonData& d);
void ReadMixes(const Node& mixes, SkeletonData& d);

// The text as a document; nullopt, with `error` filled, for bad JSON or a key given twice.
std::optional<Json> ParseDocument(std::string_view text, const std::string& file, FigureFileError* error);

// Failing `read` with a Fault reports it as `error` (no line: the key path says where).
void ReportFault(const Fault& fault, const std::string& file, FigureFileError* error);

// Parses `text` and fills a T with `read(document, value)`.
template <class T, class Read>
std::optional<T> ReadDocument(std::string_view text, const std::string& file, FigureFileError* error, Read read) {
  std::optional<Json> doc = ParseDocument(text, file, error);
  if (!doc) return std::nullopt;
  try {
    T value;
    read(*doc, value);
    return value;
  } catch (const Fault& f) {
    ReportFault(f, file, error);
    return std::nullopt;
  }
}

}  // namespace engine::figure_json
