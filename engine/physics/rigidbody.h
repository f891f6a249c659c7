#pragma once
// Rigidbody: hands its object's pose to the physics world. While its object is active it owns
// one Box2D body (made on activation, destroyed on deactivation); the colliders of its object and
// of the children without a body of their own are its shapes. After every step the body's pose
// is written back to the transform (x, y and the turn about z); a script or animation that moves
// the object, or one of its parents, teleports the body (keeping its velocity), so a body parented
// under a moving object rides along with it. A kinematic body moved that way goes by velocity and
// carries what stands on it, except when bodies are parented under it: then it is teleported and
// they go with it as children. Settings may be given before the body exists.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

/// How add_force and add_torque act: for one step (force, acceleration) or at once (impulse,
/// velocity_change); the *_change and acceleration modes ignore the mass.
enum class ForceMode { force, impulse, acceleration, velocity_change };

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  /// Copies the settings; the copy makes its own body when it becomes active.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  /// Highest spin in rad/s, enforced after every physics step.
  float max_angular_velocity = 7.0f;

  float mass() const { return settings_.mass; }
  /// Kilograms (> 0); the inertia follows, scaled from the colliders' shapes.
  void set_mass(float kg);
  /// Linear damping per second.
  float drag() const { return settings_.drag; }
  void set_drag(float per_second);
  /// Angular damping per second.
  float angular_drag() const { return settings_.angular_drag; }
  void set_angular_drag(float per_second);
  bool is_kinematic() const { return settings_.kinematic; }
  /// A kinematic body is moved by its velocity (or by moving its object) and pushes what it meets.
  void set_kinematic(bool kinematic);
  bool use_gravity() const { return settings_.use_gravity; }
  void set_use_gravity(bool use);
  /// Centre of mass in the object's local space (x, y).
  glm::vec3 center_of_mass() const;
  void set_center_of_mass(const glm::vec3& local);
  /// Back to the centre of the colliders' area.
  void reset_center_of_mass();
  /// Rotational inertia about the centre of mass, kg·m².
  float inertia() const;
  void set_inertia(float kg_m2);
  void reset_inertia();

  bool freeze_rotation() const { return settings_.freeze_rotation; }
  /// Locks the body's turn (its spin stops); unfreezing lets it turn again from rest.
  void set_freeze_rotation(bool freeze);
  bool freeze_position() const { return settings_.freeze_position; }
  /// Holds the body where it is (a plank waiting to drop): it still collides and reports contacts
  /// but nothing moves it, and it does not turn either, until the freeze is lifted.
  void set_freeze_position(bool freeze);
  /// Removes every constraint on the body's motion: the position and the rotation freeze.
  void clear_constraints() {
    set_freeze_position(false);
    set_freeze_rotation(false);
  }

  /// Velocity of the body's origin in m/s (z = 0).
  glm::vec3 velocity() const;
  void set_velocity(const glm::vec3& v);
  /// Spin in rad/s as a vector along z (positive: counter-clockwise).
  glm::vec3 angular_velocity() const;
  void set_angular_velocity(const glm::vec3& w);
  /// Velocity of the body's material at a world point, m/s.
  glm::vec3 point_velocity(const glm::vec3& world_point) const;

  /// Pushes the centre of mass; x and y are used. Needs an active body (else ignored).
  void add_force(const glm::vec3& force, ForceMode mode = ForceMode::force);
  /// Pushes at a world point, which also turns the body.
  void add_force_at_position(const glm::vec3& force, const glm::vec3& world_point, ForceMode mode = ForceMode::force);
  /// Turns about z (positive: counter-clockwise); x and y are ignored.
  void add_torque(const glm::vec3& torque, ForceMode mode = ForceMode::force);

  /// World position of the body's origin and its turn about z in degrees (the object's when it
  /// has no body).
  glm::vec3 position() const;
  float rotation() const;
  /// Kinematic bodies: arrive at this world pose at the end of the next step, carrying what they
  /// touch. Dynamic bodies: teleport there.
  void move_position(const glm::vec3& world);
  void move_rotation(float degrees);

  bool is_sleeping() const;
  void wake_up();

  /// True while the body exists in the world (object active, component enabled).
  bool in_world() const { return body_ != nullptr; }
  b2Body* box2d_body() const { return body_; }
  /// The Box2D body type these settings ask for (b2BodyType).
  int box2d_type() const;

  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsWorld;
  void apply_mass();

  struct Settings {
    float mass = 1.0f;
    float drag = 0.0f;
    float angular_drag = 0.05f;
    bool kinematic = false;
    bool use_gravity = true;
    bool freeze_rotation = false;
    bool freeze_position = false;
    bool custom_center = false;
    glm::vec3 center{0.0f};
    float custom_inertia = -1.0f;  // < 0: from the shapes
    // Velocities given while there is no body, handed to it when it is made.
    glm::vec3 velocity{0.0f};
    float spin = 0.0f;
  };
  Settings settings_;

  // Live state, owned by the world; never copied.
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::size_t slot_ = 0;     // index in the world's body list
  unsigned pose_stamp_ = 0;  // transform versions up the parent chain at the last sync
  bool driven_ = false;      // a kinematic target is set for the coming step
  glm::vec2 drive_position_{0.0f};
  float drive_angle_ = 0.0f;
  int teleport_ = -1;                                // index in the world's teleports of this step, -1 when not moved
  glm::quat base_rotation_{1.0f, 0.0f, 0.0f, 0.0f};  // the object's rotation with its z turn taken out
  float plane_z_ = 0.0f;                             // the object's world z, kept as the body moves
  // The parent's world-to-local at the last write-back, kept while the parent's stamp holds.
  const GameObject* out_parent_ = nullptr;
  unsigned out_parent_stamp_ = 0;
  glm::mat4 out_parent_inverse_{1.0f};
  glm::quat out_parent_rotation_inverse_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
