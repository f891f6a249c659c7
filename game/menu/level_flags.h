#pragma once
// The level controller's class-wide hand-back flags as the menu reads them, without needing the
// level scene's code.
#include "game/state/level_statics.h"

namespace game {

class GamePlayDesign;
using LevelFlags = state::GamePlayDesignStatics<GamePlayDesign>;

}  // namespace game
