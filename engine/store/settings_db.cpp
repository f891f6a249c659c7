#include "engine/store/settings_db.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <system_error>

#include "engine/core/log.h"

namespace engine::store_detail {
namespace {

// STRICT with ANY keeps each value exactly as written: no affinity turns the string "12" into 12.
constexpr const char* kTableSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";
// Two processes opening a new folder at once both find no table: the second must not fail.
// SQLite keeps the text without "IF NOT EXISTS", so the layout check below still matches.
constexpr const char* kCreateTableSql =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";

// A writer elsewhere (the store tool, a second process creating the file) holds the lock for
// milliseconds; wait rather than fail.
constexpr int kBusyTimeoutMs = 5000;

OpenStatus classify(int code) {
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return OpenStatus::damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return OpenStatus::busy;
    default: return OpenStatus::unusable;
  }
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

std::string column_string(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, std::size_t(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::filesystem::path with_suffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path out = file;
  out += std::string(suffix);
  return out;
}

}  // namespace

OpenResult SettingsDb::open(const std::filesystem::path& file) {
  OpenResult result;
  sqlite3* raw = nullptr;
  int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
  std::unique_ptr<SettingsDb> db(new SettingsDb(raw));
  if (rc != SQLITE_OK) {
    result.status = classify(rc);
    result.reason = raw ? db->last_error() : std::string(sqlite3_errstr(rc));
    return result;
  }
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (sqlite3_db_readonly(raw, "main") == 1) {
    result.status = OpenStatus::unusable;
    result.reason = "the file is read-only";
    return result;
  }
  result.status = db->check_and_prepare(result.reason);
  if (result.status != OpenStatus::ok) return result;
  // A page the quick check did not reach can still be bad: reading every row settles it.
  rc = db->load(result);
  if (rc != SQLITE_DONE) {
    result.status = classify(rc);
    result.reason = db->last_error();
    result.entries.clear();
    return result;
  }
  result.db = std::move(db);
  return result;
}

OpenResult SettingsDb::read_only(const std::filesystem::path& file) {
  OpenResult result;
  // A log next to the file holds committed writes: read through it when SQLite may. When it may
  // not (a read-only folder gives no room for the shared-memory index), read the file as it is.
  const std::string uri_immutable = "file:" + file.string() + "?immutable=1";
  const struct {
    std::string name;
    int flags;
  } attempts[] = {{file.string(), SQLITE_OPEN_READONLY}, {uri_immutable, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
  for (const auto& attempt : attempts) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(attempt.name.c_str(), &raw, attempt.flags | SQLITE_OPEN_EXRESCODE, nullptr);
    SettingsDb db(raw);
    if (rc != SQLITE_OK) {
      result.reason = raw ? db.last_error() : std::string(sqlite3_errstr(rc));
      continue;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    rc = sqlite3_prepare_v2(raw, "SELECT key, value FROM settings ORDER BY key", -1, &db.select_all_, nullptr);
    if (rc != SQLITE_OK) {
      result.status = classify(rc);
      result.reason = db.last_error();
      if (result.status == OpenStatus::damaged) return result;
      continue;
    }
    rc = db.load(result);
    if (rc == SQLITE_DONE) {
      result.status = OpenStatus::ok;
      return result;
    }
    result.status = classify(rc);
    result.reason = db.last_error();
    result.entries.clear();
    result.skipped.clear();
  }
  if (result.status == OpenStatus::ok) result.status = OpenStatus::unusable;
  return result;
}

OpenStatus SettingsDb::check_and_prepare(std::string& reason) {
  auto fail = [&](int rc) {
    reason = last_error();
    return classify(rc);
  };

  // A damaged file often opens fine and only fails later; find out now.
  {
    Statement check;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    std::string verdict = column_string(check.stmt, 0);
    if (verdict != "ok") {
      reason = "integrity check failed: " + verdict;
      return OpenStatus::damaged;
    }
  }
  {
    Statement mode;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(mode.stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    if (column_string(mode.stmt, 0) != "wal") {
      log::warning("settings store: write-ahead logging is unavailable here; writes still commit one by one");
    }
  }
  // Per connection: each commit reaches the OS at once (survives a killed process); save()
  // adds the flush to disk.
  if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
    return fail(rc);
  }

  {
    Statement schema;
    int rc = sqlite3_prepare_v2(db_,
                                "SELECT (SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'),"
                                " (SELECT count(*) FROM sqlite_schema)",
                                -1, &schema.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(schema.stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    const bool has_table = sqlite3_column_type(schema.stmt, 0) != SQLITE_NULL;
    const std::string table_sql = column_string(schema.stmt, 0);
    const int objects = sqlite3_column_int(schema.stmt, 1);
    if (has_table && table_sql != kTableSql) {
      reason = "the settings table has an unexpected layout: " + table_sql;
      return OpenStatus::damaged;
    }
    if (!has_table && objects > 0) {
      reason = "the file is a database of something else (no settings table)";
      return OpenStatus::damaged;
    }
    if (!has_table) {
      rc = sqlite3_exec(db_, kCreateTableSql, nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return fail(rc);
    }
  }

  struct {
    sqlite3_stmt** slot;
    const char* sql;
  } const statements[] = {
      {&select_all_, "SELECT key, value FROM settings ORDER BY key"},
      {&upsert_,
       "INSERT INTO settings (key, value) VALUES (?1, ?2)"
       " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&delete_all_, "DELETE FROM settings"},
      // IMMEDIATE takes the write lock up front, so a busy file waits here, not halfway through.
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& s : statements) {
    int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  return OpenStatus::ok;
}

int SettingsDb::load(OpenResult& into) {
  int rc;
  while ((rc = sqlite3_step(select_all_)) == SQLITE_ROW) {
    std::string key = column_string(select_all_, 0);
    switch (sqlite3_column_type(select_all_, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(select_all_, 1);
        if (v >= INT_MIN && v <= INT_MAX) {
          into.entries.push_back({std::move(key), int(v)});
        } else {
          into.skipped.push_back(std::move(key));
        }
        break;
      }
      case SQLITE_TEXT: into.entries.push_back({std::move(key), column_string(select_all_, 1)}); break;
      default: into.skipped.push_back(std::move(key)); break;
    }
  }
  sqlite3_reset(select_all_);
  return rc;
}

SettingsDb::~SettingsDb() {
  for (sqlite3_stmt* s : {select_all_, upsert_, delete_all_, begin_, commit_, rollback_}) sqlite3_finalize(s);
  sqlite3_close(db_);  // the last connection checkpoints and removes the log itself
}

std::string SettingsDb::last_error() const { return db_ ? sqlite3_errmsg(db_) : "no connection"; }

bool SettingsDb::step(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE && error.empty()) error = last_error();
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

bool SettingsDb::write(const std::vector<const Store::Entry*>& entries, std::string& error) {
  if (!step(begin_, error)) return false;
  bool ok = true;
  for (const Store::Entry* e : entries) {
    sqlite3_bind_text(upsert_, 1, e->key.data(), int(e->key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&e->value)) {
      sqlite3_bind_int(upsert_, 2, *i);
    } else {
      const std::string& s = std::get<std::string>(e->value);
      sqlite3_bind_text(upsert_, 2, s.data(), int(s.size()), SQLITE_STATIC);
    }
    ok = step(upsert_, error);
    sqlite3_clear_bindings(upsert_);  // the bound text is borrowed
    if (!ok) break;
  }
  if (ok && step(commit_, error)) return true;
  std::string ignored;
  if (!sqlite3_get_autocommit(db_)) step(rollback_, ignored);
  return false;
}

bool SettingsDb::clear(std::string& error) { return step(delete_all_, error); }

bool SettingsDb::checkpoint(std::string& error) {
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) error = last_error();
  return rc == SQLITE_OK;
}

std::filesystem::path move_aside(const std::filesystem::path& file, std::string& error) {
  namespace fs = std::filesystem;
  const std::string base = ".damaged-" + utc_stamp();
  fs::path aside = with_suffix(file, base);
  std::error_code ec;
  // Two failures within one second must not overwrite the first set-aside copy.
  for (int n = 2; fs::exists(aside, ec) || fs::exists(with_suffix(aside, "-wal"), ec); ++n) {
    aside = with_suffix(file, base + "-" + std::to_string(n));
  }
  fs::rename(file, aside, ec);
  if (ec) {
    error = "could not move it to " + aside.string() + ": " + ec.message();
    return {};
  }
  // A log left next to a fresh file would be replayed into it, so it goes too, one way or another.
  for (std::string_view companion : {"-wal", "-shm"}) {
    const fs::path from = with_suffix(file, companion);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, with_suffix(aside, companion), ec);
    if (ec) fs::remove(from, ec);
    if (ec) {
      error = "could not move " + from.string() + " out of the way: " + ec.message();
      return {};
    }
  }
  return aside;
}

}  // namespace engine::store_detail
