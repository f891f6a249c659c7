#include "game/bike/rider_prefab.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh/shapes.h"
#include "game/bike/bike_parts.h"
#include "game/bike/bike_tags.h"

namespace game {
namespace {

namespace names = bike_names;
using bike_parts::Bar;
using bike_parts::bar_between;

// Shares of the rider's mass; they add up to 1.
constexpr float kHipsShare = 0.22f, kTorsoShare = 0.32f, kHeadShare = 0.10f;
constexpr float kArmShare = 0.06f, kThighShare = 0.08f, kShinShare = 0.04f;

glm::vec2 along(float degrees_from_up, float length) {
  const float r = glm::radians(degrees_from_up);
  return {std::sin(r) * length, std::cos(r) * length};
}

class RiderBuilder {
 public:
  RiderBuilder(engine::Scene& scene, engine::Rigidbody& frame, const BikeDef& def)
      : scene_(scene),
        frame_(frame),
        def_(def),
        s_(def.rider_scale),
        suit_(engine::Material::make(def.look.suit)),
        boots_(engine::Material::make(def.look.trim)) {
    body_.angular_drag = def.angular_drag;
    body_.max_angular_velocity = def.frame_max_angular_velocity;
  }

  RiderParts build(engine::GameObject& root, const RiderMounts& m) {
    RiderParts out;
    engine::GameObject& rider = scene_.create(names::kRider, &root);
    out.rider = &rider;

    // Where the body parts meet, from the seat up and from the pegs and bar in.
    const glm::vec2 hips_at = m.seat + glm::vec2(0.0f, 0.09f * s_);
    const float lean = 22.0f;  // the torso leans forward by this much, degrees
    const glm::vec2 waist = hips_at + glm::vec2(0.0f, 0.04f * s_);
    const glm::vec2 shoulder = waist + along(lean, 0.46f * s_);
    const glm::vec2 neck = shoulder + along(lean * 0.5f, 0.06f * s_);
    const glm::vec2 head_at = neck + along(lean * 0.5f, 0.15f * s_);
    const glm::vec2 hip_joint = hips_at + glm::vec2(0.03f * s_, -0.02f * s_);
    const glm::vec2 knee(m.peg.x + 0.22f * s_, std::max(hip_joint.y - 0.02f * s_, m.peg.y + 0.3f * s_));

    // 0 hips: a block on the seat, driven toward the lean targets.
    engine::GameObject& hips = part(rider, names::kHips, hips_at, 0.0f, kHipsShare);
    auto& hips_box = hips.add_component<engine::BoxCollider>();
    hips_box.size = {0.26f * s_, 0.18f * s_, 0.3f * s_};
    bike_parts::draw_on(hips, engine::make_box({0.26f * s_, 0.18f * s_, 0.34f * s_}), suit_);
    auto& drive = hips.add_component<engine::ConfigurableJoint>();
    drive.connected_body = &frame_;
    // Firm enough to carry the upper body through landings, soft enough to lean.
    drive.set_drive({def_.hips_spring_hz, def_.rider_mass * 9.81f * 4.0f, def_.rider_mass * 6.0f});
    out.hips = &drive;

    // 1 torso: a solid shell for the ragdoll, and the trigger that covers body and head.
    const Bar torso_bar = bar_between(waist, shoulder);
    engine::GameObject& torso = part(rider, names::kTorso, torso_bar.middle, torso_bar.angle_deg, kTorsoShare);
    const float torso_r = 0.12f * s_;
    bike_parts::draw_on(torso, engine::make_capsule(torso_r, torso_bar.length + 2.0f * torso_r, engine::Axis::x),
                        suit_);
    engine::GameObject& shell = scene_.create("torso shell", &torso);
    capsule(shell, torso_bar.length + torso_r, torso_r * 0.9f);
    // The trigger reaches from the hips over the helmet, so a landing on the head counts.
    const float reach = glm::length(head_at - waist) + 0.14f * s_;
    auto& sense = capsule(torso, reach + 0.1f * s_, 0.16f * s_);
    sense.set_trigger(true);
    sense.center = {(reach - torso_bar.length) * 0.5f, 0.0f, 0.0f};
    hinge(torso, hips, {-torso_bar.length * 0.5f, 0.0f, 0.0f}, -35.0f, 50.0f);
    out.torso = &torso;

    // 2 head: a helmet with a visor.
    engine::GameObject& head = part(rider, names::kHead, head_at, 0.0f, kHeadShare);
    const float head_r = 0.13f * s_;
    head.add_component<engine::CircleCollider>().radius = head_r;
    bike_parts::draw_on(head, engine::make_capsule(head_r, 2.0f * head_r, engine::Axis::y),
                        engine::Material::make(def_.look.helmet));
    bike_parts::add_visual(scene_, head, "visor", engine::make_box({0.06f * s_, 0.09f * s_, 0.2f * s_}),
                           engine::Material::make(def_.look.visor), {head_r * 0.75f, 0.01f * s_, 0.0f});
    hinge(head, torso, glm::vec3(neck - head_at, 0.0f), -30.0f, 30.0f);

    // 3, 4 arms: shoulder to bar, each held on the bar by its hand.
    out.leftHand = &arm(rider, names::kLeftArm, shoulder, m.handlebar, -0.16f * s_, torso);
    out.rightHand = &arm(rider, names::kRightArm, shoulder, m.handlebar, 0.16f * s_, torso);
    // 5, 6 legs: thigh and shin, the foot on the peg.
    out.leftFoot = &leg(rider, names::kLeftLeg, hip_joint, knee, m.peg, -0.12f * s_, hips);
    out.rightFoot = &leg(rider, names::kRightLeg, hip_joint, knee, m.peg, 0.12f * s_, hips);
    return out;
  }

 private:
  // A rider body part: tagged and layered for the scripts and the collision rules.
  engine::GameObject& part(engine::GameObject& parent, const std::string& name, glm::vec2 at, float angle_deg,
                           float share) {
    engine::GameObject& o = bike_parts::make_object(scene_, parent, name, glm::vec3(at, 0.0f), angle_deg);
    tag(o);
    bike_parts::BodySettings b = body_;
    b.mass = def_.rider_mass * share;
    bike_parts::add_body(o, b);
    return o;
  }

  void tag(engine::GameObject& o) const {
    o.set_tag(names::kRiderTag);
    o.set_layer(engine::Physics::layer(names::kRagdollLayer));
  }

  engine::CapsuleCollider& capsule(engine::GameObject& o, float height, float radius) const {
    tag(o);
    auto& c = o.add_component<engine::CapsuleCollider>();
    c.direction = 0;
    c.height = height;
    c.radius = radius;
    return c;
  }

  engine::HingeJoint& hinge(engine::GameObject& o, engine::GameObject& to, const glm::vec3& local_anchor, float min_deg,
                            float max_deg) {
    auto& j = o.add_component<engine::HingeJoint>();
    j.connected_body = to.get_component<engine::Rigidbody>();
    j.anchor = local_anchor;
    j.set_limits({min_deg, max_deg});
    j.set_use_limits(true);
    return j;
  }

  // A bar-shaped limb between two points; `depth` puts the left and right ones on either side.
  engine::GameObject& limb(engine::GameObject& parent, const std::string& name, glm::vec2 a, glm::vec2 b, float radius,
                           float share, float depth, const engine::MaterialPtr& look) {
    const Bar bar = bar_between(a, b);
    engine::GameObject& o = part(parent, name, bar.middle, bar.angle_deg, share);
    capsule(o, bar.length + radius, radius);
    bike_parts::add_visual(scene_, o, name + " look",
                           engine::make_capsule(radius, bar.length + 2.0f * radius, engine::Axis::x), look,
                           {0.0f, 0.0f, depth});
    return o;
  }

  engine::HingeJoint& arm(engine::GameObject& rider, const char* name, glm::vec2 shoulder, glm::vec2 bar, float depth,
                          engine::GameObject& torso) {
    const float r = 0.05f * s_;
    engine::GameObject& a = limb(rider, name, shoulder, bar, r, kArmShare, depth, suit_);
    const float half = glm::length(bar - shoulder) * 0.5f;
    bike_parts::add_visual(scene_, a, "glove", engine::make_capsule(r * 1.3f, r * 2.6f, engine::Axis::y), boots_,
                           {half, 0.0f, depth});
    hinge(a, torso, {-half, 0.0f, 0.0f}, -120.0f, 120.0f);
    // The hand's grip on the bar: one of the joints a crash destroys.
    auto& hand = a.add_component<engine::HingeJoint>();
    hand.connected_body = &frame_;
    hand.anchor = {half, 0.0f, 0.0f};
    return hand;
  }

  engine::HingeJoint& leg(engine::GameObject& rider, const char* name, glm::vec2 hip, glm::vec2 knee, glm::vec2 peg,
                          float depth, engine::GameObject& hips) {
    engine::GameObject& holder = scene_.create(name, &rider);
    const float r = 0.065f * s_;
    engine::GameObject& thigh = limb(holder, std::string(name) + " thigh", hip, knee, r, kThighShare, depth, suit_);
    const float thigh_half = glm::length(knee - hip) * 0.5f;
    hinge(thigh, hips, {-thigh_half, 0.0f, 0.0f}, -80.0f, 60.0f);
    engine::GameObject& shin =
        limb(holder, std::string(name) + " shin", knee, peg, r * 0.85f, kShinShare, depth, boots_);
    const float shin_half = glm::length(peg - knee) * 0.5f;
    hinge(shin, thigh, {-shin_half, 0.0f, 0.0f}, -10.0f, 130.0f);
    // The foot on the peg: one of the joints a crash destroys.
    auto& foot = shin.add_component<engine::HingeJoint>();
    foot.connected_body = &frame_;
    foot.anchor = {shin_half, 0.0f, 0.0f};
    return foot;
  }

  engine::Scene& scene_;
  engine::Rigidbody& frame_;
  const BikeDef& def_;
  float s_;
  bike_parts::BodySettings body_;
  engine::MaterialPtr suit_, boots_;
};

}  // namespace

RiderParts build_rider(engine::Scene& scene, engine::GameObject& root, engine::Rigidbody& frame, const BikeDef& def,
                       const RiderMounts& mounts) {
  return RiderBuilder(scene, frame, def).build(root, mounts);
}

}  // namespace game
