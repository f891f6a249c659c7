#pragma once
// PhysicsWorld: the Box2D world of one scene, made on first use and destroyed with the scene.
// Each fixed step (after every fixed_update) it
//   1. moves bodies and static colliders whose objects (or their parents) were moved by script or
//      animation,
//   2. makes the shapes and joints added since the last step,
//   3. applies the driven joints' targets and steps Box2D (gravity -9.81 m/s² along y),
//   4. enforces the bodies' spin caps and writes their poses back to the transforms,
//   5. breaks joints pulled past their limits,
//   6. reports contacts: the touching pairs of colliders are compared with the previous step's,
//      so every enter, stay and exit is delivered exactly once (exits first), to the components of
//      the collider's object and, when different, of its body's object.
// No script runs inside Box2D's step, so scripts may change the world freely from contact hooks;
// a collider switched off by a hook hears no more enters in that step.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

class b2World;
class b2Body;

namespace engine {

class Scene;

class PhysicsWorld final : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  /// The scene's world, or nullptr when nothing physical was made in it yet.
  static PhysicsWorld* find(const Scene& scene);
  /// The scene's world, made when missing.
  static PhysicsWorld& of(Scene& scene);

  Scene& scene() const { return *scene_; }
  glm::vec3 gravity() const;
  void set_gravity(const glm::vec3& g);

  /// Stops (or restarts) contacts between two colliders; touching ones separate on the next step.
  void ignore_collision(Collider& a, Collider& b, bool ignore = true);
  bool is_ignoring(const Collider& a, const Collider& b) const;

  /// See Physics::raycast.
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float max_distance,
               LayerMask mask = kAllLayers, bool hit_triggers = true);
  /// Makes the shapes added since the last step (each step and each ray cast does this first, so
  /// fields set right after add_component are the ones used). Joints are made at the next step.
  void flush_pending();

  /// Bodies, colliders and joints currently in the world.
  std::size_t body_count() const;
  std::size_t collider_count() const { return colliders_.size(); }
  std::size_t joint_count() const;
  /// Steps taken so far.
  std::uint64_t step_count() const { return steps_; }

  /// One step of `dt` seconds (the frame loop calls this; tests may too).
  void fixed_step(double dt) override;
  int order() const override { return -100; }

  b2World& box2d() const { return *world_; }

  // Called by the components as they enter and leave the world.
  void add_body(Rigidbody& rb);
  void remove_body(Rigidbody& rb);
  void add_collider(Collider& c);
  void remove_collider(Collider& c);
  void add_joint(Joint& j);
  void remove_joint(Joint& j);
  /// Refilters every shape on the given layers (the layer matrix changed).
  void refilter_layers(LayerMask layers);
  /// Refilters the shapes of one collider.
  void refilter(Collider& c);

 private:
  struct Pair {
    std::uint64_t key = 0;  // lower collider id << 32 | higher
    Ref<Collider> a, b;
    Ref<GameObject> body_a, body_b;  // objects of the bodies that carried them, when any
    bool trigger = false;
  };
  class Filter;
  class Listener;
  struct Event;

  void detach_shapes(Collider& c);
  friend class Collider;
  Rigidbody* body_for(const GameObject& object) const;
  void adopt_colliders(Rigidbody& rb);
  void release_colliders(Rigidbody& rb);
  void try_make_joints();
  void place_shapes(Collider& c, Rigidbody* body);
  void make_joint(Joint& j);
  void unmake_joint(Joint& j);
  void sync_in(float dt);
  void apply_teleports();
  void follow_static_moves();
  void wake_around(const Collider& c);
  bool has_riders(const Rigidbody& platform) const;
  void sync_out();
  void break_joints(float dt);
  void report_contacts();

  Scene* scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<Listener> listener_;
  std::vector<std::pair<std::uint64_t, glm::vec3>> approach_;  // pairs that began touching this step
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> pending_;  // added, shapes not made yet
  struct Static {
    Collider* collider;
    const GameObject* object;
    unsigned stamp;  // of the object when last placed
  };
  std::vector<Static> statics_;  // placed colliders without a body, checked for moves each step
  struct Teleport {
    Rigidbody* body;
    float x, y;
    float turn;  // radians from the body's current angle
  };
  std::vector<Teleport> teleports_;  // script moves of dynamic bodies, gathered in sync_in
  std::vector<std::size_t> teleport_stack_;
  std::vector<Joint*> joints_;
  std::size_t made_joints_ = 0;
  std::unordered_set<std::uint64_t> ignored_;
  std::vector<Pair> touching_, previous_;
  std::uint32_t next_collider_id_ = 1;
  std::uint64_t steps_ = 0;
};

}  // namespace engine
