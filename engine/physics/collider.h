#pragma once
// Collider: a shape of its object for the physics world. It belongs to the Rigidbody of its own
// object, else to the nearest parent's, else it is static. A static collider follows its object
// when a script or animation moves it (teleported, so it pushes but carries nothing: give a moving
// platform a kinematic Rigidbody). Contacts use the layer its object had when the shapes were
// made: after changing the scale or the layer of a collider already in the world, call rebuild()
// (ray casts read the layer as it is). Triggers sense overlaps without pushing. A disabled collider, or one on an
// inactive object, is not in the world.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class ShapeBuilder;

class Collider : public Component {
 public:
  Collider() = default;
  /// Copies the settings; the copy enters the world on its own.
  Collider(const Collider& other);
  ~Collider() override;

  /// Offset of the shape in the object's local space, metres.
  glm::vec3 center{0.0f};

  bool is_trigger() const { return settings_.trigger; }
  void set_trigger(bool trigger);
  /// Sliding friction, 0 = ice (mixed with the other shape's as their geometric mean).
  float friction() const { return settings_.friction; }
  void set_friction(float friction);
  /// 0 = no bounce, 1 = full bounce (the larger of the two shapes' wins).
  float bounciness() const { return settings_.bounciness; }
  void set_bounciness(float bounciness);

  /// The body this collider is a shape of, or nullptr when it is static or not in the world.
  Rigidbody* attached_rigidbody() const;
  /// True while it takes part in the world (its shapes are made at the next step or ray cast).
  bool in_world() const { return world_ != nullptr; }
  /// Makes the shapes again from the current fields and the object's pose.
  void rebuild();

  void on_enable() override;
  void on_disable() override;

 protected:
  /// Adds this collider's shapes, given in the object's local space, to `out`.
  virtual void build(ShapeBuilder& out) const = 0;

 private:
  friend class PhysicsWorld;
  friend class ShapeBuilder;

  struct Settings {
    bool trigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;
  };
  Settings settings_;

  // Live state, owned by the world; never copied.
  PhysicsWorld* world_ = nullptr;
  Rigidbody* owner_body_ = nullptr;  // nullptr: on the world's static body
  std::vector<b2Fixture*> fixtures_;
  std::uint32_t id_ = 0;  // stable order of colliders in a world, for contact pairs
  std::size_t slot_ = 0;
  bool pending_ = false;                                    // its shapes are made at the next flush
  b2Body* static_body_ = nullptr;                           // a static collider's own body, once it has moved
  std::size_t static_slot_ = static_cast<std::size_t>(-1);  // index in the world's static list
  int ignored_pairs_ = 0;                                   // pairs with this collider that ignore each other
};

}  // namespace engine
