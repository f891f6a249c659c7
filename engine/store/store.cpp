#include "engine/store/store.h"

#include <cstdlib>
#include <map>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/settings_db.h"

namespace engine {

using store_detail::OpenStatus;
using store_detail::SettingsDb;

// Reads come from the copy in memory; every write goes to it and to the file at once.
struct Store::Impl {
  std::map<std::string, Value, std::less<>> values;
  std::unique_ptr<SettingsDb> db;
  std::filesystem::path path;
  bool degraded = false;

  void fall_back_to_memory() {
    db.reset();
    degraded = true;
    log::warning("settings store: progress is kept in memory only until the game restarts");
  }

  void write(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it == values.end()) {
      it = values.emplace(std::string(key), std::move(value)).first;
    } else {
      it->second = std::move(value);
    }
    if (!db) return;
    std::string error;
    if (!db->write(key, it->second, error)) {
      log::error("settings store: could not write \"", key, "\" to ", path.string(), ": ", error);
      fall_back_to_memory();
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
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    log::error("settings store: cannot create the folder ", dir.string(), ": ", ec.message());
    impl->fall_back_to_memory();
    return std::unique_ptr<Store>(new Store(std::move(impl)));
  }

  auto result = SettingsDb::open(impl->path);
  if (result.status == OpenStatus::damaged) {
    std::string error;
    const auto aside = store_detail::move_aside(impl->path, error);
    if (aside.empty()) {
      log::error("settings store: ", impl->path.string(), " is damaged (", result.reason, ") and ", error);
      impl->fall_back_to_memory();
      return std::unique_ptr<Store>(new Store(std::move(impl)));
    }
    log::error("settings store: ", impl->path.string(), " is damaged (", result.reason, "); moved it to ",
               aside.string(), " and starting from defaults");
    result = SettingsDb::open(impl->path);
  }
  if (result.status != OpenStatus::ok) {
    log::error("settings store: cannot use ", impl->path.string(), ": ", result.reason);
    impl->fall_back_to_memory();
    return std::unique_ptr<Store>(new Store(std::move(impl)));
  }
  for (const auto& key : result.skipped) {
    log::warning("settings store: ignoring \"", key, "\" in ", impl->path.string(), ": not an int or a string");
  }
  for (auto& entry : result.entries) impl->values.emplace(std::move(entry.key), std::move(entry.value));
  impl->db = std::move(result.db);
  return std::unique_ptr<Store>(new Store(std::move(impl)));
}

std::unique_ptr<Store> Store::in_memory() { return std::unique_ptr<Store>(new Store(std::make_unique<Impl>())); }

Store::Store(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Store::~Store() = default;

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

void Store::save() {
  if (!impl_->db) return;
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
  if (!impl_->db) return;
  std::string error;
  if (!impl_->db->clear(error)) {
    log::error("settings store: could not clear ", impl_->path.string(), ": ", error);
    impl_->fall_back_to_memory();
  }
}

const std::filesystem::path& Store::path() const {
  static const std::filesystem::path none;
  return impl_->db ? impl_->path : none;
}

bool Store::degraded() const { return impl_->degraded; }

}  // namespace engine
