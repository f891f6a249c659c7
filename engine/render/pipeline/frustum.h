#pragma once
// The six planes of a view-projection, for skipping meshes that are surely out of view.
#include <array>

#include <glm/glm.hpp>

namespace engine {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& view_projection) {
    const glm::mat4 m = glm::transpose(view_projection);
    planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
  }
  /// False only when the sphere lies wholly outside one plane.
  bool may_see(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }

 private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
