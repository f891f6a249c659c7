// Scenery posed only while a camera can show it: a swaying arm on a stand.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/pose_while_seen.h"
#include "engine/render/camera/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::anim::Channel;

struct PoseWhileSeenTest : ::testing::Test, core_test::CoreFixture {
  engine::GameObject* stand = nullptr;
  engine::GameObject* arm = nullptr;
  engine::anim::Animator* animator = nullptr;
  engine::anim::PoseWhileSeen* gate = nullptr;

  /// A stand at x 100 whose arm turns 90° a second about z, held back while unseen.
  engine::Scene& build() {
    auto& scene = empty_scene();
    stand = &scene.create("stand");
    stand->set_active(false);  // the clip is there when the animator first starts
    stand->transform().set_position({100.0f, 0.0f, 0.0f});
    arm = &scene.create("arm", stand);
    arm->add_component<engine::MeshRenderer>(engine::make_box({1.0f, 1.0f, 1.0f}),
                                             engine::Material::make(glm::vec3(1.0f)));
    animator = &stand->add_component<engine::anim::Animator>();
    engine::anim::Clip sway{"sway", 1.0f, true, {}, {}};
    sway.add_key("arm", Channel::rotation, 0.0f, {0, 0, 0}).add_key("arm", Channel::rotation, 1.0f, {0, 0, 90});
    animator->add_clip(sway);
    gate = &stand->add_component<engine::anim::PoseWhileSeen>();
    stand->set_active(true);
    return scene;
  }
  float angle() const { return arm->transform().local_euler_angles().z; }
};

TEST_F(PoseWhileSeenTest, TheArmIsPosedWhileACameraSeesItAndStandsAsItWouldHave) {
  auto& scene = build();
  auto& eye = scene.create("eye");
  eye.transform().set_position({0.0f, 0.0f, -10.0f});  // looking at x 0, far from the stand
  eye.add_component<engine::Camera>();

  frames(1, 0.05);
  const float first = angle();
  frames(9, 0.05);
  EXPECT_EQ(angle(), first) << "no camera sees it: left where it was";
  EXPECT_FALSE(animator->posing());
  EXPECT_FALSE(gate->seen());
  eye.transform().set_position({100.0f, 0.0f, -10.0f});
  frames(1, 0.05);  // 0.55 s in
  EXPECT_TRUE(animator->posing());
  EXPECT_NEAR(angle(), 49.5f, 1e-2f);
  eye.transform().set_position({0.0f, 0.0f, -10.0f});
  frames(1, 0.05);
  EXPECT_FALSE(animator->posing()) << "out of sight again";

  // A camera made later (as the course overview's are) counts from its first frame.
  auto& overview = scene.create("overview");
  overview.transform().set_position({100.0f, 0.0f, -30.0f});
  overview.add_component<engine::Camera>();
  frames(1, 0.05);
  EXPECT_TRUE(animator->posing());
  overview.set_active(false);
  frames(1, 0.05);
  EXPECT_FALSE(animator->posing()) << "a camera switched off sees nothing";
}

TEST_F(PoseWhileSeenTest, AStandShownElsewhereIsMeasuredThereAndOneLetGoPosesEveryFrame) {
  auto& scene = build();
  auto& eye = scene.create("eye");
  eye.transform().set_position({0.0f, 0.0f, -10.0f});
  eye.add_component<engine::Camera>();
  frames(4, 0.05);
  ASSERT_FALSE(animator->posing());

  // Hidden, brought before the camera and shown again: its clip starts over, posed where it is.
  stand->set_active(false);
  stand->transform().set_position({0.0f, 0.0f, 0.0f});
  stand->set_active(true);
  frames(1, 0.05);
  EXPECT_TRUE(animator->posing());
  EXPECT_NEAR(angle(), 4.5f, 1e-2f);

  // Switched off, it holds nothing back: the arm moves while no camera sees it.
  eye.transform().set_position({-100.0f, 0.0f, -10.0f});
  gate->set_enabled(false);
  frames(1, 0.05);
  EXPECT_TRUE(animator->posing());
  EXPECT_NEAR(angle(), 9.0f, 1e-2f);
}

}  // namespace
