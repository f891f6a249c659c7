#pragma once
// The two looks of the game's interface. The menu's plates are deeper and its words carry a
// shadow; its buttons keep the icon a fixed distance from the left edge. The level's panels are
// outlined, its words flat so they read over the moving course, and its buttons scale icon and
// word with their height.
#include "game/ui/defs.h"

namespace game::ui_kit {

/// The menu's look; every button press ticks when sound effects are on.
const Look& menu_look();
/// The level's look.
const Look& level_look();

}  // namespace game::ui_kit
