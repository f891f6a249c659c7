#pragma once
// The main menu scene: the lit showroom with a bike on a podium behind the main panel, the garage,
// the mode and level lists, settings, language, quit, loading and reward dialogs, all wired to one
// MainMenu controller.
#include "engine/core/scene.h"

namespace game {

/// Builds the menu scene (scene list position 1, "MainMenu").
void build_menu_scene(engine::Scene& scene);

}  // namespace game
