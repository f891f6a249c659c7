#pragma once
// The whole course in one picture: cameras far off to the side that frame the riding line from
// the start to beyond the finish in stacked strips (the first stretch on top), with the pieces,
// stars, signals and the gate. A tool view (the course sheet), drawn over the riding cameras.
#include <limits>
#include <vector>

#include "engine/core/scene.h"
#include "game/level/level_layout.h"

namespace engine {
class Camera;
}

namespace game {

/// What the overview must take in: the riding line, the start, the finish gate, the signals,
/// the stars and the pieces, in metres (x left to right, y bottom to top); only what stands
/// between `from` and `to` along the course.
struct CourseExtent {
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
};
CourseExtent course_extent(const LevelLayout& layout, float from = -std::numeric_limits<float>::infinity(),
                           float to = std::numeric_limits<float>::infinity());

/// Adds the overview's cameras to `scene` for a picture of `aspect` (width / height): one per
/// strip, top to bottom, each drawing into its band of the picture.
std::vector<engine::Camera*> add_course_overview(engine::Scene& scene, const LevelLayout& layout, float aspect);

/// The same for the level scene that is running (its course is the chosen level's). False, and
/// nothing added, when `scene` is not a level scene or already has the overview.
bool show_course_overview(engine::Scene& scene, float aspect);

}  // namespace game
