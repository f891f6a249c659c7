#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform while enabled and active.
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh/mesh.h"

namespace engine {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)), material_(std::move(material)) {}
  MeshRenderer(const MeshRenderer& other);

  const MeshPtr& mesh() const { return mesh_; }
  void set_mesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

  /// The material in use (may be shared with other renderers). Null draws nothing.
  const MaterialPtr& shared_material() const { return material_; }
  /// Swaps the material at run time; takes effect from the next frame drawn.
  void set_material(MaterialPtr material);
  /// This renderer's own material: copies the shared one the first time, so changing it changes
  /// only this renderer.
  Material& material();

  /// Skips drawing without disabling the component.
  bool visible = true;

  void on_enable() override;
  void on_disable() override;

 private:
  MeshPtr mesh_;
  MaterialPtr material_;
  bool owns_material_ = false;
  std::size_t registry_slot_ = static_cast<std::size_t>(-1);  ///< in the scene's RenderRegistry
};

}  // namespace engine
