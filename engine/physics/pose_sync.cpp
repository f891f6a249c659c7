// PhysicsWorld, the step: poses moved by scripts and animation go into Box2D, the world steps,
// and the bodies' poses come back out to their transforms (see the order in physics_world.h).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <box2d/box2d.h>
#include <glm/gtc/constants.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/detail.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

float wrap_angle(float a) { return std::remainder(a, 2.0f * glm::pi<float>()); }

}  // namespace

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::fixed_step(double dt) {
  if (!(dt > 0.0)) return;
  const float h = static_cast<float>(dt);
  // Script moves first, so new shapes and joints are made at the poses the scripts left.
  sync_in(h);
  follow_static_moves();
  flush_pending();
  if (made_joints_ < joints_.size()) try_make_joints();
  for (std::size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i]->wants_step_ && joints_[i]->joint_) joints_[i]->before_step();
  approach_.clear();
  const auto began = std::chrono::steady_clock::now();
  world_->Step(h, kVelocityIterations, kPositionIterations);
  step_seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ++steps_;
  sync_out();
  break_joints(h);
  report_contacts();
}

bool PhysicsWorld::has_riders(const Rigidbody& platform) const {
  for (const Rigidbody* rb : bodies_)
    if (rb != &platform && !rb->settings_.kinematic && rb->game_object().is_descendant_of(platform.game_object()))
      return true;
  return false;
}

void PhysicsWorld::sync_in(float dt) {
  // A kinematic body sent somewhere by move_position that carries bodies parented under it moves
  // its object now, so they go along in the pass below (see there).
  for (Rigidbody* rb : bodies_) {
    if (!rb->driven_ || !has_riders(*rb)) continue;
    rb->driven_ = false;
    Transform& t = rb->game_object().transform();
    t.set_position({rb->drive_position_.x, rb->drive_position_.y, rb->plane_z_});
    t.set_rotation(about_z(rb->drive_angle_) * rb->base_rotation_);
  }
  for (Rigidbody* rb : bodies_) {
    GameObject& o = rb->game_object();
    b2Body* b = rb->body_;
    const unsigned stamp = pose_stamp(o);
    if (stamp != rb->pose_stamp_) {
      // Moved by a script, or carried by a parent that was: the body follows.
      rb->pose_stamp_ = stamp;
      const glm::vec3 p = o.transform().position();
      const glm::quat q = o.transform().rotation();
      const float a = z_turn(q);
      if (!finite(p) || !std::isfinite(a)) {
        log::error("physics: \"", o.name(), "\" was moved to a pose that is not a number; its body stays put");
        continue;
      }
      rb->base_rotation_ = about_z(-a) * q;
      rb->plane_z_ = p.z;
      // A kinematic body goes by velocity so that what stands on it is carried, unless bodies are
      // parented under it: those already follow it as children, and carrying them by friction
      // as well would move them twice.
      if (rb->settings_.kinematic && !has_riders(*rb)) {
        rb->driven_ = true;
        rb->drive_position_ = {p.x, p.y};
        rb->drive_angle_ = b->GetAngle() + wrap_angle(a - b->GetAngle());
      } else {
        // Turned the short way round from where it is, so a body that has flipped a few times
        // keeps its count of turns and the joint limits measured from it stay where they were.
        rb->driven_ = false;
        rb->teleport_ = static_cast<int>(teleports_.size());
        teleports_.push_back({rb, p.x, p.y, wrap_angle(a - b->GetAngle())});
      }
    }
    if (rb->driven_) {
      const float inv = 1.0f / dt;
      b->SetLinearVelocity(inv * (to_b2(rb->drive_position_) - b->GetPosition()));
      b->SetAngularVelocity(inv * (rb->drive_angle_ - b->GetAngle()));
    }
  }
  apply_teleports();
}

void PhysicsWorld::apply_teleports() {
  if (teleports_.empty()) return;
  // Bodies joined to each other that move together turn by one amount. Each alone would take its
  // own shortest way, and for a half turn (a bike set down upside down) those ways can differ by a
  // full circle between a frame and its rider, which throws the hinge limits round.
  std::vector<bool> done(teleports_.size(), false);
  for (std::size_t first = 0; first < teleports_.size(); ++first) {
    if (done[first]) continue;
    done[first] = true;
    teleport_stack_.assign(1, first);
    while (!teleport_stack_.empty()) {
      const Teleport& from = teleports_[teleport_stack_.back()];
      teleport_stack_.pop_back();
      for (b2JointEdge* e = from.body->body_->GetJointList(); e; e = e->next) {
        const auto* other = reinterpret_cast<Rigidbody*>(e->other->GetUserData().pointer);
        if (!other || other->teleport_ < 0) continue;
        const auto k = static_cast<std::size_t>(other->teleport_);
        if (done[k]) continue;
        done[k] = true;
        teleports_[k].turn = from.turn + wrap_angle(teleports_[k].turn - from.turn);
        teleport_stack_.push_back(k);
      }
    }
  }
  for (const Teleport& t : teleports_) {
    b2Body* b = t.body->body_;
    b->SetTransform(b2Vec2(t.x, t.y), b->GetAngle() + t.turn);
    b->SetAwake(true);
    t.body->teleport_ = -1;
  }
  teleports_.clear();
}

void PhysicsWorld::sync_out() {
  for (Rigidbody* rb : bodies_) {
    b2Body* b = rb->body_;
    if (rb->driven_) {
      // Back to the velocity the script gave it, once the target is reached.
      b->SetLinearVelocity(to_b2(rb->settings_.velocity));
      b->SetAngularVelocity(rb->settings_.freeze_rotation ? 0.0f : rb->settings_.spin);
      rb->driven_ = false;
    } else if (!b->IsAwake()) {
      continue;
    }
    if (b->GetType() == b2_dynamicBody) {
      const float w = b->GetAngularVelocity();
      const float cap = std::max(0.0f, rb->max_angular_velocity);
      if (std::fabs(w) > cap) b->SetAngularVelocity(std::copysign(cap, w));
    }
    const b2Vec2 p = b->GetPosition();
    const glm::vec3 world_position(p.x, p.y, rb->plane_z_);
    const glm::quat world_rotation = about_z(b->GetTransform().q) * rb->base_rotation_;
    Transform& t = rb->game_object().transform();
    const GameObject* parent = rb->game_object().parent();
    if (!parent) {
      t.set_local_position(world_position);
      t.set_local_rotation(world_rotation);
      continue;
    }
    // The parent (the bike's root, the rider) mostly stands still while its bodies move: its
    // inverse is worked out again only when it or something above it has moved.
    const unsigned stamp = pose_stamp(*parent);
    if (parent != rb->out_parent_ || stamp != rb->out_parent_stamp_) {
      rb->out_parent_ = parent;
      rb->out_parent_stamp_ = stamp;
      rb->out_parent_inverse_ = glm::inverse(parent->transform().local_to_world());
      rb->out_parent_rotation_inverse_ = glm::inverse(parent->transform().rotation());
    }
    t.set_local_position(glm::vec3(rb->out_parent_inverse_ * glm::vec4(world_position, 1.0f)));
    t.set_local_rotation(rb->out_parent_rotation_inverse_ * world_rotation);
  }
  // What the bodies wrote is not a move by a script.
  StampCache stamps;  // nothing moves in this pass
  for (Rigidbody* rb : bodies_) rb->pose_stamp_ = stamps.of(rb->game_object());
}

void PhysicsWorld::break_joints(float dt) {
  std::vector<Ref<Joint>> broken;
  const float inv = 1.0f / dt;
  for (Joint* j : joints_) {
    if (!j->joint_ || (std::isinf(j->break_force) && std::isinf(j->break_torque))) continue;
    b2Vec2 f = j->joint_->GetReactionForce(inv);
    float t = j->joint_->GetReactionTorque(inv);
    if (j->extra_) {
      f += j->extra_->GetReactionForce(inv);
      t += j->extra_->GetReactionTorque(inv);
    }
    if (f.Length() > j->break_force || std::fabs(t) > j->break_torque) broken.emplace_back(j);
  }
  for (Ref<Joint>& j : broken)
    if (j) {
      unmake_joint(*j);
      scene_->destroy(*j);
    }
}

// ---- static colliders moved by scripts ------------------------------------------------------

void PhysicsWorld::follow_static_moves() {
  StampCache stamps;  // nothing moves during this pass but the bodies of static colliders
  std::vector<Collider*> first_moves;
  for (Static& s : statics_) {
    const unsigned stamp = stamps.of(*s.object);
    if (stamp == s.stamp) continue;
    s.stamp = stamp;
    Collider& c = *s.collider;
    if (!c.static_body_) {
      first_moves.push_back(&c);
      continue;
    }
    const glm::vec3 p = s.object->transform().position();
    const float a = z_turn(s.object->transform().rotation());
    if (!finite(p) || !std::isfinite(a)) continue;
    b2Body* b = c.static_body_;
    if (b->GetPosition() == b2Vec2(p.x, p.y) && b->GetAngle() == a) continue;  // turned about x or y only
    b->SetTransform(b2Vec2(p.x, p.y), a);
    wake_around(c);
  }
  // The first move takes a collider off the shared ground onto a static body of its own, which
  // later moves only have to place.
  for (Collider* c : first_moves) {
    const glm::vec3 p = c->game_object().transform().position();
    const float a = z_turn(c->game_object().transform().rotation());
    if (!finite(p) || !std::isfinite(a)) continue;
    detach_shapes(*c);
    b2BodyDef def;
    def.position.Set(p.x, p.y);
    def.angle = a;
    c->static_body_ = world_->CreateBody(&def);
    place_shapes(*c, nullptr);
    if (!c->fixtures_.empty()) wake_around(*c);
  }
}

// Sleeping bodies a moved static shape now reaches must notice it.
void PhysicsWorld::wake_around(const Collider& c) {
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  b2AABB box = c.fixtures_.front()->GetAABB(0);
  for (b2Fixture* f : c.fixtures_)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
  world_->QueryAABB(&waker, box);
}

}  // namespace engine
