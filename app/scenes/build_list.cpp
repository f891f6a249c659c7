#include "app/scenes/build_list.h"

#include "app/scenes/placeholder.h"
#include "engine/core/scene_manager.h"
#include "game/menu/main_menu.h"
#include "game/scenes/level/level_scene.h"
#include "game/scenes/menu/menu_scene.h"
#include "game/scenes/test_track/test_track.h"

namespace app {

void register_scenes(engine::SceneManager& scenes) {
  // The splash is a placeholder until its own builder lands.
  scenes.add("Splash", [](engine::Scene& s) { build_placeholder(s, "Splash placeholder", 1); });
  scenes.add("MainMenu", game::build_menu_scene);
  scenes.add(game::kLevelSceneName, game::build_level_scene);
  // A practice ground for the bike alone, on the bike the menu has chosen (--bike B).
  scenes.add("testtrack", [](engine::Scene& s) { game::build_test_track(s, game::MainMenu::CurrentBike); });
}

}  // namespace app
