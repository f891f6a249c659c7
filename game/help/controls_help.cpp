#include "game/help/controls_help.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/ui/palette.h"

namespace game::help {

namespace {

// The column of the device the player used last stands out (white), the others stay muted: a pad
// player reads the pad's buttons first.
void mark_device_column(engine::GameObject& overlay, int column) {
  for (engine::ui::Text* text : overlay.get_components_in_children<engine::ui::Text>(true)) {
    const std::string& name = text->game_object().name();
    if (name.rfind("row ", 0) != 0 || name.size() < 2 || name[name.size() - 2] != ' ') continue;
    const int c = name.back() - '0';
    if (c >= 1 && c <= 3) text->color = engine::ui::rgb(c == column ? ui_kit::kWhite : ui_kit::kMuted);
  }
}

int column_of(engine::InputDevice device) {
  switch (device) {
    case engine::InputDevice::keyboard: return 1;
    case engine::InputDevice::gamepad: return 2;
    case engine::InputDevice::pointer: return 3;
  }
  return 1;
}

}  // namespace

void ControlsHelp::ShowControls() {
  if (on_show) on_show();
  engine::GameObject* overlay = game_object().child(0);
  if (!overlay) return;
  if (const engine::Input* input = engine::Input::current())
    mark_device_column(*overlay, column_of(input->last_device()));
  overlay->set_active(true);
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
    if (shown()) HideControls();
    else ShowControls();
  } else if (shown() && input->get_key_down("escape")) {
    // Escape keeps its own meaning for the screen below; the overlay gets out of its way.
    HideControls();
  }
}

}  // namespace game::help
