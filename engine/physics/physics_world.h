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

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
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

  /// The scene this world belongs to.
  Scene& scene() const { return *scene_; }
  /// Gravity in m/s² (z is always 0).
  glm::vec3 gravity() const;
  /// Sets gravity and wakes every body; a vector that is not a number is ignored.
  void set_gravity(const glm::vec3& g);

  /// Stops (or restarts) contacts between two colliders; touching ones separate on the next step.
  void ignore_collision(Collider& a, Collider& b, bool ignore = true);
  /// True while ignore_collision keeps the two apart.
  bool is_ignoring(const Collider& a, const Collider& b) const;

  /// See Physics::raycast.
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float max_distance,
               LayerMask mask = kAllLayers, bool hit_triggers = true);
  /// Makes the shapes added since the last step (each step and each ray cast does this first, so
  /// fields set right after add_component are the ones used). Joints are made at the next step.
  void flush_pending();

  /// Bodies in the world.
  std::size_t body_count() const;
  /// Colliders in the world, made or pending.
  std::size_t collider_count() const { return colliders_.size(); }
  /// Joints made in Box2D (ones still waiting for a body are not counted).
  std::size_t joint_count() const;
  /// Steps taken so far.
  std::uint64_t step_count() const { return steps_; }
  /// Wall seconds spent inside Box2D's own step so far (the benches weigh the rest against it).
  double step_seconds() const { return step_seconds_; }

  /// One step of `dt` seconds (the frame loop calls this; tests may too).
  void fixed_step(double dt) override;
  /// Steps before every other scene system.
  int order() const override { return -100; }

  /// The Box2D world itself.
  b2World& box2d() const { return *world_; }

  // Called by the components as they enter and leave the world.
  /// Makes the body at its object's pose and gathers the colliders below it.
  void add_body(Rigidbody& rb);
  /// Destroys the body; its colliders move to the next body up or become static.
  void remove_body(Rigidbody& rb);
  /// Registers a collider; its shapes are made at the next flush.
  void add_collider(Collider& c);
  /// Destroys the collider's shapes and forgets it.
  void remove_collider(Collider& c);
  /// Registers a joint; it is made at the next step once both bodies are there.
  void add_joint(Joint& j);
  /// Destroys the joint in Box2D and forgets it.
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

  friend class Collider;
  // The registry (physics_world.cpp).
  void detach_shapes(Collider& c);
  Rigidbody* body_for(const GameObject& object) const;
  void adopt_colliders(Rigidbody& rb);
  void try_make_joints();
  void place_shapes(Collider& c, Rigidbody* body);
  void make_joint(Joint& j);
  void unmake_joint(Joint& j);
  // The step (pose_sync.cpp).
  void sync_in(float dt);
  void apply_teleports();
  void follow_static_moves();
  void wake_around(const Collider& c);
  bool has_riders(const Rigidbody& platform) const;
  void sync_out();
  void break_joints(float dt);
  // Contacts (contacts.cpp).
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
  double step_seconds_ = 0.0;
};

}  // namespace engine
