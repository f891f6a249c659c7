// PhysicsWorld, the registry: the world's making and teardown, and bodies, colliders and joints
// as they enter and leave it. The step and its pose syncing are in pose_sync.cpp, ray casts in
// raycast.cpp, contact reporting in contacts.cpp.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/detail.h"
#include "engine/physics/shape_builder.h"

namespace engine {

using namespace physics_detail;

namespace {

// The layer a fixture was made with.
unsigned layer_of(const b2Fixture& f) { return f.GetFilterData().categoryBits; }

// The body frame that shapes are expressed in: the object's position and its turn about z.
glm::mat4 body_frame(const GameObject& o) {
  // The frame leaves out scale, z and tilt, so those stay in the matrix that place_shapes gets by
  // inverting it. For an object at (3, 2) turned 90 degrees, the world point (3, 3) comes out as
  // (1, 0) in the body's frame.
  const glm::vec3 p = o.transform().position();
  const float a = z_turn(o.transform().rotation());
  return glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, 0.0f)), a, glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

// Notes the velocity of every pair as it starts touching, before the solver changes it.
class PhysicsWorld::Listener final : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override {
    const Collider* a = collider_of(contact->GetFixtureA());
    const Collider* b = collider_of(contact->GetFixtureB());
    // The pair is keyed by collider ids, so a fixture without a collider cannot be recorded.
    if (!a || !b) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    const b2Body* ba = contact->GetFixtureA()->GetBody();
    const b2Body* bb = contact->GetFixtureB()->GetBody();
    // Sensor contacts have no manifold points, which leaves wm.points unset; the midpoint between
    // the two centres of mass stands in.
    const b2Vec2 at =
        contact->GetManifold()->pointCount > 0 ? wm.points[0] : 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    // Stored as the velocity of the higher id's side relative to the lower's.
    b2Vec2 v = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
    // Box2D may hand over the pair in either order. With a's id 7 and b's id 3, v starts as 3's
    // velocity relative to 7 and is flipped to 7's relative to 3.
    if (a->id_ > b->id_) v = -v;
    world_.approach_.emplace_back(pair_key(a->id_, b->id_), to_vec3(v));
  }

 private:
  PhysicsWorld& world_;
};

// Replaces Box2D's default rule altogether, so the filter fields have their own meaning here:
// categoryBits holds a layer index rather than a bit, and groupIndex is not a Box2D collision
// group.
class PhysicsWorld::Filter final : public b2ContactFilter {
 public:
  explicit Filter(const PhysicsWorld& world) : world_(world) {}
  // Called for every new pair of overlapping shapes, so it reads only the fixtures' own data
  // until a pair might be one of the ignored ones.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const b2Filter& a = fa->GetFilterData();
    const b2Filter& b = fb->GetFilterData();
    if (!rows_collide(a.categoryBits, b.categoryBits)) return false;
    // Both colliders of an ignored pair have a nonzero count of ignored pairs, so a zero on either
    // side settles the matter without a hash lookup.
    if (a.groupIndex == 0 || b.groupIndex == 0) return true;
    const Collider* ca = collider_of(fa);
    const Collider* cb = collider_of(fb);
    return !ca || !cb || !world_.ignored_.count(pair_key(ca->id_, cb->id_));
  }

 private:
  const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, Physics::kGravity))),
      filter_(std::make_unique<Filter>(*this)),
      listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactFilter(filter_.get());
  world_->SetContactListener(listener_.get());
  b2BodyDef ground;
  // The ground body is static, at the origin and unturned, so its local coordinates are world
  // coordinates. Its user data stays zero, which is how apply_teleports tells it from a
  // Rigidbody's body.
  ground_ = world_->CreateBody(&ground);
  live_worlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
  auto& worlds = live_worlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
  // The scene tears its objects down first, so these lists are normally empty by now.
  for (Rigidbody* rb : bodies_) {
    // The Box2D objects die with world_, so components that outlive it must not keep pointers to
    // them.
    rb->body_ = nullptr;
    rb->world_ = nullptr;
  }
  for (Collider* c : colliders_) {
    c->pending_ = false;
    c->static_body_ = nullptr;
    c->static_slot_ = static_cast<std::size_t>(-1);
    c->fixtures_.clear();
    c->owner_body_ = nullptr;
    c->world_ = nullptr;
  }
  for (Joint* j : joints_) {
    j->joint_ = j->extra_ = nullptr;
    j->world_ = nullptr;
  }
}

PhysicsWorld* PhysicsWorld::find(const Scene& scene) { return scene.find_system<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::of(Scene& scene) { return scene.system<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::gravity() const { return to_vec3(world_->GetGravity()); }

void PhysicsWorld::set_gravity(const glm::vec3& g) {
  // A NaN here would spread into every falling body's velocity and position on the next step.
  if (!finite(g)) return;
  world_->SetGravity(to_b2(g));
  // Box2D does not integrate sleeping bodies, so one at rest would ignore the new pull until
  // something else woke it.
  for (Rigidbody* rb : bodies_) rb->body_->SetAwake(true);
}

std::size_t PhysicsWorld::body_count() const { return bodies_.size(); }
std::size_t PhysicsWorld::joint_count() const { return made_joints_; }

// ---- bodies ----------------------------------------------------------------------------------

void PhysicsWorld::add_body(Rigidbody& rb) {
  if (rb.world_) return;
  GameObject& o = rb.game_object();
  glm::vec3 p = o.transform().position();
  glm::quat q = o.transform().rotation();
  // One NaN or infinity makes the whole sum non-finite, so a single test covers all four
  // components.
  if (!finite(p) || !std::isfinite(q.w + q.x + q.y + q.z)) {
    log::error("Rigidbody on \"", o.name(), "\": its object's pose is not a number; the body starts at the origin");
    p = glm::vec3(0.0f);
    q = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  const float angle = z_turn(q);
  // Box2D keeps just the angle about z; what remains of the rotation is stored here and multiplied
  // back in by sync_out. If the body starts at 30 degrees and reaches 50, the object shows its
  // first rotation turned by 20 more about z.
  rb.base_rotation_ = about_z(-angle) * q;
  rb.plane_z_ = p.z;
  const Rigidbody::Settings& s = rb.settings_;
  b2BodyDef def;
  def.type = static_cast<b2BodyType>(rb.box2d_type());
  def.position.Set(p.x, p.y);
  def.angle = angle;
  def.linearVelocity = to_b2(s.velocity);
  def.angularVelocity = s.freeze_rotation ? 0.0f : s.spin;
  def.linearDamping = s.drag;
  def.angularDamping = s.angular_drag;
  def.gravityScale = s.use_gravity ? 1.0f : 0.0f;
  def.fixedRotation = s.freeze_rotation;
  // Joint edges lead back to the Rigidbody through this pointer, so nothing but a Rigidbody's
  // address may be stored in a body's user data.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.world_ = this;
  rb.driven_ = false;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  // Needs body_ and world_ set, since shapes are created on the one and ownership is checked
  // through the other.
  adopt_colliders(rb);
  rb.apply_mass();
  // Taken last, so the next sync_in does not mistake the starting pose for a move by a script.
  rb.pose_stamp_ = pose_stamp(o);
}

void PhysicsWorld::remove_body(Rigidbody& rb) {
  if (rb.world_ != this) return;
  // DestroyBody would free the attached joints itself, leaving joint_ dangling and made_joints_
  // too high. The joints stay registered, so later steps try to make them again.
  for (Joint* j : joints_)
    if (j->joint_ && (j->joint_->GetBodyA() == rb.body_ || j->joint_->GetBodyB() == rb.body_)) unmake_joint(*j);
  std::vector<Collider*> carried;
  for (Collider* c : colliders_)
    if (c->owner_body_ == &rb) {
      carried.push_back(c);
      c->fixtures_.clear();  // they go with the body
      c->owner_body_ = nullptr;
    }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  // Must be cleared before the carried colliders are placed again: body_for accepts bodies whose
  // world_ is this one, so it now passes over rb and goes on to the parents.
  rb.world_ = nullptr;
  rb.driven_ = false;
  // The last body fills the gap, which makes removal constant-time but does not keep the order.
  // Removing slot 1 of 5 moves the body in slot 4 to slot 1.
  Rigidbody* last = bodies_.back();
  bodies_[rb.slot_] = last;
  last->slot_ = rb.slot_;
  bodies_.pop_back();
  // Colliders that stay in the world (only the body went) move to the next body up, or become static.
  if (rb.game_object().active_in_hierarchy())
    for (Collider* c : carried) place_shapes(*c, body_for(c->game_object()));
}

// Finds the nearest body at or above the object, skipping bodies that are not in this world. A
// null result means the collider is static.
Rigidbody* PhysicsWorld::body_for(const GameObject& object) const {
  for (const GameObject* g = &object; g; g = g->parent())
    for (auto& comp : g->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this) return rb;
  return nullptr;
}

// Walks the subtree and takes over shapes that so far were static or belonged to a body higher up.
// Pending colliders are left out because flush_pending looks up their body itself.
void PhysicsWorld::adopt_colliders(Rigidbody& rb) {
  std::vector<GameObject*> stack{&rb.game_object()};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g != &rb.game_object()) {
      Rigidbody* own = g->get_component<Rigidbody>();
      if (own && own->world_ == this) continue;  // that subtree has its own body
    }
    for (auto& comp : g->components())
      if (auto* c = dynamic_cast<Collider*>(comp.get());
          c && c->world_ == this && !c->pending_ && c->owner_body_ != &rb) {
        detach_shapes(*c);
        place_shapes(*c, &rb);
      }
    for (GameObject* child : g->children()) stack.push_back(child);
  }
}

// ---- colliders -------------------------------------------------------------------------------

void PhysicsWorld::add_collider(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  // Zero means no id yet. The id outlives remove_collider, so a collider that leaves and comes
  // back still matches its entries in ignored_.
  if (c.id_ == 0) c.id_ = next_collider_id_++;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  c.pending_ = true;
  pending_.push_back(&c);
}

void PhysicsWorld::flush_pending() {
  if (!pending_.empty()) {
    // Swapped out first, so a collider registered while these are being placed goes into a fresh
    // list instead of changing the one being walked.
    std::vector<Collider*> list;
    list.swap(pending_);
    for (Collider* c : list) {
      c->pending_ = false;
      place_shapes(*c, body_for(c->game_object()));
    }
  }
}

void PhysicsWorld::remove_collider(Collider& c) {
  if (c.world_ != this) return;
  if (c.pending_) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), &c), pending_.end());
    c.pending_ = false;
  }
  // Must come before the static body is destroyed, because DestroyBody frees its fixtures and
  // detach_shapes would then touch dead ones.
  detach_shapes(c);
  if (c.static_body_) {
    world_->DestroyBody(c.static_body_);
    c.static_body_ = nullptr;
  }
  Collider* last = colliders_.back();
  colliders_[c.slot_] = last;
  last->slot_ = c.slot_;
  colliders_.pop_back();
  c.world_ = nullptr;
}

// Builds the collider's shapes on rb, on its own static body, or on the shared ground, in that
// order of preference. Any earlier fixtures must be gone already: the list is overwritten, and old
// ones would stay in Box2D with no owner.
void PhysicsWorld::place_shapes(Collider& c, Rigidbody* rb) {
  if (rb && c.static_body_) {
    world_->DestroyBody(c.static_body_);  // it joins a body: its own static one is not needed
    c.static_body_ = nullptr;
  }
  b2Body* target = rb ? rb->body_ : c.static_body_ ? c.static_body_ : ground_;
  // The frame has to describe the same body as target, or the shapes land in the wrong place; the
  // ground's is the identity.
  const glm::mat4 frame = rb               ? body_frame(rb->game_object())
                          : c.static_body_ ? body_frame(c.game_object())
                                           : glm::mat4(1.0f);
  const glm::mat4 to_body = glm::inverse(frame) * c.game_object().transform().local_to_world();
  ShapeBuilder builder(*target, c, to_body, rb && !rb->is_kinematic());
  c.build(builder);
  c.fixtures_ = std::move(builder.fixtures());
  c.owner_body_ = rb;
  if (rb) {
    // The set of fixtures has changed, so the body's mass has to be worked out again.
    rb->apply_mass();
  } else if (!c.fixtures_.empty()) {
    // Listed so that follow_static_moves can notice when the object moves. A collider that built
    // no shapes keeps slot -1 and is not watched.
    c.static_slot_ = statics_.size();
    statics_.push_back({&c, &c.game_object(), pose_stamp(c.game_object())});
  }
}

// Undoes place_shapes but leaves static_body_ alone, so the collider can be placed on it again;
// remove_collider destroys that body.
void PhysicsWorld::detach_shapes(Collider& c) {
  if (c.static_slot_ != static_cast<std::size_t>(-1)) {
    Static& moved = statics_[c.static_slot_] = statics_.back();
    // When c is itself the last entry this writes c's own slot back, so the reset to -1 has to
    // come afterwards.
    moved.collider->static_slot_ = c.static_slot_;
    statics_.pop_back();
    c.static_slot_ = static_cast<std::size_t>(-1);
  }
  if (!c.fixtures_.empty()) {
    // Every fixture of a collider was built on one target body, so the first one names the body
    // for all.
    b2Body* b = c.fixtures_.front()->GetBody();
    for (b2Fixture* f : c.fixtures_) b->DestroyFixture(f);
    c.fixtures_.clear();
  }
  // Remembered before the link is cut, and its mass is updated after the fixtures are gone so they
  // no longer count.
  Rigidbody* rb = c.owner_body_;
  c.owner_body_ = nullptr;
  if (rb) rb->apply_mass();
}

void PhysicsWorld::refilter(Collider& c) {
  for (b2Fixture* f : c.fixtures_) {
    f->Refilter();
    // Contacts between sleeping bodies are never updated: wake it so a new pair can touch.
    f->GetBody()->SetAwake(true);
  }
}

void PhysicsWorld::refilter_layers(LayerMask layers) {
  // Each layer is an index into the mask: with layers 0b100100, a collider on layer 5 shifts to 1
  // and is refiltered, while one on layer 4 shifts to 0b10 and is skipped.
  for (Collider* c : colliders_)
    if (!c->fixtures_.empty() && ((layers >> layer_of(*c->fixtures_.front())) & 1u)) refilter(*c);
}

void PhysicsWorld::ignore_collision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  // Either collider may not have entered the world yet, so ids are handed out here as well.
  if (a.id_ == 0) a.id_ = next_collider_id_++;
  if (b.id_ == 0) b.id_ = next_collider_id_++;
  const std::uint64_t key = pair_key(a.id_, b.id_);
  const bool changed = ignore ? ignored_.insert(key).second : ignored_.erase(key) > 0;
  // A repeated call must not touch the counts below, or one later restore would not bring them
  // back to zero.
  if (!changed) return;
  for (Collider* c : {&a, &b}) {
    // Counted per collider, since one can be in several pairs. After ignoring A-B and A-C, A has
    // 2; restoring A-B leaves A at 1 and still flagged, while B drops to 0.
    c->ignored_pairs_ += ignore ? 1 : -1;
    const b2Filter f = filter_for(c->game_object().layer(), c->ignored_pairs_ > 0);
    for (b2Fixture* fixture : c->fixtures_) fixture->SetFilterData(f);
    refilter(*c);
  }
}

bool PhysicsWorld::is_ignoring(const Collider& a, const Collider& b) const {
  return a.id_ != 0 && b.id_ != 0 && ignored_.count(pair_key(a.id_, b.id_));
}

// ---- joints ----------------------------------------------------------------------------------

void PhysicsWorld::add_joint(Joint& j) {
  if (j.world_) return;
  j.world_ = this;
  j.slot_ = joints_.size();
  joints_.push_back(&j);  // made at the next flush, once both bodies are there
}

void PhysicsWorld::remove_joint(Joint& j) {
  if (j.world_ != this) return;
  unmake_joint(j);
  Joint* last = joints_.back();
  joints_[j.slot_] = last;
  last->slot_ = j.slot_;
  joints_.pop_back();
  j.world_ = nullptr;
}

void PhysicsWorld::try_make_joints() {
  for (std::size_t i = 0; i < joints_.size(); ++i)
    if (!joints_[i]->joint_) make_joint(*joints_[i]);
}

void PhysicsWorld::make_joint(Joint& j) {
  // Joints that cannot be made yet are tried again on each step, so a return here means waiting,
  // and the reported flag keeps the log to one line per joint.
  if (j.joint_) return;
  Rigidbody* own = j.body();
  if (!own) {
    if (!j.reported_missing_body_)
      log::error("joint on \"", j.game_object().name(), "\" needs a Rigidbody on the same object; it holds nothing");
    j.reported_missing_body_ = true;
    return;
  }
  // Not an error: the body exists but has not entered this world, so the joint waits for it
  // quietly.
  if (own->world_ != this) return;
  Rigidbody* other = j.connected_body.get();
  // An empty reference with generation 0 was never set and ties the joint to the ground below. One
  // that did point at a body must not fall through, or the joint would pin its object to the
  // world.
  if (!other && j.connected_body.handle().generation != 0) return;  // its body is gone for good
  // Box2D does not allow a joint between a body and itself.
  if (other == own) {
    if (!j.reported_missing_body_) log::error("joint on \"", j.game_object().name(), "\" is connected to its own body");
    j.reported_missing_body_ = true;
    return;
  }
  if (other && other->world_ != this) return;  // made when that body arrives
  b2Body* a = other ? other->body_ : ground_;
  b2Body* b = own->body_;
  const glm::vec3 grip = j.game_object().transform().transform_point(finite(j.anchor) ? j.anchor : glm::vec3(0.0f));
  JointFrame frame;
  frame.connected = a;
  frame.own = b;
  frame.own_anchor = to_vec2(b->GetLocalPoint(to_b2(grip)));
  // By default both sides grip the same world point, so the joint starts without tension. A
  // connected anchor set by hand is in the other object's space, or in world space when the joint
  // holds to the ground.
  glm::vec3 connected_grip = grip;
  if (!j.auto_configure_connected_anchor)
    connected_grip = !finite(j.connected_anchor) ? grip
                     : other                     ? other->game_object().transform().transform_point(j.connected_anchor)
                                                 : j.connected_anchor;
  frame.connected_anchor = to_vec2(a->GetLocalPoint(to_b2(connected_grip)));
  // Follows Box2D's convention of body B minus body A: own at 50 degrees and the other at 20 give
  // 30.
  frame.reference_angle = b->GetAngle() - a->GetAngle();
  j.joint_ = j.create(*world_, frame);
  // If create returned nothing, the joint stays uncounted and fixed_step tries it again.
  if (j.joint_) {
    j.joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&j);
    ++made_joints_;
  }
}

void PhysicsWorld::unmake_joint(Joint& j) {
  if (!j.joint_) return;
  // Both bodies and the flag are read now because DestroyJoint frees the joint.
  b2Body* a = j.joint_->GetBodyA();
  b2Body* b = j.joint_->GetBodyB();
  const bool kept_apart = !j.joint_->GetCollideConnected();
  if (j.extra_) world_->DestroyJoint(j.extra_);
  world_->DestroyJoint(j.joint_);
  j.joint_ = j.extra_ = nullptr;
  // While a joint is registered but not made, this count is below joints_.size(), which is what
  // makes fixed_step call try_make_joints.
  --made_joints_;
  // Box2D never paired the shapes of the two bodies; let the broad phase look again.
  if (kept_apart)
    for (b2Body* body : {a, b})
      if (body != ground_)
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

}  // namespace engine
