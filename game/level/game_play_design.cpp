#include "game/level/game_play_design.h"

namespace game {

engine::Ref<GamePlayDesign> GamePlayDesign::Instance() { return state::find_instance(instance); }

// The newest level controller wins, so a reloaded level replaces the one it came from.
void GamePlayDesign::awake() { instance = this; }

}  // namespace game
