#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), visible(other.visible), mesh_(other.mesh_), material_(other.material_) {
  // A copy of a renderer with its own material gets its own again, not a share of the original's.
  if (other.owns_material_ && other.material_) {
    material_ = std::make_shared<Material>(*other.material_);
    owns_material_ = true;
  }
}

void MeshRenderer::set_material(MaterialPtr material) {
  material_ = std::move(material);
  owns_material_ = false;
}

Material& MeshRenderer::material() {
  if (!owns_material_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    owns_material_ = true;
  }
  return *material_;
}

void MeshRenderer::on_enable() { scene().system<RenderRegistry>().meshes.add(*this, registry_slot_); }

void MeshRenderer::on_disable() { scene().system<RenderRegistry>().meshes.remove(registry_slot_); }

}  // namespace engine
