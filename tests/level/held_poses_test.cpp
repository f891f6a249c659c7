// Scenery whose poses are held back while no camera sees it must move nothing the physics reads:
// on every piece of the gallery, in each mode's dress, and on the level with both crowds, no
// object a held-back clip can move (its own object and everything below it) carries a collider
// or a body. A spinning star, whose trigger turns with it, keeps posing every frame.
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/pose_while_seen.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/scenes/gallery/gallery.h"
#include "game/scenes/level/crowd.h"
#include "tests/level/level_fixture.h"

namespace {

using namespace level_test;

class HeldPosesTest : public ::testing::Test, public LevelFixture {
 protected:
  HeldPosesTest() {
    for (int mode = 0; mode < 4; ++mode)
      runtime.scenes().add(game::kGallerySceneNames[mode],
                           [mode](engine::Scene& s) { game::build_gallery_scene(s, mode); });
  }

  /// The held-back players in the scene now; each one that could move physics fails the test.
  int check_held(const std::string& where) {
    int held = 0;
    for (engine::anim::PoseWhileSeen* gate : scene().find_components<engine::anim::PoseWhileSeen>(true)) {
      ++held;
      engine::GameObject& o = gate->game_object();
      EXPECT_TRUE(o.get_components_in_children<engine::Collider>(true).empty())
          << where << ": \"" << o.name() << "\" holds back a clip that moves a collider";
      EXPECT_TRUE(o.get_components_in_children<engine::Rigidbody>(true).empty())
          << where << ": \"" << o.name() << "\" holds back a clip that moves a body";
    }
    return held;
  }
};

TEST_F(HeldPosesTest, NothingHeldBackCarriesACollider) {
  for (int mode = 0; mode < 4; ++mode) {
    ASSERT_TRUE(runtime.scenes().load(game::kGallerySceneNames[mode]));
    frames(2);
    EXPECT_GT(check_held(game::kGallerySceneNames[mode]), 0) << "the water, fans, air and mines are held back";
  }
  enter(game::kStartCrowdLevel);
  frames(2);
  EXPECT_GE(check_held("level " + std::to_string(game::kStartCrowdLevel)), 2) << "both crowds";
}

}  // namespace
