/*
 * Plays clips on objects in a running physics scene and checks that kinematic bodies follow them
 * and carry what rests on or is parented to them. The fixture installs the physics body mover for
 * the length of a test. Objects are assembled inactive with their player disabled, which lets a
 * test look at the scene at rest before it enables the clip. Distances follow from the frame
 * count: frames() without a step advances 1/60 s, so 60 frames are half of a 2 s clip.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/anim/body_mover.h"
#include "engine/anim/physics_mover.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::anim::Channel;
using engine::anim::Clip;

class PhysicsMoverTest : public core_test::CoreFixture, public ::testing::Test {
 protected:
  PhysicsMoverTest() { engine::anim::install_physics_body_mover(); }
  // The mover is shared by the whole process, so leaving it installed would change how animators
  // behave in later tests.
  ~PhysicsMoverTest() override { engine::anim::set_body_mover({}); }
};

// A kinematic stage slides 4 m to the right in 2 s; a crate standing on it must ride along.
TEST_F(PhysicsMoverTest, AnimatedKinematicStageCarriesWhatStandsOnIt) {
  engine::Scene& scene = empty_scene();
  engine::GameObject& rig = scene.create("moving stage rig");
  rig.set_active(false);
  engine::GameObject& stage = scene.create("stage", &rig);
  stage.add_component<engine::BoxCollider>().size = {6.0f, 0.5f, 1.0f};
  stage.add_component<engine::Rigidbody>().set_kinematic(true);
  auto& animator = rig.add_component<engine::anim::Animator>();
  Clip slide{"slide", 2.0f, false, {}, {}};
  slide.add_key("stage", Channel::position, 0.0f, {0, 0, 0}).add_key("stage", Channel::position, 2.0f, {4, 0, 0});
  animator.add_clip(slide);
  // Keeps the clip from starting when the rig is activated below, so the crate can come to rest on
  // a still stage.
  animator.set_enabled(false);
  rig.set_active(true);

  engine::GameObject& crate = scene.create("crate");
  // The stage is 0.5 thick around y 0, so its top is at 0.25; half the crate's height on top of
  // that gives 0.75, and the crate starts in contact.
  crate.transform().set_position({0.0f, 0.75f, 0.0f});
  crate.add_component<engine::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
  crate.add_component<engine::Rigidbody>().set_mass(1.0f);
  frames(30);  // the crate settles on the stage
  ASSERT_NEAR(crate.transform().position().y, 0.75f, 0.05f);
  // Measured after settling, so any sideways shift on landing isn't counted as part of the ride.
  const float crate_start = crate.transform().position().x;

  animator.set_enabled(true);
  frames(60);
  EXPECT_NEAR(stage.transform().position().x, 2.0f, 0.05f) << "half way after half the clip";
  // Nothing in this test sets animate_physics; the animator has turned it on by itself because its
  // track drives a kinematic body.
  EXPECT_TRUE(animator.animate_physics) << "a kinematic track switches the animator to the fixed steps";
  // Makes 130 frames in all, ten more than the clip needs. The stage must then be exactly at its
  // end, while the crate gets a wider tolerance because contact alone moves it.
  frames(70);
  EXPECT_NEAR(stage.transform().position().x, 4.0f, 1e-3);
  EXPECT_NEAR(crate.transform().position().x - crate_start, 4.0f, 0.3f) << "the crate rode on the stage";
}

// A ship sails 6 m in 2 s; a body parented under it rides along, and is set free where it stands.
TEST_F(PhysicsMoverTest, BodyParentedUnderASailingShipRidesWithItUntilDetached) {
  engine::Scene& scene = empty_scene();
  engine::GameObject& ship = scene.create("ship");
  ship.set_active(false);
  ship.add_component<engine::BoxCollider>().size = {8.0f, 1.0f, 1.0f};
  ship.add_component<engine::Rigidbody>().set_kinematic(true);
  auto& sail = ship.add_component<engine::anim::Animator>();
  Clip clip{"sail", 2.0f, false, {}, {}};
  clip.add_key("", Channel::position, 0.0f, {0, 0, 0}).add_key("", Channel::position, 2.0f, {6, 0, 0});
  sail.add_clip(clip);
  sail.set_enabled(false);
  ship.set_active(true);

  engine::GameObject& crate = scene.create("crate");
  crate.transform().set_position({0.0f, 0.75f, 0.0f});
  crate.add_component<engine::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
  crate.add_component<engine::Rigidbody>().set_mass(1.0f);
  frames(20);
  // The second argument keeps the crate's world pose, here and at the detach below, where the
  // crate is expected to stay where it was let go.
  crate.set_parent(&ship, true);
  const float start = crate.transform().position().x;
  sail.set_enabled(true);
  frames(60);
  EXPECT_NEAR(crate.transform().position().x - start, 3.0f, 0.15f) << "half the voyage, carried by the ship";
  const glm::vec3 let_go = crate.transform().position();
  crate.set_parent(nullptr, true);
  EXPECT_EQ(crate.parent(), nullptr);
  frames(1);
  EXPECT_NEAR(crate.transform().position().x, let_go.x, 0.1f) << "set free where it stood";
  EXPECT_NEAR(crate.transform().position().y, let_go.y, 0.05f);
  // With the 61 frames before it this passes the clip's 120, which shows that the ship finishes
  // its voyage after losing the crate.
  frames(60);
  EXPECT_NEAR(ship.transform().position().x, 6.0f, 1e-3);
}

// The plain animation player plays when enabled, like an animator, but is a type of its own.
TEST_F(PhysicsMoverTest, AnimationPlayerPlaysWhenEnabledAndIsNoAnimator) {
  engine::Scene& scene = empty_scene();
  engine::GameObject& rig = scene.create("rig");
  rig.set_active(false);
  auto& player = rig.add_component<engine::anim::Animation>();
  Clip lift{"lift", 1.0f, false, {}, {}};
  lift.add_key("", Channel::position, 0.0f, {0, 0, 0}).add_key("", Channel::position, 1.0f, {0, 2, 0});
  player.add_clip(lift);
  player.set_enabled(false);
  rig.set_active(true);
  frames(30);
  EXPECT_FLOAT_EQ(rig.transform().position().y, 0.0f) << "disabled, it waits";
  EXPECT_EQ(rig.get_component<engine::anim::Animator>(), nullptr);
  // Animation and Animator share the ClipPlayer base, so a lookup by the base finds this player
  // while the lookup for Animator above finds nothing.
  ASSERT_EQ(rig.get_component<engine::anim::ClipPlayer>(), &player);
  player.set_enabled(true);
  // Ten frames beyond the 1 s clip, so playback has ended and the last key's height is held.
  frames(70);
  EXPECT_NEAR(rig.transform().position().y, 2.0f, 1e-3);
  EXPECT_FALSE(player.is_playing());
}

}  // namespace
