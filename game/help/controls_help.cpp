#include "game/help/controls_help.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace game::help {

void ControlsHelp::ShowControls() {
  if (on_show) on_show();
  if (engine::GameObject* overlay = game_object().child(0)) overlay->set_active(true);
}

void ControlsHelp::HideControls() {
  if (engine::GameObject* overlay = game_object().child(0)) overlay->set_active(false);
}

bool ControlsHelp::shown() const {
  const engine::GameObject* overlay = game_object().child(0);
  return overlay && overlay->active_self();
}

void ControlsHelp::update() {
  const engine::Input* input = engine::Input::current();
  if (!input) return;
  if (input->get_key_down("f1")) {
    if (shown())
      HideControls();
    else
      ShowControls();
  } else if (shown() && input->get_key_down("escape")) {
    // Escape keeps its own meaning for the screen below; the overlay gets out of its way.
    HideControls();
  }
}

}  // namespace game::help
