// Choosing a level: the menu's loading panel comes up at once and its bar follows the level
// scene's load until the level scene (list position 2) takes over.
#include <vector>

#include "engine/ui/slider.h"
#include "game/flow/load_level_splash_script.h"
#include "tests/menu/menu_fixture.h"

namespace menu_test {
namespace {

class LevelLoadingTest : public MenuFixture {};

TEST_F(LevelLoadingTest, TheLoadingPanelsBarFollowsTheLevelsLoad) {
  game::MainMenu& menu = start_menu();
  auto* loader = menu.LoadingPanel->get_component<game::LoadLevel_splashScript>();
  ASSERT_NE(loader, nullptr);
  runtime.time().time_scale = 0.25;  // whatever slowed the menu, the level starts at full speed
  menu.LevelSelection(3);
  EXPECT_TRUE(shown(menu.LoadingPanel));
  ASSERT_NE(loader->asyncOpr, nullptr) << "the panel's loader runs the load";
  std::vector<float> bar{loader->slider->value()};
  while (runtime.active_scene()->name() == "MainMenu" && bar.size() < 10) {
    frames(1);
    if (runtime.active_scene()->name() == "MainMenu") bar.push_back(loader->slider->value());
  }
  EXPECT_EQ(runtime.scenes().active_index(), 2);
  EXPECT_EQ(game::MainMenu::CurrentLevel, 3);
  // The press's own frame shows the empty bar, the next one builds the level and shows it nearly
  // full, and the one after that is the level's.
  EXPECT_EQ(bar, (std::vector<float>{0.0f, 0.9f}));
  EXPECT_EQ(runtime.time().time_scale, 1.0);
}

}  // namespace
}  // namespace menu_test
