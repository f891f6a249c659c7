#pragma once
// The settings store: string keys mapping to an int or a string, kept in SQLite (WAL).
// Every set is committed at once, unless a transaction is open: then the writes of that scope are
// committed together when it closes, so a killed process keeps all of them or none. save()
// checkpoints the log so the file itself is durable.
// A damaged file is moved aside (with its -wal and -shm) and play goes on from defaults. A file
// that cannot be written (read-only, a full disk, locked by another program) is read when it can
// be, so progress stays visible; writes are then kept in memory and retried at the next write,
// and problem() says why they do not reach the disk. The store never throws and never deletes a key.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Store {
 public:
  using Value = std::variant<int, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  /// Folder the game keeps its data in: SWITCHBACK_DATA_DIR, else $XDG_DATA_HOME/switchback
  /// (absolute paths only), else ~/.local/share/switchback.
  static std::filesystem::path default_dir();

  /// Opens (creating when absent) `dir`/settings.db. Never fails: on any problem the store
  /// logs it, moves a damaged file aside, and keeps what it could read in memory.
  static std::unique_ptr<Store> open(const std::filesystem::path& dir);
  /// A store that lives only in memory (tests, tools).
  static std::unique_ptr<Store> in_memory();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// The int under `key`, or `fallback` when absent (or when the key holds a string).
  int get_int(std::string_view key, int fallback = 0) const;
  /// The string under `key`, or "" when absent (or when the key holds an int).
  std::string get_string(std::string_view key) const;
  /// Whether `key` was ever written.
  bool has_key(std::string_view key) const;
  void set_int(std::string_view key, int value);
  void set_string(std::string_view key, std::string_view value);
  /// Forces every committed write to durable storage.
  void save();

  /// Opens a transaction: writes take effect for reads at once but reach the file together at
  /// the matching commit(). Scopes nest; only the outermost commit writes.
  void begin();
  /// Closes the innermost scope; false when the outermost one could not reach the file.
  bool commit();
  /// A transaction for one block: begins now, commits when it goes out of scope.
  class Transaction {
   public:
    explicit Transaction(Store& store) : store_(store) { store_.begin(); }
    ~Transaction() { store_.commit(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Store& store_;
  };

  /// Every key and value, sorted by key: for the store tool and the runner's report only.
  std::vector<Entry> dump() const;
  /// Deletes every key: for the store tool only; the game never calls it.
  void reset();

  /// The database file, or empty when the store is in memory only.
  const std::filesystem::path& path() const;
  /// True when writes do not reach the file (it could not be opened for writing, or the last
  /// commit failed): progress made now would be lost at exit.
  bool degraded() const;
  /// Why writes do not reach the file, for the player and the log; "" when they do.
  const std::string& problem() const;

 private:
  struct Impl;
  explicit Store(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
