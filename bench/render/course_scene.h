#pragma once
// A course-sized scene for measuring and looking at the renderer: a long extruded ground line,
// a few hundred props behind and in front of it, see-through pipes, gold stars, a bike-like
// group of shapes, particles, one light, the themed backdrop and a camera at the follow camera's
// 36° yaw looking at the bike.
#include <glm/vec3.hpp>

#include "engine/render/sky/backdrop.h"

namespace engine {
class Scene;
}

namespace render_bench {

struct CourseDef {
  engine::SkyTheme theme = engine::SkyTheme::warehouse;
  int props = 300;        ///< prop meshes along the course
  float length = 400.0f;  ///< metres of ground
  float bike_x = 24.0f;   ///< where the bike stands and the camera looks
};

/// Fills `scene` with the course. Particles start playing.
void build_course(engine::Scene& scene, const CourseDef& def = {});

}  // namespace render_bench
