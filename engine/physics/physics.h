#pragma once
// Physics: the scene-independent face of the physics engine. Ray casts, the named layers and
// their collision matrix (process-wide, like the rest of the project settings: they survive scene
// loads), and the rules between single colliders. The course is the x-y plane; z is ignored.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class Scene;
class GameObject;

/// The closest thing a ray met.
struct RaycastHit {
  glm::vec3 point{0.0f};     ///< world point on the surface (z = 0)
  glm::vec3 normal{0.0f};    ///< surface normal at the point
  float distance = 0.0f;     ///< metres from the ray's origin
  Ref<Collider> collider;    ///< empty when nothing was hit
  Ref<Rigidbody> rigidbody;  ///< the body holding the collider, empty for static colliders
};

/// A set of layers as bits (bit i: layer i).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  /// Downward pull of every new world, m/s².
  static constexpr float kGravity = -9.81f;

  /// Casts a ray from `origin` along `direction` for at most `max_distance` metres and fills `hit`
  /// with the closest collider met. Disabled colliders and layers outside `mask` are not hit; a
  /// ray never hits the shape it starts inside. A zero-length ray hits nothing.
  static bool raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float max_distance = std::numeric_limits<float>::infinity(), LayerMask mask = kAllLayers,
                      bool hit_triggers = true);
  /// The same, when only whether something is there matters.
  static bool raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                      float max_distance = std::numeric_limits<float>::infinity(), LayerMask mask = kAllLayers);

  /// Index of the layer called `name`, or -1 when there is none.
  static int name_to_layer(std::string_view name);
  /// Name of layer `index`, empty when unnamed or out of range.
  static std::string layer_to_name(int index);
  /// Index of the layer called `name`, naming the first free index for it when it is new
  /// (-1 and a log line when all 32 are taken). Layer 0 is "Default".
  static int layer(std::string_view name);
  /// A mask of the named layers (unknown names are defined).
  static LayerMask mask(std::initializer_list<std::string_view> names);

  /// Stops (or restarts) contacts between every collider of layer `a` and every one of layer `b`.
  /// Takes effect in every live world at once: touching pairs separate on the next step.
  static void ignore_layer_collision(int a, int b, bool ignore = true);
  static void ignore_layer_collision(std::string_view a, std::string_view b, bool ignore = true);
  static bool get_ignore_layer_collision(int a, int b);
  /// True when colliders of layers `a` and `b` may touch.
  static bool layers_collide(int a, int b);
  /// Every layer collides with every other again and only "Default" keeps a name (for tests).
  static void reset_layers();

  /// Stops (or restarts) contacts between two colliders of the same scene.
  static void ignore_collision(Collider& a, Collider& b, bool ignore = true);

  /// Moves `object`'s kinematic body to a world pose within `dt` seconds by giving it the velocity
  /// that gets it there, so what stands on it is carried. False when it has no kinematic body.
  static bool move_kinematic(GameObject& object, const glm::vec3& world_position, const glm::quat& world_rotation,
                             double dt);
};

}  // namespace engine
