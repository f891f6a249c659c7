#pragma once
// What the keyboard, the pad and the mouse or a finger do, as the controls overlay shows it. Each
// row says what the code does (the bike controller, the level controller, the window and the
// menus' focus keys); key caps and pad buttons are written as printed on them, the words have
// terms in the locale tables.
#include <vector>

namespace game::help {

struct Words {
  const char* key;   ///< locale term
  const char* text;  ///< English fallback
};

struct ControlRow {
  Words action;
  Words keyboard;  ///< key caps (no term: as printed on them), {} when none
  Words pad;       ///< pad buttons (A bottom, B right, X left, Y top), {} when none
  Words pointer;   ///< mouse or finger, {} when none
};

/// In the order of the overlay: riding first, then the window, then the menus.
const std::vector<ControlRow>& control_rows();

}  // namespace game::help
