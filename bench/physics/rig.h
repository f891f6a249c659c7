/*
 * Puts a rolling course and a jointed bike with its rider into a scene, so that benchmarks have a
 * realistic load to step. bike() makes each body with part(), ties them together with join() while
 * the root is inactive, then activates the root and hands back pointers to the pieces a benchmark
 * drives or watches. Layers decide what may touch: part() assigns them by parent, and bike() turns
 * off collisions within and between the two it uses.
 */
#pragma once
// A bike-sized rig for the benchmarks: a frame, two forks on sliders, two wheels on hinges and a
// seven-part rider held by hinges and a driven hips joint (12 bodies, 15 joints), on a 500 m
// rolling course made of one edge line.
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/slider_joint.h"

namespace physics_bench {

// One point per metre from x = -5 to length_m inclusive, 506 points at the default length, with
// some ground behind a bike placed at 0. The two sines add up to at most 0.23 m of height.
inline engine::GameObject& course(engine::Scene& s, float length_m = 500.0f) {
  auto& ground = s.create("course");
  ground.set_tag("Ground");
  auto& line = ground.add_component<engine::EdgeCollider>();
  for (float x = -5.0f; x <= length_m; x += 1.0f)
    line.points.push_back({x, 0.15f * std::sin(0.35f * x) + 0.08f * std::sin(1.3f * x)});
  line.set_friction(1.2f);
  return ground;
}

// Holds plain pointers into the scene and owns nothing, so they must not be used once that scene's
// objects are gone.
struct Rig {
  engine::GameObject* root = nullptr;
  engine::Rigidbody* frame = nullptr;
  engine::Rigidbody* rear_wheel = nullptr;
};

// The parent's name picks the layer, so renaming "rider" would move its parts to the Motorcycle
// layer. For a round part size.x is the radius, not the width: a wheel given 0.3 is 0.6 across.
// `at` is an offset from the parent.
inline engine::Rigidbody& part(engine::Scene& s, engine::GameObject& parent, const char* name, glm::vec2 at,
                               glm::vec2 size, float mass, bool round = false) {
  auto& o = s.create(name, &parent);
  o.set_layer(parent.name() == "rider" ? engine::Physics::layer("Ragdoll") : engine::Physics::layer("Motorcycle"));
  o.transform().set_local_position({at, 0.0f});
  if (round) o.add_component<engine::CircleCollider>().radius = size.x;
  else o.add_component<engine::BoxCollider>().size = {size, 1.0f};
  auto& rb = o.add_component<engine::Rigidbody>();
  rb.set_mass(mass);
  rb.max_angular_velocity = round ? 60.0f : 7.0f;
  return rb;
}

// The joint sits on `own`, and its target and anchor are filled in only after it has been added,
// which is why bike() calls this while the rig is still inactive.
template <class J>
J& join(engine::Rigidbody& own, engine::Rigidbody& to, glm::vec2 anchor = {0.0f, 0.0f}) {
  J& j = own.game_object().template add_component<J>();
  j.connected_body = &to;
  j.anchor = {anchor, 0.0f};
  return j;
}

/// Builds the rig hidden and shows it, so every part exists before the joints are made.
inline Rig bike(engine::Scene& s, glm::vec2 at) {
  // The parts overlap where they are held together; only the wheels meet the course.
  engine::Physics::ignore_layer_collision("Motorcycle", "Ragdoll");
  engine::Physics::ignore_layer_collision("Motorcycle", "Motorcycle");
  engine::Physics::ignore_layer_collision("Ragdoll", "Ragdoll");
  Rig r;
  auto& root = s.create("bike");
  root.set_active(false);
  // With `at` at height 1.0 the wheels' lowest points are at 1.0 - 0.42 - 0.3 = 0.28, just above
  // the course's highest possible 0.23, so the bike starts clear of the ground.
  root.transform().set_position({at, 0.0f});
  r.root = &root;
  engine::Rigidbody& frame = part(s, root, "body", {0.0f, 0.0f}, {1.1f, 0.28f}, 9.0f);
  engine::Rigidbody& ff = part(s, root, "front fork", {0.7f, -0.2f}, {0.08f, 0.4f}, 0.6f);
  engine::Rigidbody& rf = part(s, root, "rear fork", {-0.7f, -0.2f}, {0.4f, 0.08f}, 0.6f);
  engine::Rigidbody& fw = part(s, root, "front wheel", {0.7f, -0.42f}, {0.3f, 0.3f}, 1.5f, true);
  engine::Rigidbody& rw = part(s, root, "rear wheel", {-0.7f, -0.42f}, {0.3f, 0.3f}, 1.5f, true);
  for (engine::Rigidbody* fork : {&ff, &rf}) {
    auto& slide = join<engine::SliderJoint>(*fork, frame);
    slide.set_use_limits(true);
    slide.set_limits(-0.1f, 0.1f);
    slide.set_spring({4.0f, 0.7f});
  }
  join<engine::HingeJoint>(fw, ff);
  join<engine::HingeJoint>(rw, rf);
  auto& rider = s.create("rider", &root);
  engine::Rigidbody& hips = part(s, rider, "hips", {-0.2f, 0.3f}, {0.25f, 0.2f}, 2.0f);
  engine::Rigidbody& torso = part(s, rider, "torso", {-0.1f, 0.65f}, {0.22f, 0.5f}, 3.0f);
  engine::Rigidbody& head = part(s, rider, "head", {-0.05f, 1.05f}, {0.12f, 0.12f}, 1.0f, true);
  engine::Rigidbody& la = part(s, rider, "left arm", {0.2f, 0.6f}, {0.5f, 0.08f}, 0.5f);
  engine::Rigidbody& ra = part(s, rider, "right arm", {0.2f, 0.62f}, {0.5f, 0.08f}, 0.5f);
  engine::Rigidbody& ll = part(s, rider, "left leg", {0.0f, 0.1f}, {0.1f, 0.5f}, 1.0f);
  engine::Rigidbody& rl = part(s, rider, "right leg", {0.02f, 0.1f}, {0.1f, 0.5f}, 1.0f);
  join<engine::ConfigurableJoint>(hips, frame);
  // The anchor offsets are half a part's length: the torso is 0.5 tall, so -0.25 is its lower end,
  // and the arms below use -0.25 and 0.25 for shoulder and hand.
  join<engine::HingeJoint>(torso, hips, {0.0f, -0.25f});
  join<engine::HingeJoint>(head, torso, {0.0f, -0.1f});
  for (engine::Rigidbody* arm : {&la, &ra}) {
    join<engine::HingeJoint>(*arm, torso, {-0.25f, 0.0f});
    join<engine::HingeJoint>(*arm, frame, {0.25f, 0.0f});  // the hands on the bars
  }
  for (engine::Rigidbody* leg : {&ll, &rl}) join<engine::HingeJoint>(*leg, frame, {0.0f, -0.25f});  // the feet
  root.set_active(true);
  r.frame = &frame;
  r.rear_wheel = &rw;
  return r;
}

}  // namespace physics_bench
