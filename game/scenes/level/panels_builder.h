#pragma once
// The outcome panels of the level scene: pause, the continue offer, fail and complete, plus the
// countdown text and the video-wait line. Every panel button goes through GameButtonDesign with
// its name; the pause panel's resume, the rate control and the video controls call their own
// operations. The panels' objects and texts are handed to the controller's fields.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/level/game_play_design.h"

namespace game {

/// Builds the panels under `canvas` and fills `controller`'s panel and text fields.
void build_panels(engine::Scene& scene, engine::GameObject& canvas, GamePlayDesign& controller);

}  // namespace game
