// PhysicsWorld, ray casts: the nearest collider along a ray, filtered by layer and trigger flag.
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/detail.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_detail;

namespace {

// A ray of unlimited length still needs an end: far beyond any course.
constexpr float kLongestRay = 1.0e5f;

}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float max_distance,
                           LayerMask mask, bool hit_triggers) {
  hit = {};
  flush_pending();
  const glm::vec2 d(direction.x, direction.y);
  const float length = glm::length(d);
  if (!finite(origin) || !std::isfinite(length) || !(length > 1e-9f) || !(max_distance > 0.0f)) return false;
  const float reach = std::isfinite(max_distance) ? max_distance : kLongestRay;
  const b2Vec2 p1(origin.x, origin.y);
  const b2Vec2 p2 = p1 + (reach / length) * to_b2(d);
  if (!((p2 - p1).LengthSquared() > 0.0f)) return false;  // Box2D asserts on an empty ray

  struct Closest final : b2RayCastCallback {
    LayerMask mask;
    bool triggers;
    b2Fixture* best = nullptr;
    b2Vec2 point, normal;
    float fraction = 2.0f;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
      const Collider* c = collider_of(f);
      if (!c || !c->is_active_and_enabled()) return -1.0f;
      if (f->IsSensor() && !triggers) return -1.0f;
      const int layer = c->game_object().layer();  // a ray reads the layer as it is now
      if (!((mask >> (layer >= 0 && layer < Physics::kLayerCount ? layer : 0)) & 1u)) return -1.0f;
      if (fr < fraction) {
        best = f;
        point = p;
        normal = n;
        fraction = fr;
      }
      return fr;  // only nearer hits from now on
    }
  } cb;
  cb.mask = mask;
  cb.triggers = hit_triggers;
  world_->RayCast(&cb, p1, p2);
  if (!cb.best) return false;
  Collider* c = collider_of(cb.best);
  hit.point = to_vec3(cb.point);
  hit.normal = to_vec3(cb.normal);
  hit.distance = cb.fraction * reach;
  hit.collider = c;
  hit.rigidbody = c->attached_rigidbody();
  return true;
}

}  // namespace engine
