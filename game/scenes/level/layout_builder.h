#pragma once
// Turns a level layout into scene objects: the riding line (tagged "Ground"), the start light,
// the finish gate with its "Finish" line, signal posts, the three stars and the track pieces.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/level/level_layout.h"

namespace game {

/// Builds `layout` as the last child of `parent`, named "Level N". Every star is built; the
/// progress map hides those already collected in this attempt (kept over a reload at a signal).
engine::GameObject& build_layout(engine::Scene& scene, engine::GameObject& parent, const LevelLayout& layout);

/// Colours of a mode's course.
struct CourseColors {
  unsigned ground;
  unsigned floor;
};
CourseColors course_colors(int mode);

}  // namespace game
