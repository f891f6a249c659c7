#pragma once
// Position, rotation and scale of an object relative to its parent. World values are derived
// through the parent chain and kept until this transform, its parent or any ancestor changes.
// Angles in degrees where named "euler", quaternions otherwise.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  GameObject& game_object() const { return *owner_; }

  const glm::vec3& local_position() const { return local_position_; }
  const glm::quat& local_rotation() const { return local_rotation_; }
  const glm::vec3& local_scale() const { return local_scale_; }
  void set_local_position(const glm::vec3& p);
  void set_local_rotation(const glm::quat& r);
  void set_local_scale(const glm::vec3& s);

  /// World-space position, rotation and the object-to-world matrix.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::mat4 local_to_world() const;
  void set_position(const glm::vec3& world);
  void set_rotation(const glm::quat& world);

  /// Euler angles in degrees (x, y, z), each in [0, 360).
  glm::vec3 euler_angles() const;
  glm::vec3 local_euler_angles() const;
  void set_euler_angles(const glm::vec3& degrees);
  void set_local_euler_angles(const glm::vec3& degrees);

  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

  void translate(const glm::vec3& world_delta) { set_position(position() + world_delta); }
  glm::vec3 transform_point(const glm::vec3& local) const;
  glm::vec3 inverse_transform_point(const glm::vec3& world) const;

  /// Bumped on every change to this transform; systems that mirror transforms (physics) compare it.
  unsigned version() const { return version_; }

 private:
  void changed() { ++version_; }
  // The world matrix and rotation, worked out again when this version, the parent or the
  // parent's own world values have changed since they were last (checked up the chain).
  struct World {
    glm::mat4 matrix;
    glm::quat rotation;
  };
  const World& world() const;

  GameObject* owner_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  unsigned version_ = 0;
  mutable World world_{glm::mat4(1.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
  mutable const Transform* world_parent_ = nullptr;  // the parent the world values were made under
  mutable std::uint64_t world_parent_made_ = 0;      // that parent's world_made_ then
  mutable std::uint64_t world_made_ = 0;             // how often they were made; 0: never
  mutable unsigned world_version_ = 0;               // this transform's version then
};

/// Euler angles in degrees (Unity's order: z, then x, then y) to a quaternion and back.
glm::quat quat_from_euler(const glm::vec3& degrees);
glm::vec3 euler_from_quat(const glm::quat& q);

}  // namespace engine
