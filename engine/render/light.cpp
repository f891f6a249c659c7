#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::find(const Scene& scene) {
  for (Light* l : scene.find_components<Light>())
    if (l->enabled()) return l;
  return nullptr;
}

}  // namespace engine
