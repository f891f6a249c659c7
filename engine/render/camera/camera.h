#pragma once
// Camera: looks along its transform's forward (+z) with up along its up (+y), so a camera at
// negative z with no rotation sees the course (x right, y up) side on. Works without a window:
// matrices and point conversions use pixel_size(), which the renderer keeps equal to the drawable.
//
// Point spaces: viewport (0,0) bottom-left to (1,1) top-right; screen in pixels, (0,0)
// bottom-left; the z of a viewport or screen point is the distance in metres along the camera's
// forward axis.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/render_registry.h"

namespace engine {

class Scene;

enum class Projection { perspective, orthographic };
enum class ClearFlags { color, sky, depth_only, nothing };

class Camera final : public Component {
 public:
  Projection projection = Projection::perspective;
  float field_of_view = 60.0f;  ///< vertical, degrees (perspective)
  /// Lens shift: where the optical axis lands, from the viewport's centre in half-viewports
  /// (x right, y up). (-0.5, 0) shows what the camera looks at a quarter of the way in from the
  /// left edge, leaving the rest of the picture to the right of it. The view direction is unchanged.
  glm::vec2 lens_shift{0.0f};
  float orthographic_size = 5.0f;  ///< half the view height in metres (orthographic)
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  /// Cameras draw in increasing depth; the higher one draws on top.
  float depth = 0.0f;
  ClearFlags clear_flags = ClearFlags::sky;
  glm::vec4 clear_color{0.19f, 0.30f, 0.47f, 1.0f};
  /// Normalised rectangle of the drawable this camera draws into: x, y, width, height.
  glm::vec4 viewport_rect{0.0f, 0.0f, 1.0f, 1.0f};

  /// Pixel size of the whole drawable (default 1280x720 until the renderer sets it).
  glm::ivec2 pixel_size() const { return pixel_size_; }
  void set_pixel_size(glm::ivec2 size);
  /// Width / height of this camera's viewport in pixels.
  float aspect() const;

  /// World to camera space (OpenGL convention: the camera looks down -z in camera space).
  glm::mat4 view_matrix() const;
  glm::mat4 projection_matrix() const;
  glm::mat4 view_projection() const { return projection_matrix() * view_matrix(); }

  /// World point to viewport (x, y in 0..1 across the viewport, z distance along forward).
  glm::vec3 world_to_viewport_point(const glm::vec3& world) const;
  /// Viewport point (z = distance along forward) to world.
  glm::vec3 viewport_to_world_point(const glm::vec3& viewport) const;
  /// World point to screen pixels (bottom-left origin, z distance along forward).
  glm::vec3 world_to_screen_point(const glm::vec3& world) const;
  /// Screen pixel (bottom-left origin, z distance along forward) to world.
  glm::vec3 screen_to_world_point(const glm::vec3& screen) const;

  /// The camera the world is seen through: the deepest enabled camera tagged "MainCamera", else
  /// the deepest enabled camera; nullptr when the scene has none.
  static Camera* main(const Scene& scene);
  /// The scene's enabled cameras in the order they draw: by depth, then the order their objects
  /// were made in.
  static std::vector<Camera*> in_draw_order(const Scene& scene);

  void on_enable() override;
  void on_disable() override;

 private:
  glm::ivec2 pixel_size_{1280, 720};
  ListSlot registry_slot_;
};

}  // namespace engine
