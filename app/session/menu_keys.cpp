/*
 * Translates keys, pad buttons and stick movement into focus commands for the UI. Keys and buttons
 * are plain lookups, where an empty result means the input is no menu command; the stick needs
 * memory between calls to make single steps.
 */
#include "app/session/menu_keys.h"

#include <SDL2/SDL_keyboard.h>

#include <cstdlib>
#include <string>

namespace app {

using engine::ui::NavCommand;

std::optional<NavCommand> nav_command_for_key(SDL_Keycode key, bool shift) {
  switch (key) {
    case SDLK_UP: return NavCommand::up;
    case SDLK_DOWN: return NavCommand::down;
    case SDLK_LEFT: return NavCommand::left;
    case SDLK_RIGHT: return NavCommand::right;
    case SDLK_TAB: return shift ? NavCommand::previous : NavCommand::next;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return NavCommand::activate;
    case SDLK_BACKSPACE: return NavCommand::back;
    default: return std::nullopt;
  }
}

std::optional<NavCommand> nav_command_for_key_name(std::string_view name) {
  // The copy supplies the terminating null that SDL needs. An unknown name gives SDLK_UNKNOWN and
  // so no command. Shift is taken as up, so "Tab" means next.
  return nav_command_for_key(SDL_GetKeyFromName(std::string(name).c_str()), false);
}

std::optional<NavCommand> nav_command_for_pad_button(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return NavCommand::up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return NavCommand::down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return NavCommand::left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return NavCommand::right;
    case SDL_CONTROLLER_BUTTON_A: return NavCommand::activate;
    case SDL_CONTROLLER_BUTTON_B: return NavCommand::back;
    default: return std::nullopt;
  }
}

std::optional<NavCommand> StickSteps::axis_moved(SDL_GameControllerAxis axis, int value) {
  // Two thresholds, 16384 and 8192, keep a trembling stick from repeating. 20000 gives a step,
  // 12000 and another 20000 give none, and 8000 arms the axis again.
  constexpr int kPush = 32768 / 2, kRest = 32768 / 4;
  const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
  if (!horizontal && axis != SDL_CONTROLLER_AXIS_LEFTY) return std::nullopt;
  // A reference, so the change is kept for the next call; the two axes arm separately.
  bool& armed = horizontal ? x_armed_ : y_armed_;
  if (std::abs(value) < kRest) armed = true;
  if (!armed || std::abs(value) < kPush) return std::nullopt;
  armed = false;
  if (horizontal) return value > 0 ? NavCommand::right : NavCommand::left;
  return value > 0 ? NavCommand::down : NavCommand::up;  // SDL's stick y grows downwards
}

}  // namespace app
