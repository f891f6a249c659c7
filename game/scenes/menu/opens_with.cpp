/*
 * Copies the leader's interactable state to this object's button, on enable and in each late
 * update; no leader means closed.
 */
#include "game/scenes/menu/opens_with.h"

#include "engine/core/game_object.h"

namespace game::menu_scene {

void OpensWith::refresh() {
  auto* button = game_object().get_component<engine::ui::Button>();
  const bool open = leader && leader->interactable();
  if (button && button->interactable() != open) button->set_interactable(open);
}

}  // namespace game::menu_scene
