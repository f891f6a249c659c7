/*
 * Enters a collider into the physics world on enable, takes it out on disable, and carries setting
 * changes over to its live shapes. Friction and bounciness are written into the existing fixtures,
 * while a trigger change goes through rebuild(), which removes and adds the collider again.
 * Outside a world, only the settings change.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The live fields keep their defaults, so the copy never points at the original's fixtures.
Collider::Collider(const Collider& other) : Component(other), center(other.center), settings_(other.settings_) {}

Collider::~Collider() = default;

void Collider::on_enable() { PhysicsWorld::of(scene()).add_collider(*this); }

void Collider::on_disable() {
  if (world_) world_->remove_collider(*this);
}

void Collider::set_trigger(bool trigger) {
  if (settings_.trigger == trigger) return;
  settings_.trigger = trigger;
  rebuild();  // the weight of the shapes changes with it
}

namespace {

// Contacts mix the two shapes' values when they begin; mix them again for those under way.
void remix_contacts(const std::vector<b2Fixture*>& fixtures) {
  for (b2Fixture* f : fixtures)
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
      if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
      }
}

}  // namespace

void Collider::set_friction(float friction) {
  // NaN and infinity keep the old value; -1 becomes 0.
  settings_.friction = std::isfinite(friction) ? std::max(0.0f, friction) : settings_.friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(settings_.friction);
  remix_contacts(fixtures_);
}

void Collider::set_bounciness(float bounciness) {
  settings_.bounciness = std::isfinite(bounciness) ? std::clamp(bounciness, 0.0f, 1.0f) : settings_.bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(settings_.bounciness);
  remix_contacts(fixtures_);
}

Rigidbody* Collider::attached_rigidbody() const {
  if (!world_) return nullptr;
  // While shapes are pending, owner_body_ may not be current, so the world looks the body up.
  return pending_ ? world_->body_for(game_object()) : owner_body_;
}

void Collider::rebuild() {
  if (!world_) return;
  // Held in a local so that adding does not depend on world_ surviving the removal.
  PhysicsWorld* w = world_;
  w->remove_collider(*this);
  w->add_collider(*this);
}

}  // namespace engine
