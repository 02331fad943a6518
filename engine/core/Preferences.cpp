#include "engine/core/Preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

struct Preferences::Db {
  sqlite3* handle = nullptr;
  ~Db() { if (handle) sqlite3_close(handle); }
};

namespace {

constexpr int kInt = 0, kFloat = 1, kString = 2;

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

bool IntegrityOk(sqlite3* db) {
  Statement st(db, "PRAGMA integrity_check");
  if (!st || sqlite3_step(st.s) != SQLITE_ROW) return false;
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
  return text && std::string(text) == "ok";
}

}  // namespace

Preferences::Preferences() = default;
Preferences::~Preferences() = default;

bool Preferences::Open(const std::string& path) {
  path_ = path;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  for (int attempt = 0; attempt < 2; ++attempt) {
    db_ = std::make_unique<Db>();
    if (sqlite3_open_v2(path.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      MoveAside(sqlite3_errmsg(db_->handle));
      continue;
    }
    sqlite3_busy_timeout(db_->handle, 2000);
    // A rollback journal with full syncs: a commit is atomic and durable across a kill.
    bool ok = IntegrityOk(db_->handle) && Exec(db_->handle, "PRAGMA synchronous=FULL") &&
              Exec(db_->handle,
                   "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") &&
              Load();
    if (ok) return true;
    MoveAside("failed its integrity check or could not be read");
  }
  db_.reset();
  LogError("Preferences: no usable store at " + path + "; changes will not be kept");
  return false;
}

void Preferences::MoveAside(const std::string& why) {
  db_.reset();
  values_.clear();
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  std::string aside = path_ + ".damaged-" + Timestamp();
  for (int n = 1; fs::exists(aside, ec); ++n) aside = path_ + ".damaged-" + Timestamp() + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  for (const char* suffix : {"-journal", "-wal", "-shm"})
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
  LogError("Preferences store " + path_ + " " + why + "; kept as " + aside + ", starting with an empty store");
}

bool Preferences::Load() {
  Statement st(db_->handle, "SELECT key, kind, value FROM prefs");
  if (!st) return false;
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    switch (sqlite3_column_int(st.s, 1)) {
      case kInt: values_[key] = sqlite3_column_int(st.s, 2); break;
      case kFloat: values_[key] = static_cast<float>(sqlite3_column_double(st.s, 2)); break;
      default: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 2));
        values_[key] = std::string(text ? text : "");
      }
    }
  }
  return rc == SQLITE_DONE;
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
    if (!path_.empty()) return false;  // Open failed: nothing can be kept
    changed_.clear();                  // never opened: a store in memory only (tests, tools)
    clearAll_ = false;
    return true;
  }
  sqlite3* db = db_->handle;
  if (!Exec(db, "BEGIN IMMEDIATE")) return false;
  bool ok = !clearAll_ || Exec(db, "DELETE FROM prefs");
  Statement upsert(db, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  Statement remove(db, "DELETE FROM prefs WHERE key = ?1");
  ok = ok && upsert && remove;
  for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
    const std::string& key = *it;
    auto found = values_.find(key);
    sqlite3_stmt* s = found == values_.end() ? remove.s : upsert.s;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (found != values_.end()) {
      const Value& v = found->second;
      if (auto* i = std::get_if<int>(&v)) { sqlite3_bind_int(s, 2, kInt); sqlite3_bind_int(s, 3, *i); }
      else if (auto* f = std::get_if<float>(&v)) { sqlite3_bind_int(s, 2, kFloat); sqlite3_bind_double(s, 3, *f); }
      else {
        auto& str = std::get<std::string>(v);
        sqlite3_bind_int(s, 2, kString);
        sqlite3_bind_text(s, 3, str.c_str(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(s) == SQLITE_DONE;
  }
  if (ok && Exec(db, "COMMIT")) {
    changed_.clear();
    clearAll_ = false;
    if (afterCommit_) afterCommit_();
    return true;
  }
  Exec(db, "ROLLBACK");
  LogError("Preferences: flush failed: " + std::string(sqlite3_errmsg(db)));
  return false;
}

}  // namespace engine
