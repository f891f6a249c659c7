/*
 * Keeps a body's settings in a record that outlives the Box2D body, and mirrors them onto that
 * body while there is one. Property setters store the value and then push it to the live body; the
 * getters for motion and pose read the body when it exists and fall back to the stored values or
 * the transform when it does not. Mass, centre and inertia go through apply_mass, which has to run
 * again after Box2D calls that recompute mass from the shapes. Pushes act only on a live dynamic
 * body, while moves of a kinematic one are recorded as a target for the coming step.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/detail.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::to_b2;
using physics_detail::to_vec3;

// Only the settings and the spin limit are copied. The body pointer, world slot and drive target
// keep their defaults, so two components never share one body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), max_angular_velocity(other.max_angular_velocity), settings_(other.settings_) {
  // A copy starts at rest.
  settings_.velocity = glm::vec3(0.0f);
  settings_.spin = 0.0f;
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::on_enable() { PhysicsWorld::of(scene()).add_body(*this); }

void Rigidbody::on_disable() {
  if (world_) {
    // Keep the motion for when the object comes back.
    settings_.velocity = velocity();
    settings_.spin = angular_velocity().z;
    // Has to come last: velocity() and angular_velocity() read the live body while there is one,
    // so both values are saved before it goes.
    world_->remove_body(*this);
  }
}

void Rigidbody::set_mass(float kg) {
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too.
  if (!(kg > 0.0f) || !std::isfinite(kg)) {
    log::error("Rigidbody on \"", game_object().name(), "\": mass must be above 0 (got ", kg, "); kept ",
               settings_.mass);
    return;
  }
  settings_.mass = kg;
  apply_mass();
}

void Rigidbody::set_drag(float d) {
  settings_.drag = physics_detail::limit(d);
  if (body_) body_->SetLinearDamping(settings_.drag);
}

void Rigidbody::set_angular_drag(float d) {
  settings_.angular_drag = physics_detail::limit(d);
  if (body_) body_->SetAngularDamping(settings_.angular_drag);
}

int Rigidbody::box2d_type() const {
  // Kinematic wins over a position freeze. The freeze stays stored, so a body that stops being
  // kinematic while frozen becomes static, not dynamic.
  if (settings_.kinematic) return b2_kinematicBody;
  // A held body is a static one while it is held: Box2D has no position lock of its own.
  return settings_.freeze_position ? b2_staticBody : b2_dynamicBody;
}

void Rigidbody::set_freeze_position(bool freeze) {
  if (settings_.freeze_position == freeze) return;
  settings_.freeze_position = freeze;
  if (!body_ || settings_.kinematic) return;
  // Turning static makes Box2D clear the velocities, so a released body starts from rest. Turning
  // dynamic again recomputes the mass from the shapes, which apply_mass then replaces with ours.
  body_->SetType(static_cast<b2BodyType>(box2d_type()));
  apply_mass();
  body_->SetAwake(true);
}

void Rigidbody::set_kinematic(bool kinematic) {
  if (settings_.kinematic == kinematic) return;
  settings_.kinematic = kinematic;
  if (!body_) return;
  body_->SetType(static_cast<b2BodyType>(box2d_type()));
  // Shapes of a kinematic body weigh nothing; give them weight again when it turns dynamic.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    f->SetDensity(kinematic || f->IsSensor() ? 0.0f : 1.0f);
  // Drops a target left from the earlier mode; otherwise a later move_position could take driven_
  // as set and keep an outdated angle.
  driven_ = false;
  apply_mass();
  body_->SetAwake(true);
}

void Rigidbody::set_use_gravity(bool use) {
  settings_.use_gravity = use;
  if (body_) {
    body_->SetGravityScale(use ? 1.0f : 0.0f);
    // A sleeping body is not integrated, so without this one resting asleep would ignore the
    // change.
    body_->SetAwake(true);
  }
}

glm::vec3 Rigidbody::center_of_mass() const {
  if (body_) return to_vec3(body_->GetLocalCenter());
  return settings_.custom_center ? settings_.center : glm::vec3(0.0f);
}

void Rigidbody::set_center_of_mass(const glm::vec3& local) {
  if (!physics_detail::finite(local)) return;
  settings_.custom_center = true;
  settings_.center = {local.x, local.y, 0.0f};
  apply_mass();
}

void Rigidbody::reset_center_of_mass() {
  settings_.custom_center = false;
  apply_mass();
}

float Rigidbody::inertia() const {
  // Box2D reports inertia about the body's origin, so the mass times the squared distance to the
  // centre is taken off. With mass 2, centre 3 m away and central inertia 4, it reports 22, and 22
  // - 18 gives 4 back.
  if (body_) return body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
  return settings_.custom_inertia;
}

void Rigidbody::set_inertia(float kg_m2) {
  if (!(kg_m2 > 0.0f) || !std::isfinite(kg_m2)) {
    log::error("Rigidbody on \"", game_object().name(), "\": inertia must be above 0 (got ", kg_m2, ")");
    return;
  }
  settings_.custom_inertia = kg_m2;
  apply_mass();
}

void Rigidbody::reset_inertia() {
  settings_.custom_inertia = -1.0f;
  apply_mass();
}

// Puts the stored mass, centre and inertia on the live body. Static and kinematic bodies carry no
// mass in Box2D, so they are left alone until their type changes and this runs again.
void Rigidbody::apply_mass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Shapes have density 1: their sum gives the area, the centroid and the shape of the inertia,
  // which are then scaled to this body's own mass.
  float area = 0.0f, i_origin = 0.0f;
  b2Vec2 first_moment(0.0f, 0.0f);
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->GetDensity() <= 0.0f) continue;
    b2MassData md;
    f->GetMassData(&md);
    area += md.mass;
    first_moment += md.mass * md.center;
    // Box2D gives each shape's inertia about the body's origin, not the shape's own centre, so the
    // values can simply be summed.
    i_origin += md.I;
  }
  const float m = settings_.mass;
  b2Vec2 centroid(0.0f, 0.0f);
  // Half of m r² with r = 0.5 gives 0.125 m.
  float i_centroid = 0.125f * m;  // a 1 m disc when there are no shapes
  if (area > 0.0f) {
    centroid = (1.0f / area) * first_moment;
    // Moves the inertia from the origin to the centroid, then scales area to mass. Two unit
    // squares at x = 0 and x = 2 have area 2, centroid 1 and i_origin 4.33; that leaves 2.33, and
    // a mass of 6 scales it by 3 to 7.
    i_centroid = (i_origin - area * b2Dot(centroid, centroid)) * (m / area);
  }
  if (settings_.custom_inertia > 0.0f) i_centroid = settings_.custom_inertia;
  // Rounding in the subtraction above can leave zero or less, and Box2D asserts on an inertia that
  // is not positive.
  i_centroid = std::max(i_centroid, 1e-6f * m);
  b2MassData md;
  md.mass = m;
  md.center = settings_.custom_center ? to_b2(settings_.center) : centroid;
  // SetMassData expects inertia about the origin and takes this term off again itself.
  md.I = i_centroid + m * b2Dot(md.center, md.center);
  body_->SetMassData(&md);
}

void Rigidbody::set_freeze_rotation(bool freeze) {
  if (settings_.freeze_rotation == freeze) return;
  settings_.freeze_rotation = freeze;
  if (!body_) {
    // Clears the stored spin so that a body made later does not start out turning.
    if (freeze) settings_.spin = 0.0f;
    return;
  }
  // Box2D stops the spin and recomputes the mass here; put our mass back.
  body_->SetFixedRotation(freeze);
  apply_mass();
  body_->SetAwake(true);
}

glm::vec3 Rigidbody::velocity() const {
  if (!body_) return settings_.velocity;
  return to_vec3(body_->GetLinearVelocity());
}

void Rigidbody::set_velocity(const glm::vec3& v) {
  if (!physics_detail::finite(v)) return;
  settings_.velocity = {v.x, v.y, 0.0f};
  if (body_) body_->SetLinearVelocity(to_b2(v));
}

glm::vec3 Rigidbody::angular_velocity() const {
  if (!body_) return {0.0f, 0.0f, settings_.spin};
  return {0.0f, 0.0f, body_->GetAngularVelocity()};
}

void Rigidbody::set_angular_velocity(const glm::vec3& w) {
  if (!std::isfinite(w.z)) return;
  // A frozen body stores 0 as well, so the refused spin does not show up once the freeze is
  // lifted.
  const float spin = settings_.freeze_rotation ? 0.0f : w.z;
  settings_.spin = spin;
  if (body_) body_->SetAngularVelocity(spin);
}

glm::vec3 Rigidbody::point_velocity(const glm::vec3& world_point) const {
  if (!body_) return settings_.velocity;
  return to_vec3(body_->GetLinearVelocityFromWorldPoint(to_b2(world_point)));
}

void Rigidbody::add_force(const glm::vec3& force, ForceMode mode) {
  if (!body_ || !physics_detail::finite(force) || body_->GetType() != b2_dynamicBody) return;
  const b2Vec2 f = to_b2(force);
  // Box2D divides a push by the mass, so multiplying by it first cancels the mass: an acceleration
  // of 3 on a 2 kg body is applied as a force of 6.
  const float m = body_->GetMass();
  switch (mode) {
    case ForceMode::force: body_->ApplyForceToCenter(f, true); break;
    case ForceMode::impulse: body_->ApplyLinearImpulseToCenter(f, true); break;
    case ForceMode::acceleration: body_->ApplyForceToCenter(m * f, true); break;
    case ForceMode::velocity_change: body_->ApplyLinearImpulseToCenter(m * f, true); break;
  }
}

void Rigidbody::add_force_at_position(const glm::vec3& force, const glm::vec3& world_point, ForceMode mode) {
  if (!body_ || !physics_detail::finite(force) || !physics_detail::finite(world_point) ||
      body_->GetType() != b2_dynamicBody)
    return;
  const b2Vec2 f = to_b2(force), p = to_b2(world_point);
  // Only the mass is cancelled here; how fast the push turns the body still depends on its
  // inertia.
  const float m = body_->GetMass();
  switch (mode) {
    case ForceMode::force: body_->ApplyForce(f, p, true); break;
    case ForceMode::impulse: body_->ApplyLinearImpulse(f, p, true); break;
    case ForceMode::acceleration: body_->ApplyForce(m * f, p, true); break;
    case ForceMode::velocity_change: body_->ApplyLinearImpulse(m * f, p, true); break;
  }
}

void Rigidbody::add_torque(const glm::vec3& torque, ForceMode mode) {
  if (!body_ || !std::isfinite(torque.z) || body_->GetType() != b2_dynamicBody) return;
  const float t = torque.z;
  // Inertia about the centre of mass, as in inertia(). Multiplying by it cancels Box2D's own
  // division, so the two mass-free modes give the same spin change whatever the shape.
  const float i = body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
  switch (mode) {
    case ForceMode::force: body_->ApplyTorque(t, true); break;
    case ForceMode::impulse: body_->ApplyAngularImpulse(t, true); break;
    case ForceMode::acceleration: body_->ApplyTorque(i * t, true); break;
    case ForceMode::velocity_change: body_->ApplyAngularImpulse(i * t, true); break;
  }
}

glm::vec3 Rigidbody::position() const {
  if (!body_) return game_object().transform().position();
  return to_vec3(body_->GetPosition());
}

float Rigidbody::rotation() const {
  if (!body_) return glm::degrees(physics_detail::z_turn(game_object().transform().rotation()));
  return glm::degrees(body_->GetAngle());
}

void Rigidbody::move_position(const glm::vec3& world) {
  if (!physics_detail::finite(world)) return;
  if (!body_) {
    game_object().transform().set_position({world.x, world.y, game_object().transform().position().z});
    return;
  }
  if (settings_.kinematic) {
    // Position and angle form one target. The first move of a step fills the other half from the
    // current pose, so moving alone does not turn the body; a move_rotation that follows finds
    // driven_ set and keeps this position.
    if (!driven_) drive_angle_ = body_->GetAngle();
    driven_ = true;
    drive_position_ = {world.x, world.y};
    return;
  }
  body_->SetTransform(to_b2(world), body_->GetAngle());
  body_->SetAwake(true);
}

void Rigidbody::move_rotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  const float a = glm::radians(degrees);
  if (!body_) return;
  if (settings_.kinematic) {
    if (!driven_) drive_position_ = physics_detail::to_vec2(body_->GetPosition());
    driven_ = true;
    drive_angle_ = a;
    return;
  }
  body_->SetTransform(body_->GetPosition(), a);
  body_->SetAwake(true);
}

bool Rigidbody::is_sleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody::wake_up() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
