#pragma once
// Material: how a mesh is shaded. Held by std::shared_ptr so several renderers can share one
// (changing it changes all of them) or a renderer can be given its own copy to change alone.
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(const glm::vec4& color) : color(color) {}
  Material(const glm::vec3& rgb, float alpha = 1.0f) : color(rgb, alpha) {}

  glm::vec4 color{1.0f};  ///< RGBA 0..1 as shown on screen (sRGB, shaded as is); alpha < 1: see-through
  float emission = 0.0f;  ///< 0..1: adds its own colour, unaffected by light (lamps, neon, stars)
  bool unlit = false;     ///< flat colour, no light at all
  bool double_sided = false;

  /// Drawn in the transparent pass (after every opaque mesh, back to front, no depth write).
  bool transparent() const { return color.a < 0.999f; }

  static std::shared_ptr<Material> make(const glm::vec4& color) { return std::make_shared<Material>(color); }
  static std::shared_ptr<Material> make(const glm::vec3& rgb, float alpha = 1.0f) {
    return std::make_shared<Material>(rgb, alpha);
  }
};

using MaterialPtr = std::shared_ptr<Material>;

/// A hex colour such as 0x3CC46A to RGBA 0..1 (the same space as Material::color and the UI).
glm::vec4 rgb_hex(unsigned rgb, float alpha = 1.0f);

}  // namespace engine
