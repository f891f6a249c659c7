// What a player sees at the start of level 1: in the chase view the bike stands at least 110 px
// tall in a 1280×720 window and the next 2 s of road at its top speed are on screen and clear of
// the controls, at 16:9 and at 4:3; the side view, when chosen, looks straight at the course from
// the depth the chase camera's distance gives, ahead of the bike in the direction of travel.
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera/camera.h"
#include "game/camera/side_follow.h"
#include "game/camera/smooth_follow.h"
#include "game/state/keys.h"
#include "tools/feel/feel_targets.h"
#include "tools/rider/course_run.h"
#include "tools/view/view_lab.h"

namespace {

namespace keys = game::state::keys;

TEST(View, TheChaseViewShowsTheBikeTallAndTwoSecondsOfRoadClearOfTheControls) {
  std::vector<float> ahead;
  {
    feel::Rig rig;
    for (int b = 0; b < game::kBikeCount; ++b) ahead.push_back(2.0f * feel::measure_accel(rig, game::load_bike(b)).top);
  }
  rider::CourseRunner runner;
  for (int b = 0; b < game::kBikeCount; ++b)
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(960, 720)}) {
      SCOPED_TRACE("bike " + std::to_string(b) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
      engine::Scene* scene = runner.stand(1, b);
      ASSERT_NE(scene, nullptr);
      view::set_window(*scene, size.x, size.y);
      runner.frames(1);
      const view::ViewFigures f = view::measure_view(*scene, ahead[static_cast<std::size_t>(b)]);
      if (size.x == 1280) {
        EXPECT_GE(f.bike_px, 110.0f);
      }
      EXPECT_EQ(f.blocked_by, "") << "the road is clear for " << f.clear_m << " m of "
                                  << ahead[static_cast<std::size_t>(b)];
      EXPECT_EQ(f.bike_under, "");
    }
}

TEST(View, TheSideViewLooksStraightAtTheCourseAheadOfTheBike) {
  rider::CourseRunner runner;
  keys::set(runner.settings(), keys::CameraView, 1);
  engine::Scene* scene = runner.stand(1, 0);
  ASSERT_NE(scene, nullptr);
  engine::Camera* cam = engine::Camera::main(*scene);
  ASSERT_NE(cam, nullptr);
  auto* chase = cam->game_object().get_component<game::SmoothFollow>();
  auto* side = cam->game_object().get_component<game::SideFollow>();
  ASSERT_TRUE(chase && side);
  EXPECT_FALSE(chase->enabled());
  EXPECT_TRUE(side->enabled());
  EXPECT_TRUE(chase->target) << "the bike still names the chase camera's target";
  const float per_metre = side->depth_per_distance;
  float lead = 0.0f, depth = 0.0f, turned = 1.0f;
  bool pulled_back = false;
  int step = 0;
  runner.run(1, 0, 1, {}, [&](engine::Scene& s, double t) {
    engine::Camera* c = engine::Camera::main(s);
    auto* f = c->game_object().get_component<game::SmoothFollow>();
    const glm::vec3 bike = f->target->transform().position(), at = c->game_object().transform().position();
    if (step == 0 && t > 4.0) {
      ++step;
      lead = at.x - bike.x;
      depth = bike.z - at.z;
      turned = glm::angle(c->game_object().transform().rotation());
      f->distance = 12.0f;  // as a track piece pulls the camera back
    } else if (step == 1) {
      ++step;
      pulled_back = bike.z - at.z > depth * 1.15f;
    }
  });
  EXPECT_GT(lead, 3.0f) << "the picture leads the bike in the direction of travel";
  EXPECT_NEAR(depth, 10.0f * per_metre, 0.01f);
  EXPECT_NEAR(turned, 0.0f, 1e-4f);
  EXPECT_TRUE(pulled_back);
}

}  // namespace
