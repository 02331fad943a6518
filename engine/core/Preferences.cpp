#include "engine/core/Preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

struct Preferences::Db {
  sqlite3* handle = nullptr;
  ~Db() {
    if (handle) sqlite3_close(handle);
  }
};

namespace {

constexpr int kInt = 0, kFloat = 1, kString = 2;
// Our one table, as every store this game has made holds it (SQLite keeps the text as written,
// less the IF NOT EXISTS).
constexpr const char* kTableSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr int kLoggedBadRows = 10;  // a store full of junk should not flood the log

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  LogError(std::string("Preferences: ") + (err ? err : "unknown error") + " in: " + sql);
  sqlite3_free(err);
  return false;
}

// Prepared statement that finalizes itself.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  explicit operator bool() const { return s != nullptr; }
};

std::string Timestamp() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Debian's SQLite reads a name starting with "file:" as a URI whatever the open flags say;
// "./" keeps a relative path a plain file name (an absolute one never starts with "file:").
std::string PlainPath(const std::string& path) { return fs::path(path).is_absolute() ? path : "./" + path; }

std::string Text(sqlite3_stmt* s, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

enum class Integrity { Ok, Damaged, Busy };

Integrity CheckIntegrity(sqlite3* db) {
  Statement st(db, "PRAGMA integrity_check");
  int rc = st ? sqlite3_step(st.s) : sqlite3_errcode(db);
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return Integrity::Busy;
  return rc == SQLITE_ROW && Text(st.s, 0) == "ok" ? Integrity::Ok : Integrity::Damaged;
}

enum class Schema { Empty, Ours, Foreign };

// Anything beyond our table, its key index and SQLite's own bookkeeping (a trigger, a view, a
// table without the key constraint) could make every save fail or go astray.
Schema ReadSchema(sqlite3* db) {
  Statement st(db, "SELECT type, name, sql FROM sqlite_master");
  if (!st) return Schema::Foreign;
  int objects = 0;
  bool table = false;
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    ++objects;
    std::string type = Text(st.s, 0), name = Text(st.s, 1), sql = Text(st.s, 2);
    if (type == "table" && name == "prefs" && sql == kTableSql)
      table = true;
    else if (!(type == "index" && name == "sqlite_autoindex_prefs_1") &&
             !(type == "table" && name.rfind("sqlite_", 0) == 0))
      return Schema::Foreign;
  }
  if (rc != SQLITE_DONE) return Schema::Foreign;
  if (objects == 0) return Schema::Empty;
  return table ? Schema::Ours : Schema::Foreign;
}

// Reads one row of `SELECT key, kind, value`; returns why it cannot be read, or nothing.
std::optional<std::string> ReadRow(sqlite3_stmt* s, std::string& key, Preferences::Value& value) {
  if (sqlite3_column_type(s, 0) == SQLITE_NULL) return "it has no key";
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return "its key is not text";
  key = Text(s, 0);
  if (key.size() > Preferences::kMaxKeyBytes) return "its key is too long";
  if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return "its kind is not a number";
  const sqlite3_int64 kind = sqlite3_column_int64(s, 1);
  const int type = sqlite3_column_type(s, 2);
  if (kind == kInt) {
    if (type != SQLITE_INTEGER) return "its int value is not an integer";
    sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return "its int value is too large";
    value = static_cast<int>(v);
  } else if (kind == kFloat) {
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return "its float value is not a number";
    double v = sqlite3_column_double(s, 2);
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return "its float value is too large";
    value = static_cast<float>(v);
  } else if (kind == kString) {
    if (type != SQLITE_TEXT) return "its string value is not text";
    std::string text = Text(s, 2);
    if (text.size() > Preferences::kMaxTextBytes) return "its string value is too long";
    value = std::move(text);
  } else {
    return "its kind " + std::to_string(kind) + " is not int, float or string";
  }
  return std::nullopt;
}

}  // namespace

Preferences::Preferences() = default;
Preferences::~Preferences() = default;

bool Preferences::Open(const std::string& path) {
  db_.reset();
  path_ = path;
  healthy_ = true;
  problemTold_ = false;
  lastError_.clear();
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // At most: move a damaged or foreign file aside, then make a fresh one.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Opened result = OpenOnce();
    if (result == Opened::Ok) return true;
    if (result == Opened::Failed) break;
  }
  db_.reset();
  healthy_ = false;
  problem_ = "the save file cannot be used";
  lastError_ = "no usable store at " + path + (lastError_.empty() ? "" : ": " + lastError_);
  LogError("Preferences: " + lastError_ + "; changes will not be kept");
  return false;
}

Preferences::Opened Preferences::OpenOnce() {
  db_ = std::make_unique<Db>();
  const std::string file = PlainPath(path_);
  if (sqlite3_open_v2(file.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db_->handle);
    // Only a file SQLite cannot open at all is moved aside, never a folder or a missing one.
    std::error_code ec;
    return fs::is_regular_file(path_, ec) && MoveAside("could not be opened") ? Opened::Retry : Opened::Failed;
  }
  sqlite3* db = db_->handle;
  sqlite3_busy_timeout(db, 2000);
  switch (CheckIntegrity(db)) {
    case Integrity::Busy:
      lastError_ = "it is in use by another program";
      return Opened::Failed;
    case Integrity::Damaged:
      return MoveAside("failed its integrity check") ? Opened::Retry : Opened::Failed;
    case Integrity::Ok:
      break;
  }
  switch (ReadSchema(db)) {
    case Schema::Empty:
      if (!Exec(db, kTableSql)) {
        lastError_ = sqlite3_errmsg(db);
        return Opened::Failed;
      }
      break;
    case Schema::Ours:
      if (!Load()) return MoveAside("could not be read to the end") ? Opened::Retry : Opened::Failed;
      break;
    case Schema::Foreign:
      return Salvage();
  }
  // A rollback journal with full syncs: a commit is atomic and durable across a kill.
  Exec(db, "PRAGMA synchronous=FULL");
  if (sqlite3_db_readonly(db, "main") == 1) {
    Fail("the store " + path_ + " is read-only", "the save file is read-only");
  } else if (dirty() && !Flush()) {
    LogError("Preferences: the rows kept from the old store could not be written to the new one");
  }
  return Opened::Ok;
}

// A store laid out unlike ours: keep every row it can give, then replace the file.
Preferences::Opened Preferences::Salvage() {
  Load();
  if (MoveAside("is not laid out as a preferences store")) return Opened::Retry;
  // Writing into someone else's layout could go anywhere: keep the rows in memory only.
  db_.reset();
  Fail(lastError_, "the save file could not be replaced");
  return Opened::Ok;
}

bool Preferences::MoveAside(const std::string& why) {
  db_.reset();
  std::error_code ec;
  std::string aside = path_ + ".damaged-" + Timestamp();
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".damaged-" + Timestamp() + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) {
    lastError_ = "the store " + path_ + " " + why + " and could not be moved aside: " + ec.message();
    LogError("Preferences: " + lastError_);
    return false;
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"})
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
  // Whatever was read before the file went aside belongs in the new one.
  for (const auto& [key, value] : values_) changed_.insert(key);
  LogError("Preferences store " + path_ + " " + why + "; kept as " + aside + ", starting a new store");
  return true;
}

bool Preferences::Load() {
  Statement st(db_->handle, "SELECT key, kind, value FROM prefs");
  if (!st) return false;
  int rc, bad = 0;
  std::string key;
  Value value;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    if (auto why = ReadRow(st.s, key, value)) {
      if (++bad <= kLoggedBadRows)
        LogError("Preferences: skipped a row of " + path_ + (key.empty() ? "" : " (key '" + key.substr(0, 64) + "')") +
                 ": " + *why);
      key.clear();
      continue;
    }
    values_[key] = std::move(value);
    key.clear();
  }
  if (bad > kLoggedBadRows) LogError("Preferences: skipped " + std::to_string(bad) + " unreadable rows of " + path_);
  return rc == SQLITE_DONE;
}

void Preferences::Fail(const std::string& why, const std::string& problem) {
  healthy_ = false;
  lastError_ = why;
  problem_ = problem;
  LogError("Preferences: " + why);
}

std::optional<std::string> Preferences::TakeSaveProblem() {
  if (healthy_ || problemTold_) return std::nullopt;
  problemTold_ = true;
  return problem_;
}

int Preferences::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

float Preferences::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string Preferences::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void Preferences::Set(const std::string& key, Value v) {
  values_[key] = std::move(v);
  changed_.insert(key);
}

void Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key)) changed_.insert(key);
}

void Preferences::DeleteAll() {
  values_.clear();
  changed_.clear();
  clearAll_ = true;
}

bool Preferences::Flush() {
  if (!dirty()) return true;
  if (!db_) {
    if (!path_.empty()) {  // Open failed, or the file could not be replaced: nothing can be kept
      if (healthy_) Fail("no usable store at " + path_, "the save file cannot be used");
      return false;
    }
    changed_.clear();  // never opened: a store in memory only (tests, tools)
    clearAll_ = false;
    return true;
  }
  sqlite3* db = db_->handle;
  std::string error = WriteChanges();
  if (error.empty()) {
    changed_.clear();
    clearAll_ = false;
    healthy_ = true;
    if (afterCommit_) afterCommit_();
    return true;
  }
  // The message was read before this: a rollback clears it.
  if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  Fail("flush failed for " + path_ + ": " + error, error);
  return false;
}

// One transaction with every pending change; returns SQLite's message on failure, read before
// any rollback can clear it.
std::string Preferences::WriteChanges() {
  sqlite3* db = db_->handle;
  auto error = [db] { return std::string(sqlite3_errmsg(db)); };
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return error();
  if (clearAll_ && sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) return error();
  Statement upsert(db,
                   "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  if (!upsert) return error();
  Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
  if (!remove) return error();
  for (const std::string& key : changed_) {
    auto found = values_.find(key);
    sqlite3_stmt* s = found == values_.end() ? remove.s : upsert.s;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (found != values_.end()) {
      const Value& v = found->second;
      // Kept only if it can be read back. (A char first: g++ 12 falsely warns (-Wrestrict) on
      // "'" + a temporary string, GCC bug 105329.)
      auto* str = std::get_if<std::string>(&v);
      if (key.size() > kMaxKeyBytes || (str && str->size() > kMaxTextBytes))
        return '\'' + key.substr(0, 64) + "' is too long to keep";
      if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(s, 2, kInt);
        sqlite3_bind_int(s, 3, *i);
      } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(s, 2, kFloat);
        sqlite3_bind_double(s, 3, *f);
      } else {
        sqlite3_bind_int(s, 2, kString);
        sqlite3_bind_text(s, 3, str->c_str(), static_cast<int>(str->size()), SQLITE_TRANSIENT);
      }
    }
    if (sqlite3_step(s) != SQLITE_DONE) return error();
  }
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return error();
  return {};
}

}  // namespace engine
