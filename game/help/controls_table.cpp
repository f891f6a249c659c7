/*
 * Holds the texts of the controls overlay as fixed data, one entry for each action with its
 * keyboard, pad and pointer columns. The overlay builder walks the list from top to bottom, so the
 * order here is the order on screen. Nothing here binds a key: a changed binding needs its row
 * changed by hand.
 */
#include "game/help/controls_table.h"

namespace game::help {

const std::vector<ControlRow>& control_rows() {
  // Built on the first call and shared by later ones. A null key marks text without a locale term;
  // {} leaves both pointers null, which the overlay turns into an empty cell.
  static const std::vector<ControlRow> rows{
      {{"help.throttle", "Throttle"},
       {nullptr, "↑  W"},
       {"help.pad_throttle", "X  ·  stick ↑"},
       {"help.throttle_button", "throttle button"}},
      {{"help.brake", "Brake"},
       {nullptr, "↓  S"},
       {"help.pad_brake", "B  ·  stick ↓"},
       {"help.brake_button", "brake button"}},
      {{"help.lean", "Lean back / forward"},
       {nullptr, "←  →  ·  A  D"},
       {"help.pad_lean", "stick ←  →"},
       {"help.lean_buttons", "lean buttons"}},
      {{"help.jump", "Jump"}, {nullptr, "Space"}, {}, {"help.jump_button", "jump button"}},
      {{"help.nitro", "Nitro"}, {nullptr, "N"}, {nullptr, "Y"}, {"help.nitro_button", "nitro button"}},
      {{"help.pause", "Pause / resume"}, {nullptr, "Esc"}, {nullptr, "Start"}, {"help.pause_button", "pause button"}},
      {{"help.restart", "Restart after a crash"}, {nullptr, "R"}, {}, {"help.two_finger_tap", "two-finger tap"}},
      {{"help.checkpoint", "Back to the checkpoint"}, {nullptr, "C"}, {}, {"help.tap", "tap"}},
      {{"help.tilt", "Tilt (tilt steering)"}, {nullptr, "Q  E"}, {"help.pad_tilt", "motion sensor"}, {}},
      {{"help.fullscreen", "Fullscreen"}, {nullptr, "F11  ·  Alt+Enter"}, {}, {}},
      {{"help.screenshot", "Screenshot"}, {nullptr, "F12"}, {}, {}},
      {{"help.controls", "These controls"}, {nullptr, "F1"}, {}, {"help.question_button", "? button"}},
      {{"help.menu_move", "Menus: move"},
       {"help.keys_menu_move", "arrows  ·  Tab"},
       {"help.pad_menu_move", "d-pad  ·  stick"},
       {}},
      {{"help.menu_press", "Menus: press / back"},
       {nullptr, "Enter  ·  Backspace"},
       {nullptr, "A  ·  B"},
       {"help.click", "click or tap"}},
  };
  return rows;
}

}  // namespace game::help
