#pragma once
// The settings file itself: one SQLite connection in WAL mode with its statements prepared once.
// Knows nothing of the in-memory copy or of what to do when the file is bad; it only reports.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store_detail {

enum class OpenStatus {
  ok,
  damaged,   // not a database, corrupt, failed its check or not our layout: move it aside
  unusable,  // could not be opened or written for another reason (permissions, disk, missing dir)
  busy,      // another process holds it locked: leave it alone
};

class SettingsDb;

struct OpenResult {
  OpenStatus status = OpenStatus::unusable;
  std::string reason;                 // what went wrong, for the log line
  std::unique_ptr<SettingsDb> db;     // set only when status is ok
  std::vector<Store::Entry> entries;  // every row the file holds, sorted by key
  std::vector<std::string> skipped;   // keys whose value is of a type the store cannot hold
};

class SettingsDb {
 public:
  /// Opens or creates the file, checks it, prepares the table and reads every row; never throws.
  static OpenResult open(const std::filesystem::path& file);
  /// Reads every row of a file that cannot be written (read-only file or folder, held locked).
  /// The result's `db` is always empty: the connection is closed again before returning.
  static OpenResult read_only(const std::filesystem::path& file);
  ~SettingsDb();
  SettingsDb(const SettingsDb&) = delete;
  SettingsDb& operator=(const SettingsDb&) = delete;

  /// Commits every entry (each replacing whatever its key held) in one transaction: all of them
  /// reach the file or none. False with `error` set when the commit failed.
  bool write(const std::vector<const Store::Entry*>& entries, std::string& error);
  /// Deletes every row in one commit.
  bool clear(std::string& error);
  /// Copies the log into the file and truncates it, so the file alone holds every write.
  bool checkpoint(std::string& error);

 private:
  explicit SettingsDb(sqlite3* db) : db_(db) {}
  std::string last_error() const;
  OpenStatus check_and_prepare(std::string& reason);
  int load(OpenResult& into);
  bool step(sqlite3_stmt* statement, std::string& error);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_all_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_all_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

/// Moves `file` and its -wal/-shm companions aside under one timestamped name; returns the
/// new path of `file`, or empty with `error` set when the database itself could not be moved.
std::filesystem::path move_aside(const std::filesystem::path& file, std::string& error);

}  // namespace engine::store_detail
