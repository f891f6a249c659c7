#include "game/menu/main_menu.h"

#include "game/state/instance.h"

namespace game {

engine::Ref<MainMenu> MainMenu::Instance() { return state::find_instance(instance); }

}  // namespace game
