#pragma once
// The menu's 3D world: the lit showroom behind the main panel (a bike turning on a podium under
// neon lamps), the garage platform with the five bikes, the cameras that show them, and the
// camera that carries the confetti.
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace game::menu_scene {

struct MenuWorld {
  engine::GameObject* liveMenu = nullptr;
  engine::GameObject* liveMenuCam = nullptr;
  engine::GameObject* garageBikes = nullptr;
  engine::GameObject* BikeCam = nullptr;
  engine::GameObject* MCamera = nullptr;
  engine::GameObject* confettiParticle = nullptr;  ///< the template, hidden
  std::vector<engine::GameObject*> Bikes;          ///< by bike index, on the garage platform
};

/// Builds the world objects; the garage and its camera start hidden, the showroom shown.
MenuWorld build_menu_world(engine::Scene& scene);

/// A bike `index` (0..4) model for showing, coloured from its data file, root at the frame's
/// centre with the wheels touching y = -0.72. No physics.
engine::GameObject& build_display_bike(engine::Scene& scene, int index, engine::GameObject* parent,
                                       const glm::vec3& position);

}  // namespace game::menu_scene
