/*
 * Turns a camera's transform and lens fields into matrices, converts points between world,
 * viewport and screen, and picks cameras from a scene. The point conversions do not go through the
 * matrices: they measure along the camera's axes and scale by half_extent(), so a change to the
 * lens maths has to be made in both places. The screen conversions wrap the viewport ones with
 * viewport_rect and the pixel size. Enabling a camera enters it in the scene's RenderRegistry, the
 * list that main() and in_draw_order() read.
 */
#include "engine/render/camera/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace engine {

// At least 1x1, so a drawable of size zero cannot bring a zero into the divisions that use it.
void Camera::set_pixel_size(glm::ivec2 size) { pixel_size_ = glm::max(size, glm::ivec2(1)); }

float Camera::aspect() const {
  const float w = static_cast<float>(pixel_size_.x) * viewport_rect.z;
  const float h = static_cast<float>(pixel_size_.y) * viewport_rect.w;
  // A viewport without area counts as square. A 1280x720 drawable with a rect 0.5 wide and 1 high
  // gives 640 / 720, about 0.89.
  return h > 0.0f && w > 0.0f ? w / h : 1.0f;
}

glm::mat4 Camera::view_matrix() const {
  const Transform& t = transform();
  // Inverse of the camera's rotation and position (scale ignored), then z flipped: the camera
  // looks along its +z, GL's camera space along -z.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // A point 5 m ahead of the camera ends up at z = -5, the side that glm's projections expect.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projection_matrix() const {
  const float near = std::max(near_clip, 1e-4f);
  // Keeps the depth range from collapsing, which would divide by zero in the projection: near and
  // far both at 0.3 give a far of 0.301.
  const float far = std::max(far_clip, near + 1e-3f);
  // x and y gain the shift times w in clip space: after the divide, the optical axis lands at
  // lens_shift in normalised device coordinates, for either projection.
  glm::mat4 shift(1.0f);
  shift[3][0] = lens_shift.x;
  shift[3][1] = lens_shift.y;
  if (projection == Projection::orthographic) {
    const float h = orthographic_size, w = h * aspect();
    return shift * glm::ortho(-w, w, -h, h, near, far);
  }
  return shift * glm::perspective(glm::radians(std::clamp(field_of_view, 1e-2f, 179.0f)), aspect(), near, far);
}

namespace {
/// Half the view's width and height at `distance` along forward.
glm::vec2 half_extent(const Camera& c, float distance) {
  // Perspective grows with distance: 60 degrees at 10 m gives 10 * tan(30°), about 5.77 m.
  // Orthographic ignores distance.
  const float h = c.projection == Projection::orthographic ? c.orthographic_size
                                                           : distance * std::tan(glm::radians(c.field_of_view) * 0.5f);
  return {h * c.aspect(), h};
}
}  // namespace

glm::vec3 Camera::world_to_viewport_point(const glm::vec3& world) const {
  const Transform& t = transform();
  const glm::quat r = t.rotation();
  const glm::vec3 rel = world - t.position();
  const float x = glm::dot(rel, r * glm::vec3(1, 0, 0));
  const float y = glm::dot(rel, r * glm::vec3(0, 1, 0));
  const float z = glm::dot(rel, r * glm::vec3(0, 0, 1));
  const glm::vec2 half = half_extent(*this, z);
  // At distance 0 a perspective view has no extent to divide by, so the point is put on the
  // optical axis.
  if (half.x == 0.0f || half.y == 0.0f) return {0.5f + 0.5f * lens_shift.x, 0.5f + 0.5f * lens_shift.y, z};
  // A point on the axis with lens_shift.x = -0.5 lands at 0.5 + 0.5 * -0.5 = 0.25. Behind a
  // perspective camera both z and the extent are negative, which mirrors x and y, so callers need
  // to check the sign of z.
  return {0.5f + 0.5f * (x / half.x + lens_shift.x), 0.5f + 0.5f * (y / half.y + lens_shift.y), z};
}

glm::vec3 Camera::viewport_to_world_point(const glm::vec3& viewport) const {
  const Transform& t = transform();
  const glm::quat r = t.rotation();
  const glm::vec2 half = half_extent(*this, viewport.z);
  // Undoes world_to_viewport_point(): 0.25 with a shift of -0.5 gives 0.5 - 1 + 0.5 = 0, back on
  // the axis.
  const float x = (viewport.x * 2.0f - 1.0f - lens_shift.x) * half.x;
  const float y = (viewport.y * 2.0f - 1.0f - lens_shift.y) * half.y;
  return t.position() + r * glm::vec3(x, y, viewport.z);
}

glm::vec3 Camera::world_to_screen_point(const glm::vec3& world) const {
  const glm::vec3 v = world_to_viewport_point(world);
  const glm::vec2 size(pixel_size_);
  const glm::vec2 origin = glm::vec2(viewport_rect.x, viewport_rect.y) * size;
  const glm::vec2 extent = glm::vec2(viewport_rect.z, viewport_rect.w) * size;
  // For the right half of a 1280x720 drawable, origin is (640, 0) and extent (640, 720), so the
  // viewport's centre is pixel (960, 360).
  return {origin + glm::vec2(v) * extent, v.z};
}

glm::vec3 Camera::screen_to_world_point(const glm::vec3& screen) const {
  const glm::vec2 size(pixel_size_);
  const glm::vec2 origin = glm::vec2(viewport_rect.x, viewport_rect.y) * size;
  // The floor avoids a division by zero when viewport_rect has no width or height.
  const glm::vec2 extent = glm::max(glm::vec2(viewport_rect.z, viewport_rect.w) * size, glm::vec2(1e-6f));
  const glm::vec2 v = (glm::vec2(screen) - origin) / extent;
  return viewport_to_world_point({v, screen.z});
}

namespace {
// Draws before `b`: shallower, or as deep and on an object made earlier.
bool draws_before(const Camera* a, const Camera* b) {
  if (a->depth != b->depth) return a->depth < b->depth;
  return a->game_object().made() < b->game_object().made();
}
// Seen through rather than `b`: deeper, or as deep and on an object made earlier.
bool main_over(const Camera* a, const Camera* b) {
  if (a->depth != b->depth) return a->depth > b->depth;
  // Ties go to the older object here too, so among equal depths main() prefers the camera that
  // draws first.
  return a->game_object().made() < b->game_object().made();
}
}  // namespace

Camera* Camera::main(const Scene& scene) {
  Camera* tagged = nullptr;
  Camera* any = nullptr;
  if (const auto* registry = scene.find_system<RenderRegistry>())
    for (Camera* c : registry->cameras.items()) {
      if (!any || main_over(c, any)) any = c;
      // Tracked apart from `any` because the tag outranks depth: a tagged camera at depth 0 wins
      // over an untagged one at depth 5.
      if (c->game_object().compare_tag("MainCamera") && (!tagged || main_over(c, tagged))) tagged = c;
    }
  return tagged ? tagged : any;
}

std::vector<Camera*> Camera::in_draw_order(const Scene& scene) {
  std::vector<Camera*> cameras;
  if (const auto* registry = scene.find_system<RenderRegistry>()) cameras = registry->cameras.items();
  // Sorts a copy, so the registry's own order stays untouched.
  std::sort(cameras.begin(), cameras.end(), draws_before);
  return cameras;
}

// on_disable() removes by the same slot index that is handed to add() here.
void Camera::on_enable() { scene().system<RenderRegistry>().cameras.add(*this, registry_slot_.index); }

void Camera::on_disable() { scene().system<RenderRegistry>().cameras.remove(registry_slot_.index); }

}  // namespace engine
