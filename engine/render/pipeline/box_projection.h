#pragma once
// The pixels a box can cover through a camera: its corners projected, the part behind the eye cut
// off where the box's edges cross the eye's plane.
#include <glm/glm.hpp>

#include "engine/render/gl/damage.h"

namespace engine {

/// `model_view_projection` maps the box's space to clip space; `viewport` is x, y, width, height
/// in drawable pixels. Empty when the box is wholly behind the eye or off the viewport.
PixelRect project_box(const glm::mat4& model_view_projection, const glm::vec3& lo, const glm::vec3& hi,
                      const glm::ivec4& viewport);

}  // namespace engine
