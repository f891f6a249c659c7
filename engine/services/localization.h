#pragma once
// Localization: one table of terms per language, read from assets/locale/<Language>.json:
//   {"language": "Arabic", "right_to_left": true, "terms": {"menu.play": "...", ...}}
// The current language decides what every keyed Text shows (through the UI's localizer hook);
// changing it re-resolves all of them at once and tells subscribers. Setting the language also
// stores its name under "currentLanguage" in the settings store.
//
// Token formatting: "{[key]}" inside a left-to-right term is replaced by that key's term, so a
// sentence can reuse a name. Right-to-left terms are shown as written, shaped by the UI.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/services/locale_table.h"

namespace engine {
class Component;
}

namespace engine::services {

/// The folder holding the locale files: SWITCHBACK_LOCALE_DIR, else the build's asset folder.
std::filesystem::path default_locale_dir();

class Localization {
 public:
  /// The languages the game ships, in the order of the language panel.
  static inline const std::vector<std::string> kLanguages{"English", "Arabic"};

  Localization() = default;
  ~Localization();
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  /// Loads `folder`/<name>.json for every name of `languages`, each on its own. False when one
  /// was missing or malformed, with `error` naming the first; every good one is loaded all the same.
  bool load(const std::filesystem::path& folder, std::string& error,
            const std::vector<std::string>& languages = kLanguages);
  /// Adds or replaces one language's table (tests, tools).
  void add_table(LocaleTable table);
  bool has_language(std::string_view name) const;

  /// Makes `name` the current language: stores "currentLanguage" (unless `remember` is false: a
  /// stand-in for this run only), re-resolves every keyed text and runs the change handlers. An
  /// unknown name changes nothing and logs why (false).
  bool set_language(std::string_view name, bool remember = true);
  /// The current language, "" before any was set.
  const std::string& language() const { return language_; }
  bool right_to_left() const;

  /// The term for `key` in the current language, or nullopt.
  std::optional<std::string> find(std::string_view key) const;
  /// The term for `key`; a missing key gives the key itself and one warning per key.
  std::string translate(std::string_view key);
  /// `text` with each "{[key]}" replaced by its term (unknown keys stay as written).
  std::string format_tokens(std::string_view text) const;
  /// What a keyed Text shows: the formatted term, the term as is for right-to-left tables, or ""
  /// when missing (the Text then shows its own fallback string).
  std::string text_for(std::string_view key);

  /// Installs this service as the UI's localizer (done by set_language; again after a reset).
  void install_ui_hook();

  /// Runs `handler` after every language change; skipped once `owner` is gone. Returns an id.
  std::uint64_t subscribe_changed(std::function<void()> handler, Ref<Component> owner = {});
  void unsubscribe(std::uint64_t id);

  // Script-facing names.
  void SetLanguage(std::string_view name) { set_language(name); }
  const std::string& CurrentLanguage() const { return language_; }
  std::string GetTranslation(std::string_view key) { return translate(key); }

 private:
  const LocaleTable* current() const;
  void warn_missing(std::string_view key);
  struct Subscriber {
    std::uint64_t id;
    std::function<void()> handler;
    Ref<Component> owner;
    bool has_owner;
  };
  std::vector<LocaleTable> tables_;
  std::string language_;
  std::set<std::string, std::less<>> warned_;
  std::vector<Subscriber> subscribers_;
  std::uint64_t next_id_ = 1;
  bool hook_installed_ = false;
};

/// The current runtime's localization service; one with default settings is registered (and logged) when
/// the app registered none.
Localization& localization();

}  // namespace engine::services
