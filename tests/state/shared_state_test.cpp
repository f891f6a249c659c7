// Class-wide fields across scene loads, and the controller lookups behind `Instance`.
#include <gtest/gtest.h>

#include "game/level/game_play_design.h"
#include "game/menu/main_menu.h"
#include "game/state/shared_state.h"
#include "tests/core/core_fixture.h"

using core_test::CoreFixture;
using game::GamePlayDesign;
using game::MainMenu;

namespace {

class SharedStateTest : public ::testing::Test, public CoreFixture {
 public:
  /// Loads a scene named `name` holding one object, "controller", with a `T`.
  template <class T>
  T* load_with(const std::string& name) {
    engine::Scene& scene = load([](engine::Scene& s) { s.create("controller").add_component<T>(); }, name);
    return scene.find("controller")->get_component<T>();
  }
};

TEST_F(SharedStateTest, ClassWideFieldsSurviveSceneLoads) {
  // Plain scenes: the real controllers set some of these fields up on start, by design.
  load([](engine::Scene& s) { s.create("panel"); }, "menu");
  MainMenu::CurrentLevel = 12;
  MainMenu::CurrentBike = 3;
  MainMenu::Currentlives = 5;
  MainMenu::isAcceleormeter = true;
  GamePlayDesign::isCheckPointCollected = true;
  GamePlayDesign::checkPointsPosition = {4.5f, -2.0f, 0.0f};
  GamePlayDesign::timeS = 73.0f;
  GamePlayDesign::isStar[1] = true;
  bool* stars = GamePlayDesign::isStar.data();
  game::state::shared.rider.Star = 2;
  game::state::shared.bike.score = 250;
  game::state::shared.audio.background = 0;

  load([](engine::Scene& s) { s.create("track"); }, "level");
  frames(3);
  load([](engine::Scene& s) { s.create("panel"); }, "menu again");
  frames(1);

  EXPECT_EQ(MainMenu::CurrentLevel, 12);
  EXPECT_EQ(MainMenu::CurrentBike, 3);
  EXPECT_EQ(MainMenu::Currentlives, 5);
  EXPECT_TRUE(MainMenu::isAcceleormeter);
  EXPECT_TRUE(GamePlayDesign::isCheckPointCollected);
  EXPECT_EQ(GamePlayDesign::checkPointsPosition, glm::vec3(4.5f, -2.0f, 0.0f));
  EXPECT_EQ(GamePlayDesign::timeS, 73.0f);
  EXPECT_EQ(GamePlayDesign::isStar, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(GamePlayDesign::isStar.data(), stars) << "the star array is never replaced";
  EXPECT_EQ(game::state::shared.rider.Star, 2);
  EXPECT_EQ(game::state::shared.bike.score, 250);
  EXPECT_EQ(game::state::shared.audio.background, 0);
}

TEST_F(SharedStateTest, LevelControllerStoresItselfWhenCreated) {
  GamePlayDesign* first = load_with<GamePlayDesign>("level");
  EXPECT_EQ(GamePlayDesign::instance.get(), first);

  GamePlayDesign* reloaded = load_with<GamePlayDesign>("level again");
  EXPECT_EQ(GamePlayDesign::instance.get(), reloaded) << "the newest controller wins";
}

/// `Instance` follows the loaded scene: the live controller, then after a load the new one even
/// though the stored reference came from the unloaded scene, and nothing once no scene holds one.
template <class T>
void expect_instance_follows_scene(SharedStateTest& test, const std::string& tag) {
  SCOPED_TRACE(tag);
  T* first = test.load_with<T>(tag + " a");
  engine::Ref<T> old = T::Instance();
  EXPECT_EQ(old.get(), first);

  T* second = test.load_with<T>(tag + " b");
  EXPECT_FALSE(old) << "the old controller went with its scene";
  EXPECT_EQ(T::Instance().get(), second);
  EXPECT_EQ(T::Instance().get(), second) << "found once, then kept";

  // A controller made at run time after the stored one is gone is found too.
  auto& scene = test.empty_scene();
  EXPECT_FALSE(T::Instance());
  T& late = scene.create("late").add_component<T>();
  test.frames(1);
  EXPECT_EQ(T::Instance().get(), &late);
}

TEST_F(SharedStateTest, InstanceFindsTheControllerOfTheLoadedScene) {
  expect_instance_follows_scene<GamePlayDesign>(*this, "level");
  expect_instance_follows_scene<MainMenu>(*this, "menu");
}

TEST_F(SharedStateTest, InstanceSkipsAStaleLevelControllerLeftInTheField) {
  load_with<GamePlayDesign>("level");
  // The next scene's controller starts hidden, so it has not stored itself yet.
  auto& scene = load(
      [](engine::Scene& s) {
        auto& holder = s.create("holder");
        holder.set_active(false);
        holder.add_component<GamePlayDesign>();
      },
      "hidden level");
  EXPECT_FALSE(GamePlayDesign::instance);
  EXPECT_FALSE(GamePlayDesign::Instance()) << "an inactive controller is not searched";

  scene.find("holder", true)->set_active(true);
  EXPECT_EQ(GamePlayDesign::Instance().get(), scene.find("holder")->get_component<GamePlayDesign>());
}

}  // namespace
