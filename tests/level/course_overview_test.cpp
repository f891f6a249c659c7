// The course overview takes in the whole course: every shipped level's ends, stars, signals and
// finish gate are inside the picture, for the wide strip of the course sheet and a plain window.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera/camera.h"
#include "game/level/level_layout.h"
#include "game/scenes/level/course_overview.h"

namespace {

TEST(CourseOverviewTest, EveryCourseIsInThePicture) {
  engine::ManualClock clock;
  engine::Runtime runtime(&clock);
  runtime.scenes().add("empty", [](engine::Scene&) {});
  runtime.scenes().load(0);
  engine::Scene& scene = *runtime.active_scene();
  for (const glm::ivec2 size : {glm::ivec2{1600, 280}, glm::ivec2{1280, 720}}) {
    for (int level = 1; level <= game::kLevelCount; ++level) {
      SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
      const auto layout = game::load_level(level);
      ASSERT_TRUE(layout);
      engine::Camera& camera =
          game::add_course_overview(scene, *layout, static_cast<float>(size.x) / static_cast<float>(size.y));
      camera.set_pixel_size(size);
      std::vector<glm::vec3> must_show{{layout->ground.front(), 0.0f}, {layout->ground.back(), 0.0f},
                                       {layout->finish + glm::vec2(0.0f, 5.0f), 0.0f}, {layout->start, 0.0f}};
      for (glm::vec2 star : layout->stars) must_show.push_back({star, 0.0f});
      for (glm::vec2 signal : layout->checkpoints) must_show.push_back({signal + glm::vec2(0.0f, 4.0f), 0.0f});
      float widest = 0.0f;
      for (const glm::vec3& p : must_show) {
        const glm::vec3 v = camera.world_to_viewport_point(p);
        EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > camera.near_clip)
            << "(" << p.x << ", " << p.y << ") lands at (" << v.x << ", " << v.y << ")";
        widest = std::max(widest, std::abs(v.x - 0.5f));
      }
      // Framed, not lost in the middle: the course spans most of the width or the height.
      EXPECT_GT(widest, 0.4f);
    }
  }
}

}  // namespace
