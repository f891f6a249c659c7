#pragma once
// The feel courses: plain shapes that test one thing each (a flat, a 17° kicker of 2 m, a 3 m
// drop), all tagged "Ground", with one bike on them. The feel bench and the tests ride them.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/scene.h"
#include "game/bike/bike_def.h"

namespace feel {

enum class Course { flat, kicker, drop };

/// Where the shapes are, along x (metres); the bike starts at x = 0.
struct CourseLayout {
  float kicker_foot_x = 60.0f;  ///< the 17° face starts here
  float kicker_deg = 17.0f;
  float kicker_height = 2.0f;
  float drop_edge_x = 60.0f;  ///< the end of the 3 m table
  float drop_height = 3.0f;
  float end_x = 600.0f;
  float kicker_lip_x() const;
};

inline constexpr CourseLayout kLayout{};

/// The riding line of `course`, left to right.
std::vector<glm::vec2> course_ground(Course course);
/// Height of the course's ground at `x` (the riding line's top).
float ground_height(Course course, float x);
/// Builds `course` with `bike` on it at the start.
void build_course(engine::Scene& scene, Course course, const game::BikeDef& bike);

}  // namespace feel
