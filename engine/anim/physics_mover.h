#pragma once
// Connects animation to the physics world: animators and tweens move an object that carries a
// kinematic Rigidbody by giving the body its target pose for the next step, so the body moves by
// velocity and carries the bike that stands on it. Call once at start-up (the app does).
namespace engine::anim {

/// Installs the body mover backed by engine/physics.
void install_physics_body_mover();

}  // namespace engine::anim
