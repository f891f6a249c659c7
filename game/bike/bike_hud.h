#pragma once
// The bike's own screen pieces: the score text and the nitro gauge (top left, on a canvas of
// their own), and the four touch buttons of the touch-steered bike.
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace game {

struct BikeHud {
  engine::GameObject* canvas = nullptr;
  engine::ui::Image* nitro = nullptr;  ///< the gauge's fill, full at the start
};

/// The gold the controller paints the score text in, on the bike's own HUD or on a scene's.
glm::vec4 score_text_color();

/// Adds "bike hud" under `root`: "score text" and the gauge whose fill is "nos fill".
BikeHud build_bike_hud(engine::Scene& scene, engine::GameObject& root);
/// Adds "mobileButtons" under `root` with the overlay buttons "throttle", "brake", "left", "right".
engine::GameObject& build_touch_buttons(engine::Scene& scene, engine::GameObject& root);

}  // namespace game
