/*
 * Copies the stored coin count into the Text on the same object when enabled; later changes wait
 * for the next enable.
 */
#include "game/scenes/menu/balance_label.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game::menu_scene {

void BalanceLabel::on_enable() {
  if (auto* text = game_object().get_component<engine::ui::Text>())
    text->text = std::to_string(state::keys::get(state::store(), state::keys::coins));
}

}  // namespace game::menu_scene
