// The course overview takes in the whole course: every shipped level's ends, stars, signals and
// finish gate are inside one of its strips, for the course sheet's cell and a plain window, and a
// kilometre of course is still big enough to read.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/camera/camera.h"
#include "game/level/level_layout.h"
#include "game/scenes/level/course_overview.h"

namespace {

TEST(CourseOverviewTest, EveryCourseIsInThePictureBigEnoughToRead) {
  engine::ManualClock clock;
  engine::Runtime runtime(&clock);
  runtime.scenes().add("empty", [](engine::Scene&) {});
  runtime.scenes().load(0);
  engine::Scene& scene = *runtime.active_scene();
  for (const glm::ivec2 size : {glm::ivec2{1600, 480}, glm::ivec2{1280, 720}}) {
    for (int level = 1; level <= game::kLevelCount; ++level) {
      SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
      const auto layout = game::load_level(level);
      ASSERT_TRUE(layout);
      const auto strips =
          game::add_course_overview(scene, *layout, static_cast<float>(size.x) / static_cast<float>(size.y));
      ASSERT_FALSE(strips.empty());
      for (engine::Camera* strip : strips) strip->set_pixel_size(size);
      std::vector<glm::vec3> must_show{{layout->ground.front(), 0.0f},
                                       {layout->ground.back(), 0.0f},
                                       {layout->finish + glm::vec2(0.0f, 5.0f), 0.0f},
                                       {layout->start, 0.0f}};
      for (glm::vec2 star : layout->stars) must_show.push_back({star, 0.0f});
      for (glm::vec2 signal : layout->checkpoints) must_show.push_back({signal + glm::vec2(0.0f, 4.0f), 0.0f});
      for (const glm::vec3& p : must_show) {
        bool shown = false;
        for (engine::Camera* strip : strips) {
          const glm::vec3 v = strip->world_to_viewport_point(p);
          shown = shown || (v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > strip->near_clip);
        }
        EXPECT_TRUE(shown) << "(" << p.x << ", " << p.y << ") is in no strip";
      }
      // Big enough to read a piece: at the sheet's size a metre of course is 2 pixels on the
      // whole, and never below 1.2 where a strip has to take in a big climb.
      if (size.x == 1600) {
        float sum = 0.0f;
        for (engine::Camera* strip : strips) {
          const float pixels_a_metre = size.y * strip->viewport_rect.w / (2.0f * strip->orthographic_size);
          EXPECT_GE(pixels_a_metre, 1.2f);
          sum += pixels_a_metre;
        }
        EXPECT_GE(sum / static_cast<float>(strips.size()), 2.0f);
      }
    }
  }
}

}  // namespace
