#pragma once
// The whole course in one picture: a camera far off to the side that frames the riding line from
// the start to beyond the finish, with the pieces, stars, signals and the gate. A tool view (the
// course sheet), drawn over the riding cameras.
#include "engine/core/scene.h"
#include "game/level/level_layout.h"

namespace engine {
class Camera;
}

namespace game {

/// What the overview must take in: the riding line, the start, the finish gate, the signals,
/// the stars and the pieces, in metres (x left to right, y bottom to top).
struct CourseExtent {
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
};
CourseExtent course_extent(const LevelLayout& layout);

/// Adds the overview camera to `scene` for a picture of `aspect` (width / height).
engine::Camera& add_course_overview(engine::Scene& scene, const LevelLayout& layout, float aspect);

/// The same for the level scene that is running (its course is the chosen level's). False, and
/// nothing added, when `scene` is not a level scene or already has the overview.
bool show_course_overview(engine::Scene& scene, float aspect);

}  // namespace game
