#pragma once
// The controls overlay: a canvas of its own over every panel of the scene, hidden until F1 or a
// "?" control opens it.
#include "engine/core/scene.h"
#include "game/help/controls_help.h"
#include "game/ui/kit.h"

namespace game::help {

/// Builds the overlay into `scene` in the kit's look; returns its script.
ControlsHelp& build_controls_overlay(const ui_kit::Kit& ui);
/// A "?" control that opens `help` ("ShowControls").
engine::ui::Button& question_button(const ui_kit::Kit& ui, engine::GameObject& parent, const ui_kit::Place& place,
                                    ControlsHelp& help, ui_kit::KeyFocus focus = ui_kit::KeyFocus::normal);

}  // namespace game::help
