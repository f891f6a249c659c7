#include "app/scenes/build_list.h"

#include "app/session/store_notice.h"
#include "engine/core/scene_manager.h"
#include "game/menu/main_menu.h"
#include "game/scenes/gallery/gallery.h"
#include "game/scenes/level/level_scene.h"
#include "game/scenes/menu/menu_scene.h"
#include "game/scenes/splash/splash_scene.h"
#include "game/scenes/test_track/test_track.h"

namespace app {

namespace {

// Every scene tells the player when progress stops reaching the disk.
engine::SceneBuilder with_notices(engine::SceneBuilder build) {
  return [build = std::move(build)](engine::Scene& s) {
    build(s);
    add_store_notice(s);
  };
}

}  // namespace

void register_scenes(engine::SceneManager& scenes) {
  // The logo while the bar fills, then the menu: under 2 s, the way a desktop player expects.
  const auto splash = [](game::SplashStart start) {
    return with_notices([start](engine::Scene& s) { game::build_splash_scene(s, start); });
  };
  scenes.add("Splash", splash(game::SplashStart::menu_fill));
  scenes.add("MainMenu", with_notices(game::build_menu_scene));
  scenes.add(game::kLevelSceneName, with_notices(game::build_level_scene));
  // A practice ground for the bike alone, on the bike the menu has chosen (--bike B).
  scenes.add("testtrack",
             with_notices([](engine::Scene& s) { game::build_test_track(s, game::MainMenu::CurrentBike); }));
  // The gallery of every track piece, ridden like a level, in each mode's colours.
  for (int mode = 0; mode < 4; ++mode)
    scenes.add(game::kGallerySceneNames[mode],
               with_notices([mode](engine::Scene& s) { game::build_gallery_scene(s, mode); }));
  // The splash run by its other scripts: the 9 s loader into the level scene, straight on to the
  // menu, and the menu after 4 s.
  scenes.add("splashloader", splash(game::SplashStart::splash_loader));
  scenes.add("splashvideo", splash(game::SplashStart::video));
  scenes.add("splashtest", splash(game::SplashStart::test));
}

}  // namespace app
