#pragma once
// The keys and pad buttons that work the menus and panels: arrows and Tab move the focus, Return
// (or the keypad's Enter, or Space) presses, Backspace goes back. Escape is not one of them: it is
// the game's own back key, which the scenes handle.
#include <optional>
#include <string_view>

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include "engine/ui/navigation.h"

namespace app {

/// The focus command of a key going down, or nothing.
std::optional<engine::ui::NavCommand> nav_command_for_key(SDL_Keycode key, bool shift);
/// The same for a key named as the runner names it ("Down", "Tab", "Return", ...).
std::optional<engine::ui::NavCommand> nav_command_for_key_name(std::string_view name);
/// The focus command of a pad button going down (d-pad, A, B), or nothing.
std::optional<engine::ui::NavCommand> nav_command_for_pad_button(SDL_GameControllerButton button);

/// Turns a pad stick into focus steps: one step when it leaves the middle half, the next only
/// after it came back (menus want a firmer push than riding, which uses a quarter).
class StickSteps {
 public:
  /// Feeds one axis' new position (−32768..32767); returns a step when the push crosses half way.
  std::optional<engine::ui::NavCommand> axis_moved(SDL_GameControllerAxis axis, int value);

 private:
  bool x_armed_ = true, y_armed_ = true;
};

}  // namespace app
