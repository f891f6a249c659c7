#include "app/scenes/build_list.h"

#include "app/scenes/placeholder.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/menu/menu_scene.h"

namespace app {

void register_scenes(engine::SceneManager& scenes) {
  // The splash and level scenes are placeholders until their own builders land.
  scenes.add("Splash", [](engine::Scene& s) { build_placeholder(s, "Splash placeholder", 1); });
  scenes.add("MainMenu", game::build_menu_scene);
  scenes.add("scene2", [](engine::Scene& s) { build_placeholder(s, "Level placeholder", -1); });
}

}  // namespace app
