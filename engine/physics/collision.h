#pragma once
// Collision: what on_collision_enter and on_collision_exit receive, seen from the receiving side.
// The pointers are valid during the call only.
#include <array>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
  glm::vec3 point{0.0f};    ///< world point
  glm::vec3 normal{0.0f};   ///< pointing from the other collider towards this one
  float separation = 0.0f;  ///< negative when the shapes overlap, metres
};

struct Collision {
  Collider* collider = nullptr;       ///< the other collider
  Rigidbody* rigidbody = nullptr;     ///< the other collider's body (nullptr when static)
  GameObject* game_object = nullptr;  ///< the other collider's object
  Collider* this_collider = nullptr;  ///< the receiving side's collider
  /// Velocity of the other side relative to this one at the first contact, m/s.
  glm::vec3 relative_velocity{0.0f};
  /// Contact points at the moment of touching (none on exit).
  std::array<ContactPoint, 4> contacts{};
  int contact_count = 0;
};

}  // namespace engine
