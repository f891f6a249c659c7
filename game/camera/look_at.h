#pragma once
// Turning a transform to face a point, with world up kept up (cameras look along their +z).
#include <glm/vec3.hpp>

#include "engine/core/transform.h"

namespace game {

/// Rotates `t` so its forward (+z) points at `point` and its up leans toward world +y. Leaves the
/// rotation alone when the point is where the transform is.
void look_at(engine::Transform& t, const glm::vec3& point);

}  // namespace game
