// The whole loop with the real level scene: from a fresh install through the garage, the mode and
// the level list into level 1, then back with the next button to a menu where level 2 is open.
#include <functional>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "game/bike/bike_def.h"
#include "game/level/game_play_design.h"
#include "game/scenes/level/level_scene.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

using game::MainMenu;

class MenuLoopTest : public MenuFixture {
 public:
  MenuLoopTest() : MenuFixture(game::build_level_scene) {}
};

TEST_F(MenuLoopTest, FreshInstallToLevelTwoOpen) {
  MainMenu& menu = start_menu();
  click("career");
  click("select");
  click("modeSelected 0");
  EXPECT_FALSE(can_click("LevelSelection 2"));
  click("LevelSelection 1");
  EXPECT_EQ(MainMenu::CurrentLevel, 1);
  EXPECT_EQ(MainMenu::Currentlives, 2);
  EXPECT_TRUE(shown(menu.LoadingPanel));
  frames(5);
  ASSERT_EQ(runtime.scenes().active_index(), 2);
  ASSERT_TRUE(game::GamePlayDesign::Instance()) << "the level scene runs";

  // The finish raises the progress; the complete panel's next button hands back to the menu.
  store->set_int("levels", 1);
  game::GamePlayDesign::Instance()->GameButtonDesign("next");
  frames(3);
  ASSERT_EQ(runtime.scenes().active_index(), 1);
  MainMenu* back = scene().find_component<MainMenu>(true);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(shown(back->LevelSelctionPanel));
  EXPECT_TRUE(shown(back->modes[0]));
  EXPECT_TRUE(can_click("LevelSelection 2"));
  EXPECT_FALSE(can_click("LevelSelection 3"));
}

TEST_F(MenuLoopTest, SelectedBikeIsTheOneTheLevelEnables) {
  store->set_int("coins", 9000);
  start_menu();
  click("career");
  for (int i = 0; i < 3; ++i) click("nextB");
  click("purchase");
  frames(1);
  click("select");
  click("modeSelected 0");
  click("LevelSelection 1");
  frames(5);
  ASSERT_EQ(runtime.scenes().active_index(), 2);
  auto level = game::GamePlayDesign::Instance();
  ASSERT_TRUE(level && level->Player);
  // The bike in play wears bike 3's paint.
  std::function<engine::GameObject*(engine::GameObject&)> tank = [&](engine::GameObject& o) -> engine::GameObject* {
    if (o.name() == "tank") return &o;
    for (engine::GameObject* c : o.children())
      if (engine::GameObject* found = tank(*c)) return found;
    return nullptr;
  };
  engine::GameObject* painted = tank(*level->Player);
  ASSERT_NE(painted, nullptr);
  EXPECT_EQ(painted->get_component<engine::MeshRenderer>()->shared_material()->color, game::load_bike(3).look.frame);
}

}  // namespace
}  // namespace menu_test
