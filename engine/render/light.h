#pragma once
// Light: the one directional key light of a scene. It shines along its transform's forward.
// Without one the renderer uses a default light from the upper left front.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/render_registry.h"

namespace engine {

class Scene;

class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.88f};  ///< warm key light
  float intensity = 1.0f;
  glm::vec3 ambient{0.42f, 0.45f, 0.52f};  ///< fill for faces turned away from the light

  /// Unit direction the light travels in world space.
  glm::vec3 direction() const;

  /// The first enabled light of the scene, or nullptr.
  static Light* find(const Scene& scene);

  void on_enable() override;
  void on_disable() override;

 private:
  ListSlot registry_slot_;
};

}  // namespace engine
