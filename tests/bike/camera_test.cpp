// The follow cameras against values worked out by hand from their formulas.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/camera/camera.h"
#include "game/camera/camera_follow_2d.h"
#include "game/camera/smooth_camera_2d.h"
#include "game/camera/smooth_follow.h"
#include "tests/core/core_fixture.h"

using game::CameraFollow2D;
using game::SmoothCamera2D;
using game::SmoothFollow;

namespace {

// Runs a camera script for a set number of 60 Hz frames and compares the camera's transform with
// the formula's result. build makes a scene with a target and a camera carrying the script under
// test, but leaves the script's own target unset; a test assigns it before stepping. Checks after
// one frame catch a wrong step size, and checks after many frames catch a wrong resting place.
constexpr double kDt = 1.0 / 60.0;

struct CameraTest : ::testing::Test, core_test::CoreFixture {
  engine::GameObject* cam = nullptr;
  engine::GameObject* target = nullptr;

  // Hands the script out of the load callback by pointer, so load has to run the callback before
  // it returns. cam and target point into that scene and are replaced by the next build.
  template <class Script>
  Script& build(glm::vec3 cam_pos, glm::vec3 target_pos) {
    Script* script = nullptr;
    load([&](engine::Scene& s) {
      target = &s.create("target");
      target->transform().set_position(target_pos);
      cam = &s.create("camera");
      cam->transform().set_position(cam_pos);
      cam->add_component<engine::Camera>();
      script = &cam->add_component<Script>();
    });
    return *script;
  }
};

TEST_F(CameraTest, SmoothFollowFirstFrameAndSettling) {
  auto& follow = build<SmoothFollow>({0, 0, 0}, {10, 2, 0});
  follow.target = target;
  frames(1, kDt);
  // yaw 0 → 36 by 3/60: 1.8°; height 0 → 2+5 by 2/60: 0.2333.
  const float yaw = glm::radians(1.8f);
  glm::vec3 p = cam->transform().position();
  // The camera stands 10 units behind the target along its own heading, so x is the target's 10
  // less 10 · sin(yaw).
  EXPECT_NEAR(p.x, 10.0f - 10.0f * std::sin(yaw), 1e-3f);
  EXPECT_NEAR(p.y, 7.0f / 30.0f, 1e-4f);
  EXPECT_NEAR(p.z, -10.0f * std::cos(yaw), 1e-3f);
  // It looks at the target.
  const glm::vec3 to_target = glm::normalize(target->transform().position() - p);
  EXPECT_NEAR(glm::dot(cam->transform().forward(), to_target), 1.0f, 1e-5f);

  // Ten seconds: each frame keeps 19/20 of the yaw gap and 29/30 of the height gap, which leaves
  // far less than the tolerances.
  frames(600, kDt);
  p = cam->transform().position();
  const float r = glm::radians(SmoothFollow::kWantedYaw);
  EXPECT_NEAR(cam->transform().euler_angles().y, 36.0f, 0.01f);
  EXPECT_NEAR(p.x, 10.0f - 10.0f * std::sin(r), 1e-3f);
  EXPECT_NEAR(p.y, 7.0f, 1e-3f);
  EXPECT_NEAR(p.z, -10.0f * std::cos(r), 1e-3f);
}

TEST_F(CameraTest, SmoothFollowTurnsTheShortWayAndHonoursItsFields) {
  auto& follow = build<SmoothFollow>({0, 3, 0}, {0, 0, 0});
  cam->transform().set_euler_angles({0, 300, 0});
  follow.target = target;
  follow.distance = 6.0f;
  follow.heightDamping = 1.0f;
  frames(1, kDt);
  // 300° → 36° the short way is +96°: 300 + 96·3/60 = 304.8°, not downwards through 180°.
  EXPECT_NEAR(cam->transform().euler_angles().y, 304.8f, 0.01f);
  // Height 3 → 5 by 1/60.
  EXPECT_NEAR(cam->transform().position().y, 3.0f + 2.0f / 60.0f, 1e-4f);
  const glm::vec3 p = cam->transform().position();
  // The target is at the origin, so the flat distance equals the script's distance whatever the
  // yaw; height is left out.
  EXPECT_NEAR(std::hypot(p.x, p.z), 6.0f, 1e-3f);
}

TEST_F(CameraTest, NoTargetLeavesCamerasWhereTheyAre) {
  build<SmoothFollow>({1, 2, 3}, {0, 0, 0});
  cam->add_component<SmoothCamera2D>();
  cam->add_component<CameraFollow2D>();
  frames(30, kDt);
  EXPECT_EQ(cam->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(CameraTest, Follow2DCopiesXAndYKeepsDepth) {
  auto& follow = build<CameraFollow2D>({0, 0, -10}, {3, 4, 1});
  follow.target = target;
  frames(1, kDt);
  EXPECT_EQ(cam->transform().position(), glm::vec3(3, 4, -10));
  target->transform().set_position({-7, 1, 5});
  frames(1, kDt);
  EXPECT_EQ(cam->transform().position(), glm::vec3(-7, 1, -10));
}

TEST_F(CameraTest, SmoothCamera2DRegistersDetachesAndEases) {
  engine::GameObject* holder = nullptr;
  SmoothCamera2D* smooth = nullptr;
  load([&](engine::Scene& s) {
    holder = &s.create("holder");
    holder->transform().set_position({0, 0, -5});
    target = &s.create("target");
    target->transform().set_position({4, 0, 0});
    cam = &s.create("camera", holder);
    // Local -5 under a holder at -5 puts the camera at world z -10, the start that the sums below
    // rely on after it is detached.
    cam->transform().set_local_position({0, 0, -5});
    cam->add_component<engine::Camera>();
    smooth = &cam->add_component<SmoothCamera2D>();
    smooth->x = 0.5f;
    smooth->y = 0.5f;
    smooth->z = 0.5f;
  });
  smooth->target = target;
  frames(1, kDt);
  EXPECT_EQ(SmoothCamera2D::instance.get(), smooth);
  EXPECT_EQ(cam->parent(), nullptr);
  // The centre of view at depth 0.5 is (0, 0, -9.5); the goal is the camera moved by
  // (4, 0, 9.5). One step of the spring with dampTime 0.15 at 60 Hz covers 2.1051 % of that.
  const glm::vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, 4.0f * 0.021051f, 1e-4f);
  EXPECT_NEAR(p.y, 0.0f, 1e-5f);
  EXPECT_NEAR(p.z, -10.0f + 9.5f * 0.021051f, 1e-4f);

  // It settles on the goal without passing it.
  float last_x = p.x;
  for (int i = 0; i < 120; ++i) {
    frames(1, kDt);
    const float x = cam->transform().position().x;
    EXPECT_GE(x, last_x - 1e-6f);
    EXPECT_LE(x, 4.0f + 1e-4f);
    last_x = x;
  }
  EXPECT_NEAR(cam->transform().position().x, 4.0f, 1e-3f);
  // The goal is the target less 0.5 of depth, (4, 0, -0.5), and stays put while the camera moves.
  EXPECT_NEAR(cam->transform().position().z, -0.5f, 1e-3f);
}

}  // namespace
