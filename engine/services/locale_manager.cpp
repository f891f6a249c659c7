#include "engine/services/locale_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/localization.h"
#include "engine/store/store.h"

namespace engine::services {

bool LocaleManager::set_language(std::string_view name) { return localization().set_language(name); }

std::string LocaleManager::language() const { return localization().language(); }

void LocaleManager::on_enable() {
  Localization& service = localization();
  // Register first, so every text of this scene reads our tables, then restore the stored choice.
  service.install_ui_hook();
  std::string stored;
  if (Store* store = runtime().service<Store>()) stored = store->get_string("currentLanguage");
  if (stored.empty()) stored = default_language;
  // A table that failed to load is a fallback for this run only: the stored choice stays, so the
  // player gets the language back once the file is mended.
  if (!service.set_language(stored) && stored != default_language) service.set_language(default_language, false);
}

}  // namespace engine::services
