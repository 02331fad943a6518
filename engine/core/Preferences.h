#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace engine {

// Named int, float and string values that survive restarts. Values live in memory; Flush
// writes every change since the last flush to an SQLite file in one transaction, so a crash
// leaves either the old or the new state, never half of one.
class Preferences {
 public:
  using Value = std::variant<int, float, std::string>;

  // Longest key and string value kept; a longer one in a file is damage, not progress.
  static constexpr size_t kMaxKeyBytes = 1 << 10;
  static constexpr size_t kMaxTextBytes = 1 << 20;

  Preferences();  // in memory only (flushes succeed, nothing is written) until Open
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Opens (creating) the store file, by plain path: "file:..." is a file name, never a URI.
  // Rows that cannot be read are skipped with a logged error. A file that fails its integrity
  // check is moved aside under a timestamped name and the store starts empty; one laid out
  // unlike ours is moved aside too, keeping every row it could read. A read-only file still
  // opens, but the store is not healthy. Returns false only when no usable file could be made
  // at all (the store then stays in memory, and lastError says why).
  bool Open(const std::string& path);
  const std::string& path() const { return path_; }

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  void SetInt(const std::string& key, int value) { Set(key, value); }
  void SetFloat(const std::string& key, float value) { Set(key, value); }
  void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
  bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  const std::map<std::string, Value>& values() const { return values_; }

  // Writes pending changes. Returns false (and keeps them pending) when the write failed.
  bool Flush();
  bool dirty() const { return !changed_.empty() || clearAll_; }
  // Called after every flush that committed changes to the file (the kill test stops the
  // process there; see app/main.cpp).
  void SetAfterCommit(std::function<void()> f) { afterCommit_ = std::move(f); }

  // False while changes cannot be kept: the file is read-only, could not be replaced, or the
  // last flush failed. lastError says why, in SQLite's own words where it has them.
  bool healthy() const { return healthy_; }
  const std::string& lastError() const { return lastError_; }
  // The reason saving fails, once per opened store, so the player is told a single time.
  std::optional<std::string> TakeSaveProblem();

 private:
  enum class Opened { Ok, Retry, Failed };
  void Set(const std::string& key, Value v);
  Opened OpenOnce();
  Opened Salvage();
  bool Load();
  bool MoveAside(const std::string& why);
  void Fail(const std::string& why, const std::string& problem);
  std::string WriteChanges();

  struct Db;
  std::unique_ptr<Db> db_;
  std::string path_;
  std::map<std::string, Value> values_;
  std::set<std::string> changed_;  // set or deleted since the last flush
  bool clearAll_ = false;
  bool healthy_ = true;
  bool problemTold_ = false;
  std::string lastError_;
  std::string problem_;  // lastError_ in a player's words
  std::function<void()> afterCommit_;
};

}  // namespace engine
