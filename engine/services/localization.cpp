/*
 * Holds the language tables and the current language, and answers the UI's requests for text
 * through a hook. load fills tables_, set_language picks one by name, and current finds it again
 * on each lookup. Changing the language points the hook at this service, announces the change to
 * the UI and then runs the subscribers. g_hooked remembers which service the hook belongs to,
 * since the hook captures a bare pointer.
 */
#include "engine/services/localization.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/asset_dir.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/service_access.h"
#include "engine/store/store.h"
#include "engine/ui/localizer.h"

namespace engine::services {
namespace {
// The service whose table the UI's hook reads, so a destroyed one never leaves the hook dangling.
Localization* g_hooked = nullptr;
}  // namespace

std::filesystem::path default_locale_dir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("SWITCHBACK_LOCALE_DIR"); env && *env) return env;
  return assets::path("locale");
}

Localization::~Localization() {
  // Only the service that owns the hook clears it; one destroyed after another has taken over must
  // leave the newer hook in place.
  if (g_hooked == this) {
    ui::set_localizer({});
    ui::set_localized_right_to_left(false);
    g_hooked = nullptr;
  }
}

bool Localization::load(const std::filesystem::path& folder, std::string& error,
                        const std::vector<std::string>& languages) {
  // Each table stands on its own: a damaged one must not keep the others from loading.
  bool all = true;
  for (const std::string& language : languages) {
    std::string why;
    auto table = read_locale_file(folder / (language + ".json"), why);
    if (!table) {
      log::error("localization: ", why, "; ", language, " is not offered in this run");
      // error keeps the first failure only; each later one is still logged. False therefore means
      // that some table failed, not that none loaded.
      if (all) error = why;
      all = false;
      continue;
    }
    add_table(std::move(*table));
  }
  return all;
}

// A table for a language already held replaces the old one in its slot, so names stay unique. If
// it is the current language, the UI is told at once.
void Localization::add_table(LocaleTable table) {
  for (LocaleTable& t : tables_)
    if (t.language == table.language) {
      t = std::move(table);
      // Reads t, not table, which has just been moved from.
      if (t.language == language_) ui::localization_changed();
      return;
    }
  tables_.push_back(std::move(table));
}

bool Localization::has_language(std::string_view name) const {
  for (const LocaleTable& t : tables_)
    if (t.language == name) return true;
  return false;
}

// The pointer leads into tables_, so it must not be kept across add_table, which can move the
// tables. Null when no table matches the current language.
const LocaleTable* Localization::current() const {
  for (const LocaleTable& t : tables_)
    if (t.language == language_) return &t;
  return nullptr;
}

bool Localization::right_to_left() const {
  const LocaleTable* t = current();
  return t && t->right_to_left;
}

// An unknown name changes nothing, neither the current language nor the stored one. With remember
// false the language changes for this run and the store is left alone.
bool Localization::set_language(std::string_view name, bool remember) {
  if (!has_language(name)) {
    log::warning("localization: no table for the language \"", name, "\"; keeping \"", language_, "\"");
    return false;
  }
  language_ = std::string(name);
  if (remember)
    if (Runtime* runtime = Runtime::current_or_null())
      if (Store* store = runtime->service<Store>()) store->set_string("currentLanguage", language_);
  // The hook and the direction are set before the change is announced, so texts read in response
  // come from the new table.
  install_ui_hook();
  ui::set_localized_right_to_left(right_to_left());
  ui::localization_changed();
  log::info("localization: language is now ", language_);
  // Runs over a copy, so a handler may subscribe or unsubscribe without upsetting the loop. One
  // removed during the pass still runs this time.
  const std::vector<Subscriber> now = subscribers_;
  for (const Subscriber& s : now)
    if ((!s.has_owner || s.owner) && s.handler) s.handler();
  return true;
}

std::optional<std::string> Localization::find(std::string_view key) const {
  const LocaleTable* t = current();
  if (!t) return std::nullopt;
  auto it = t->terms.find(key);
  if (it == t->terms.end()) return std::nullopt;
  return it->second;
}

void Localization::warn_missing(std::string_view key) {
  // The language is part of the id, so a missing key is logged once per language rather than on
  // every lookup.
  std::string id = language_ + "/" + std::string(key);
  if (warned_.contains(id)) return;
  log::warning("localization: no term \"", key, "\" in ", language_.empty() ? "(no language)" : language_);
  warned_.insert(std::move(id));
}

std::string Localization::translate(std::string_view key) {
  if (auto term = find(key)) return *term;
  warn_missing(key);
  return std::string(key);
}

// Replaces each {[key]} with its term. In "Go {[menu.play]} now" open is 3, close is 14 and the
// key is the 9 characters from 5; scanning resumes at 16. Inserted text isn't scanned again, so a
// term that names itself can't loop.
std::string Localization::format_tokens(std::string_view text) const {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find("{[", at);
    // Without an opening mark close becomes npos as well, so one test ends the loop for both
    // cases; the unmatched rest is copied as it stands.
    const std::size_t close = open == std::string_view::npos ? open : text.find("]}", open + 2);
    if (close == std::string_view::npos) break;
    out.append(text.substr(at, open - at));
    const std::string_view key = text.substr(open + 2, close - open - 2);
    if (auto term = find(key)) out += *term;
    else out.append(text.substr(open, close + 2 - open));
    at = close + 2;
  }
  out.append(text.substr(at));
  return out;
}

// The UI hook's lookup. Unlike translate, it gives an empty string rather than the key when the
// term is missing, and it doesn't log when there is no current table.
std::string Localization::text_for(std::string_view key) {
  const LocaleTable* t = current();
  if (!t) return {};
  auto it = t->terms.find(key);
  if (it == t->terms.end()) {
    warn_missing(key);
    return {};
  }
  // Tokens are expanded for left-to-right tables only; a right-to-left term is returned as stored.
  return t->right_to_left ? it->second : format_tokens(it->second);
}

void Localization::install_ui_hook() {
  g_hooked = this;
  hook_installed_ = true;
  ui::set_localizer([this](std::string_view key) { return text_for(key); });
}

std::uint64_t Localization::subscribe_changed(std::function<void()> handler, Ref<Component> owner) {
  // Recorded now because an empty owner later could mean either that none was given or that it has
  // gone; only the second skips the handler.
  const bool has_owner = static_cast<bool>(owner);
  subscribers_.push_back(Subscriber{next_id_, std::move(handler), owner, has_owner});
  return next_id_++;
}

void Localization::unsubscribe(std::uint64_t id) {
  std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

Localization& localization() {
  return service_or_default<Localization>("localization service", [] {
    auto* made = new Localization();
    std::string error;
    // The result can be ignored, as load logs each failure itself and keeps the tables that did
    // load.
    made->load(default_locale_dir(), error);
    return made;
  });
}

}  // namespace engine::services
