/*
 * Keeps settings in a map in memory and mirrors them to an SQLite file. Opening tries the file for
 * writing, moves a damaged one aside and otherwise falls back to what can be read. After that, a
 * set changes the map, marks the key in unwritten and, outside a transaction, calls flush(), which
 * writes the marked keys together. Three pieces of state steer this: db is null when nothing can
 * be written, depth holds back the flush, and problem records why saving fails.
 */
#include "engine/store/store.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/commit_probe.h"
#include "engine/store/settings_db.h"

namespace engine {

using store_detail::OpenResult;
using store_detail::OpenStatus;
using store_detail::SettingsDb;

namespace {

// Another process creating or writing the file holds its lock for milliseconds; SQLite's own
// busy wait covers most of it, and a few retries of the whole open cover the rest.
constexpr int kOpenAttempts = 8;

// Only busy is worth another try; another status ends the loop at once. The waits grow by 25 ms,
// from 25 up to 175, so eight busy attempts sleep 700 ms in total, and the last busy result is
// returned.
OpenResult open_waiting(const std::filesystem::path& file) {
  OpenResult result;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(25 * attempt));
    result = SettingsDb::open(file);
    if (result.status != OpenStatus::busy) break;
  }
  return result;
}

}  // namespace

// Reads come from the copy in memory; every write goes to it at once and to the file at the
// outermost commit (at once outside a transaction). Writes that could not reach the file stay
// marked and go with the next commit, so a disk that fills up and frees again loses nothing.
struct Store::Impl {
  std::map<std::string, Value, std::less<>> values;
  std::set<std::string, std::less<>> unwritten;
  std::unique_ptr<SettingsDb> db;
  std::filesystem::path path;
  std::string problem;
  bool file_backed = false;  // false: in memory by design (tests, tools)
  int depth = 0;

  // A repeat of the reason already recorded is not logged again, so a disk that stays full does
  // not add a line for each write.
  void cannot_save(std::string why) {
    if (problem == why) return;
    problem = std::move(why);
    log::error("settings store: ", problem, "; progress made now is kept only until the game closes");
  }

  // An empty set counts as success even without a database. Values are looked up now, not when
  // marked, so a key set three times in one transaction is written once, with its last value.
  bool flush() {
    if (unwritten.empty()) return true;
    if (!db) return false;
    std::vector<Entry> copies;
    copies.reserve(unwritten.size());
    // at() finds each key because write() stores the value before marking it and reset() clears
    // both containers.
    for (const auto& key : unwritten) copies.push_back({key, values.at(key)});
    // Pointers are taken only after copies is complete, so no growth of that vector can move the
    // entries.
    std::vector<const Entry*> entries;
    for (const auto& e : copies) entries.push_back(&e);
    std::string error;
    if (!db->write(entries, error)) {
      cannot_save("could not write to " + path.string() + ": " + error);
      return false;
    }
    unwritten.clear();
    if (!problem.empty()) {
      log::info("settings store: writing to ", path.string(), " works again; nothing was lost");
      problem.clear();
    }
    store_detail::after_commit(values);
    return true;
  }

  void write(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it == values.end()) {
      it = values.emplace(std::string(key), std::move(value)).first;
    } else {
      it->second = std::move(value);
    }
    if (!file_backed) return;
    unwritten.emplace(key);
    if (depth == 0) flush();
  }

  void take(OpenResult& result) {
    for (const auto& key : result.skipped) {
      log::warning("settings store: ignoring \"", key, "\" in ", path.string(), ": not an int or a string");
    }
    for (auto& entry : result.entries) values.emplace(std::move(entry.key), std::move(entry.value));
  }

  // Writing is impossible: show what the file holds, when it can be read at all.
  void read_what_is_there(const std::string& why) {
    cannot_save("cannot save to " + path.string() + " (" + why + ")");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // db is not set from this result, so later flushes return false without trying the file.
    auto result = SettingsDb::read_only(path);
    if (result.status == OpenStatus::ok) {
      take(result);
      log::info("settings store: showing the progress in ", path.string(), " read-only");
    } else {
      log::error("settings store: cannot read ", path.string(), " either: ", result.reason);
    }
  }
};

std::filesystem::path Store::default_dir() {
  if (const char* dir = std::getenv("SWITCHBACK_DATA_DIR"); dir && *dir) return dir;
  // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "switchback";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "switchback";
  }
  return std::filesystem::current_path() / "switchback-data";
}

std::unique_ptr<Store> Store::open(const std::filesystem::path& dir) {
  auto impl = std::make_unique<Impl>();
  impl->path = dir / "settings.db";
  impl->file_backed = true;
  // Moves impl out, so it has to be the last use of impl on each path.
  auto made = [&] { return std::unique_ptr<Store>(new Store(std::move(impl))); };
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    impl->read_what_is_there("cannot create the folder " + dir.string() + ": " + ec.message());
    return made();
  }
  if (std::filesystem::is_directory(impl->path, ec)) {
    impl->cannot_save("cannot save to " + impl->path.string() + ": a folder is in the file's place");
    return made();
  }

  auto result = open_waiting(impl->path);
  if (result.status == OpenStatus::damaged) {
    std::string error;
    const auto aside = store_detail::move_aside(impl->path, error);
    if (aside.empty()) {
      impl->cannot_save(impl->path.string() + " is damaged (" + result.reason + ") and " + error);
      return made();
    }
    log::error("settings store: ", impl->path.string(), " is damaged (", result.reason, "); moved it to ",
               aside.string(), " and starting from defaults");
    // This second result goes through the checks below; if it is damaged again, the last check
    // treats it as a plain failure, so move_aside runs at most once per open.
    result = open_waiting(impl->path);
  }
  if (result.status == OpenStatus::busy) {
    impl->read_what_is_there("another program keeps it locked: " + result.reason);
    return made();
  }
  if (result.status != OpenStatus::ok) {
    impl->read_what_is_there(result.reason);
    return made();
  }
  impl->take(result);
  impl->db = std::move(result.db);
  return made();
}

std::unique_ptr<Store> Store::in_memory() { return std::unique_ptr<Store>(new Store(std::make_unique<Impl>())); }

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Store::~Store() {
  // A scope left open by mistake still gets its writes to the file.
  impl_->depth = 0;
  impl_->flush();
}

int Store::get_int(std::string_view key, int fallback) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

std::string Store::get_string(std::string_view key) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return {};
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string();
}

bool Store::has_key(std::string_view key) const { return impl_->values.find(key) != impl_->values.end(); }

void Store::set_int(std::string_view key, int value) { impl_->write(key, value); }

void Store::set_string(std::string_view key, std::string_view value) { impl_->write(key, std::string(value)); }

void Store::begin() { ++impl_->depth; }

// Inner scopes return true without touching the file. With two begin() calls, the first commit
// lowers depth from 2 to 1 and returns; the second reaches 0 and flushes. An extra commit leaves
// depth at 0 and just flushes.
bool Store::commit() {
  if (impl_->depth > 0) --impl_->depth;
  if (impl_->depth > 0 || !impl_->file_backed) return true;
  return impl_->flush();
}

void Store::save() {
  if (!impl_->db) return;
  // Flushing first lets the checkpoint include keys left marked by an earlier failed commit.
  impl_->flush();
  std::string error;
  if (!impl_->db->checkpoint(error)) {
    log::warning("settings store: could not flush ", impl_->path.string(), " to disk: ", error);
  }
}

std::vector<Store::Entry> Store::dump() const {
  std::vector<Entry> out;
  out.reserve(impl_->values.size());
  for (const auto& [key, value] : impl_->values) out.push_back({key, value});
  return out;
}

void Store::reset() {
  impl_->values.clear();
  // The marks must go with the values, or the next flush would look up a missing key and at()
  // would throw.
  impl_->unwritten.clear();
  if (!impl_->file_backed) return;
  if (!impl_->db) {
    impl_->cannot_save("could not clear " + impl_->path.string() + ": it cannot be written");
    return;
  }
  std::string error;
  if (!impl_->db->clear(error)) impl_->cannot_save("could not clear " + impl_->path.string() + ": " + error);
}

const std::filesystem::path& Store::path() const {
  // A reference is returned, so the empty path needs an object that outlives the call. It also
  // stands for a file that could only be read.
  static const std::filesystem::path none;
  return impl_->db ? impl_->path : none;
}

bool Store::degraded() const { return !impl_->problem.empty(); }

const std::string& Store::problem() const { return impl_->problem; }

}  // namespace engine
