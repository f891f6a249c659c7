// The language panel: English (1) or Arabic (2), remembered across launches.
#include <string_view>

#include "engine/core/scene.h"
#include "engine/services/locale_manager.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_ui.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {

void MainMenu::SetLanguange(int langid) {
  std::string_view name;
  if (langid == 1) name = "English";
  else if (langid == 2) name = "Arabic";
  else return;  // any other id leaves everything as it is, panel included

  engine::Store& store = state::store();
  state::keys::set(store, state::keys::currentLanguage, name);
  if (auto* library = scene().find_component<engine::services::LocaleManager>(true)) library->SetLanguage(name);
  menu_ui::show(languageSelectionPanel, false);
  state::keys::set(store, state::keys::LanguageSelected, langid);
}

}  // namespace game
