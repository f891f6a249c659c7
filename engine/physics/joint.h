#pragma once
// Joint: binds its object's Rigidbody to `connected_body` (or to a fixed point in the world when
// that is empty). It is made at the start of the next step once both bodies are in the world, at
// the poses they have then; it leaves with either body and is made again when both are back.
// Destroying the component (Scene::destroy_now) frees the bodies at once. Settings are read when
// the joint is made; the setters of the derived joints also change a live one.
#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"

class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;

/// Where the joint grips each body, in each body's local space.
struct JointFrame {
  b2Body* connected = nullptr;  ///< the world's static body when there is no connected body
  b2Body* own = nullptr;
  glm::vec2 connected_anchor{0.0f};
  glm::vec2 own_anchor{0.0f};
  float reference_angle = 0.0f;  ///< own angle minus connected angle when made, radians
};

class Joint : public Component {
 public:
  Joint() = default;
  /// Copies the settings; a copy within an instantiated tree is pointed at the copied body.
  Joint(const Joint& other);
  ~Joint() override;

  /// The other body; empty: the world.
  Ref<Rigidbody> connected_body;
  /// Grip point on this object, in its local space.
  glm::vec3 anchor{0.0f};
  /// When set, the grip point on the connected body is wherever `anchor` lies when the joint is made.
  bool auto_configure_connected_anchor = true;
  /// Grip point on the connected body (its local space; world space without one).
  glm::vec3 connected_anchor{0.0f};
  /// Whether the two bodies still collide with each other.
  bool enable_collision = false;
  /// The joint breaks (is destroyed) when its reaction exceeds these, newtons and newton-metres.
  float break_force = std::numeric_limits<float>::infinity();
  float break_torque = std::numeric_limits<float>::infinity();

  /// This object's body.
  Rigidbody* body() const;
  bool in_world() const { return joint_ != nullptr; }
  /// Force and torque the joint applied in the last step.
  glm::vec3 reaction_force() const;
  float reaction_torque() const;

  void on_enable() override;
  void on_disable() override;
  void remap_refs(const CloneMap& map) override;

 protected:
  /// Makes the Box2D joint(s) between the two bodies; the first returned is the main one.
  virtual b2Joint* create(b2World& world, const JointFrame& frame) = 0;
  /// Fills what every anchored joint shares: both bodies, both anchors, the reference angle and
  /// whether the joined bodies still collide.
  template <class Def>
  void fill_anchors(Def& def, const JointFrame& frame) const {
    def.bodyA = frame.connected;
    def.bodyB = frame.own;
    def.localAnchorA.Set(frame.connected_anchor.x, frame.connected_anchor.y);
    def.localAnchorB.Set(frame.own_anchor.x, frame.own_anchor.y);
    def.referenceAngle = frame.reference_angle;
    def.collideConnected = enable_collision;
  }
  /// Runs before every step while the joint is in the world.
  virtual void before_step() {}
  /// A second Box2D joint made by create() besides the one it returns (destroyed with it).
  void set_extra(b2Joint* extra) { extra_ = extra; }
  b2Joint* box2d_joint() const { return joint_; }
  bool wants_step_ = false;  // before_step is called only when set

 private:
  friend class PhysicsWorld;
  // Live state, owned by the world; never copied.
  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  b2Joint* extra_ = nullptr;
  std::size_t slot_ = 0;
  bool reported_missing_body_ = false;
};

}  // namespace engine
