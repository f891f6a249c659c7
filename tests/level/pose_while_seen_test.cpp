// Scenery posed only while a camera can show it: the crowd's waving arms.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/camera/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenes/level/pose_while_seen.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::anim::Channel;

struct PoseWhileSeenTest : ::testing::Test, core_test::CoreFixture {};

TEST_F(PoseWhileSeenTest, TheArmIsPosedWhileACameraSeesItAndStandsAsItWouldHave) {
  auto& scene = empty_scene();
  auto& stand = scene.create("stand");
  stand.set_active(false);  // the clip is there when the animator first starts
  stand.transform().set_position({100.0f, 0.0f, 0.0f});
  auto& arm = scene.create("arm", &stand);
  arm.add_component<engine::MeshRenderer>(engine::make_box({1.0f, 1.0f, 1.0f}),
                                          engine::Material::make(glm::vec3(1.0f)));
  auto& animator = stand.add_component<engine::anim::Animator>();
  engine::anim::Clip sway{"sway", 1.0f, true, {}, {}};
  sway.add_key("arm", Channel::rotation, 0.0f, {0, 0, 0}).add_key("arm", Channel::rotation, 1.0f, {0, 0, 90});
  animator.add_clip(sway);
  stand.add_component<game::PoseWhileSeen>().player = animator;
  stand.set_active(true);
  auto& eye = scene.create("eye");
  eye.transform().set_position({0.0f, 0.0f, -10.0f});  // looking at x 0, far from the stand
  eye.add_component<engine::Camera>();

  frames(1, 0.05);
  const float first = arm.transform().local_euler_angles().z;
  frames(9, 0.05);
  EXPECT_EQ(arm.transform().local_euler_angles().z, first) << "no camera sees it: left where it was";
  EXPECT_FALSE(animator.posing());
  eye.transform().set_position({100.0f, 0.0f, -10.0f});
  frames(1, 0.05);  // 0.55 s in
  EXPECT_TRUE(animator.posing());
  EXPECT_NEAR(arm.transform().local_euler_angles().z, 49.5f, 1e-2f);
  eye.transform().set_position({0.0f, 0.0f, -10.0f});
  frames(1, 0.05);
  EXPECT_FALSE(animator.posing()) << "out of sight again";

  // A camera made later (as the course overview's are) counts from its first frame.
  auto& overview = scene.create("overview");
  overview.transform().set_position({100.0f, 0.0f, -30.0f});
  overview.add_component<engine::Camera>();
  frames(1, 0.05);
  EXPECT_TRUE(animator.posing());
  overview.set_active(false);
  frames(1, 0.05);
  EXPECT_FALSE(animator.posing()) << "a camera switched off sees nothing";
}

}  // namespace
