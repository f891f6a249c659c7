#pragma once
// Position, rotation and scale of an object relative to its parent. World values are derived
// through the parent chain. Angles in degrees where named "euler", quaternions otherwise.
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

  GameObject* owner_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  unsigned version_ = 0;
};

/// Euler angles in degrees (Unity's order: z, then x, then y) to a quaternion and back.
glm::quat quat_from_euler(const glm::vec3& degrees);
glm::vec3 euler_from_quat(const glm::quat& q);

}  // namespace engine
