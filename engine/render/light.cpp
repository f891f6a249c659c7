/*
 * Lists a Light in its scene's RenderRegistry from on_enable() to on_disable(); find() reads the
 * first one back, or gives nullptr when the scene has no registry.
 */
#include "engine/render/light.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace engine {

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::find(const Scene& scene) {
  const auto* registry = scene.find_system<RenderRegistry>();
  return registry ? registry->lights.first_made() : nullptr;
}

void Light::on_enable() { scene().system<RenderRegistry>().lights.add(*this, registry_slot_.index); }

void Light::on_disable() { scene().system<RenderRegistry>().lights.remove(registry_slot_.index); }

}  // namespace engine
