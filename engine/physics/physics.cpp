/*
 * Holds the process-wide layer table and list of live worlds, computes pose stamps, and forwards
 * scene calls to the scene's PhysicsWorld. Layer names and the collision matrix are shared by all
 * scenes, so a change to the matrix is followed by a refilter in every live world. Pair ignores,
 * raycasts and kinematic moves concern a single scene or body.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/detail.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace physics_detail {

LayerTable& layers() {
  static LayerTable table;
  return table;
}

std::vector<PhysicsWorld*>& live_worlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

namespace {
// The multiplier is odd, so different 32-bit versions give different stamps under wrap-around. The
// 1 makes an object count even at version 0: three levels at version 0 sum to 3.
unsigned own_stamp(const GameObject& o) { return o.transform().version() * 2654435761u + 1u; }
}  // namespace

unsigned pose_stamp(const GameObject& object) {
  unsigned sum = 0;
  for (const GameObject* o = &object; o; o = o->parent()) sum += own_stamp(*o);
  return sum;
}

unsigned StampCache::of(const GameObject& object) {
  const GameObject* parent = object.parent();
  if (!parent) return own_stamp(object);
  // Only the parent pointer is compared, not its version. The cache therefore holds for one pass
  // over objects during which no parent or ancestor moves; a later pass needs a fresh StampCache.
  if (parent != parent_) {
    parent_ = parent;
    parent_stamp_ = pose_stamp(*parent);
  }
  return own_stamp(object) + parent_stamp_;
}

}  // namespace physics_detail

using physics_detail::layers;

bool Physics::raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float max_distance, LayerMask mask, bool hit_triggers) {
  // Cleared first, so a miss or a scene without a physics world leaves no old hit behind.
  hit = {};
  PhysicsWorld* world = PhysicsWorld::find(scene);
  return world && world->raycast(origin, direction, hit, max_distance, mask, hit_triggers);
}

bool Physics::raycast(Scene& scene, const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                      LayerMask mask) {
  RaycastHit hit;
  return raycast(scene, origin, direction, hit, max_distance, mask);
}

int Physics::name_to_layer(std::string_view name) {
  // Free slots hold empty names, so an empty search would otherwise match the first free layer.
  if (name.empty()) return -1;
  const auto& names = layers().names;
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string Physics::layer_to_name(int index) {
  return index >= 0 && index < kLayerCount ? layers().names[index] : std::string();
}

// Finds the layer or claims the lowest free one. With only "Default" named, "Ground" gets 1,
// "Enemy" gets 2, and asking for "Ground" again returns 1. Gives -1 for an empty name or a full
// table.
int Physics::layer(std::string_view name) {
  if (int i = name_to_layer(name); i >= 0) return i;
  if (name.empty()) {
    log::error("physics: a layer needs a name");
    return -1;
  }
  auto& names = layers().names;
  // Starts at 1 because layer 0 is the default one.
  for (int i = 1; i < kLayerCount; ++i)
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  log::error("physics: no free layer for \"", name, "\" (all ", kLayerCount, " are named)");
  return -1;
}

LayerMask Physics::mask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  // Unknown names are claimed as new layers here, and names that get no layer are left out. Layers
  // 1 and 3 give the mask 10.
  for (std::string_view n : names)
    if (int i = layer(n); i >= 0) m |= 1u << i;
  return m;
}

void Physics::ignore_layer_collision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    log::error("physics: ignore_layer_collision(", a, ", ", b, "): layers run from 0 to ", kLayerCount - 1);
    return;
  }
  auto& rows = physics_detail::layer_rows;
  const bool before = (rows[a] >> b) & 1u;
  // The pair is already in the wanted state, so the worlds are spared a refilter.
  if (before == !ignore) return;
  if (ignore) {
    // Both rows change together because rows_collide() reads only the row of its first argument.
    // For layers 1 and 3, bit 3 of row 1 and bit 1 of row 3 are cleared.
    rows[a] &= ~(1u << b);
    rows[b] &= ~(1u << a);
  } else {
    rows[a] |= 1u << b;
    rows[b] |= 1u << a;
  }
  const LayerMask changed = (1u << a) | (1u << b);
  for (PhysicsWorld* w : physics_detail::live_worlds()) w->refilter_layers(changed);
}

void Physics::ignore_layer_collision(std::string_view a, std::string_view b, bool ignore) {
  // A name that gets no layer arrives as -1 and is rejected by the range check, leaving the matrix
  // as it was.
  ignore_layer_collision(layer(a), layer(b), ignore);
}

bool Physics::get_ignore_layer_collision(int a, int b) { return !layers_collide(a, b); }

bool Physics::layers_collide(int a, int b) {
  // Tested before the lookup, which wraps its indices: layer 32 would be read as layer 0.
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
  return physics_detail::rows_collide(static_cast<unsigned>(a), static_cast<unsigned>(b));
}

void Physics::reset_layers() {
  // Drops the names as well as the matrix, so layer numbers obtained earlier may be handed out
  // again under other names.
  layers().reset();
  for (PhysicsWorld* w : physics_detail::live_worlds()) w->refilter_layers(kAllLayers);
}

void Physics::ignore_collision(Collider& a, Collider& b, bool ignore) {
  if (&a.scene() != &b.scene()) {
    log::error("physics: ignore_collision between colliders of two scenes does nothing");
    return;
  }
  PhysicsWorld::of(a.scene()).ignore_collision(a, b, ignore);
}

bool Physics::move_kinematic(GameObject& object, const glm::vec3& world_position, const glm::quat& world_rotation,
                             double dt) {
  (void)dt;  // the body gets there within the next step, whatever its length
  Rigidbody* rb = object.get_component<Rigidbody>();
  // Returns false with nothing moved unless the object has a kinematic body that is in the world.
  if (!rb || !rb->is_kinematic() || !rb->in_world()) return false;
  rb->move_position(world_position);
  // Only the turn about z is passed on, in degrees.
  rb->move_rotation(glm::degrees(physics_detail::z_turn(world_rotation)));
  return true;
}

}  // namespace engine
