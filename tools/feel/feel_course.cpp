/*
 * Turns the layout numbers into the ground outline of a course, answers how high that ground is at
 * a given x, and sets a scene up with the ground and a bike. Both the collider and the height
 * lookup take their points from course_ground(), so a change of shape there reaches the physics
 * and the measurements together.
 */
#include "tools/feel/feel_course.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/physics/colliders.h"
#include "game/bike/bike_prefab.h"
#include "game/bike/bike_tags.h"

namespace feel {

// The face rises 2 m at 17°, so it is 2 / tan 17° = 6.54 m long on the ground and the lip is at
// 66.54.
float CourseLayout::kicker_lip_x() const { return kicker_foot_x + kicker_height / std::tan(glm::radians(kicker_deg)); }

std::vector<glm::vec2> course_ground(Course course) {
  const CourseLayout& at = kLayout;
  constexpr float kWall = 12.0f;
  // The line opens at the top of the left wall, so each case must add the wall's foot at x = -30
  // next.
  std::vector<glm::vec2> line{{-30.0f, kWall}};
  switch (course) {
    case Course::flat: line.push_back({-30.0f, 0.0f}); break;
    case Course::kicker:
      line.push_back({-30.0f, 0.0f});
      line.push_back({at.kicker_foot_x, 0.0f});
      line.push_back({at.kicker_lip_x(), at.kicker_height});
      line.push_back({at.kicker_lip_x() + 0.3f, at.kicker_height});
      line.push_back({at.kicker_lip_x() + 0.3f, 0.0f});
      break;
    case Course::drop:
      line.push_back({-30.0f, at.drop_height});
      line.push_back({at.drop_edge_x, at.drop_height});
      line.push_back({at.drop_edge_x, 0.0f});
      break;
  }
  line.push_back({at.end_x, 0.0f});
  line.push_back({at.end_x, kWall});
  return line;
}

float ground_height(Course course, float x) {
  const std::vector<glm::vec2> line = course_ground(course);
  float best = 0.0f;
  // The first and last segments are the end walls and are left out.
  for (std::size_t i = 1; i + 2 < line.size(); ++i) {
    const glm::vec2 a = line[i], b = line[i + 1];
    // Upright segments have no width and are skipped, which also keeps the division below from
    // dividing by zero. Where two segments meet at x the higher one wins: the drop's edge at x =
    // 60 gives 3, not 0.
    if (x < a.x || x > b.x || b.x <= a.x) continue;
    best = std::max(best, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
  }
  return best;
}

void build_course(engine::Scene& scene, Course course, const game::BikeDef& bike) {
  engine::GameObject& o = scene.create("ground");
  o.set_tag(game::bike_names::kGroundTag);
  auto& edge = o.add_component<engine::EdgeCollider>();
  edge.points = course_ground(course);
  edge.one_sided = true;
  edge.set_friction(1.0f);
  // The start at x = 0 lies on the table of the drop course, so the bike has to be raised by the
  // table's height there.
  const float floor = course == Course::drop ? kLayout.drop_height : 0.0f;
  game::build_bike(scene, bike, nullptr, {0.0f, floor + game::ride_height(bike) + 0.02f, 0.0f});
}

}  // namespace feel
