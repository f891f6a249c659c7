#pragma once
// The in-race HUD. Its children by position, which the scripts rely on:
//   0 lean buttons (button steering), 1 tilt hint (tilt steering), 2 throttle and brake,
//   3 jump and nitro, 4 clock, 5 score and nitro gauge, 6 pause, 7 level badge,
//   8 checkpoint notice (animator with the trigger "isChk").
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/game_play_design.h"

namespace game {

/// Where build_hud hands back the texts and the gauge the scene wires up.
struct HudTexts {
  engine::ui::Text** clock;
  engine::ui::Text** score;
  engine::ui::Text** level;
  engine::ui::Image** nitro;
};

/// Builds the HUD, named "HUD", under `canvas`; its controls call `controller`.
engine::GameObject& build_hud(engine::Scene& scene, engine::GameObject& canvas, engine::Ref<GamePlayDesign> controller,
                              const HudTexts& texts);

}  // namespace game
