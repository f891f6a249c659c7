// Scenery made of a few primitives each, merged: one mesh holds every part of many props, each
// part tinted its own colour, so a stretch of course draws its scenery in one call.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/mesh/mesh_builder.h"

namespace game {

/// Where a part sits: centre, full size and turns (degrees) about z, then y, then x.
struct Place {
  glm::vec3 centre{0.0f};
  glm::vec3 size{1.0f};
  glm::vec3 turn{0.0f};  ///< x, y, z degrees
};

class PropMesh {
 public:
  /// A box.
  void box(const Place& at, unsigned rgb);
  /// A cylinder along the part's y, `segments` sides (low-poly: 6–10 read as round).
  void cylinder(const Place& at, unsigned rgb, int segments = 8);
  /// A cone (or a frustum with `top` > 0, a fraction of the base) along the part's y, base down.
  void cone(const Place& at, unsigned rgb, int segments = 8, float top = 0.0f);
  /// A prism with a triangular end (a roof, a wedge): the ridge along the part's z, at the top.
  void roof(const Place& at, unsigned rgb);
  /// A flat quad facing up, size x by z (paint on a floor).
  void deck(const Place& at, unsigned rgb);
  /// A flat quad facing -z (windows, signs).
  void panel(const Place& at, unsigned rgb);

  bool empty() const { return builder_.vertex_count() == 0; }
  std::size_t vertex_count() const { return builder_.vertex_count(); }
  /// The merged mesh; the builder starts over.
  engine::MeshPtr build();

 private:
  void face(const glm::mat4& m, const glm::vec3* corners, int n, glm::vec3 normal, glm::vec3 tint);
  engine::MeshBuilder builder_;
};

/// 0xRRGGBB to 0..1.
glm::vec3 tint_of(unsigned rgb);

}  // namespace game
