/*
 * Keeps the badge's image the opposite of the parent button's interactable state, checking on
 * enable and in every late update.
 */
#include "game/scenes/menu/lock_badge.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game::menu_scene {

void LockBadge::refresh() {
  engine::GameObject* owner = game_object().parent();
  auto* button = owner ? owner->get_component<engine::ui::Button>() : nullptr;
  auto* image = game_object().get_component<engine::ui::Image>();
  // Equal flags mean the lock is wrong: an open button showing it, or a closed one without it.
  // With no parent, button or image, nothing changes.
  if (button && image && image->enabled() == button->interactable()) image->set_enabled(!button->interactable());
}

}  // namespace game::menu_scene
