/*
 * Assembles a whole motorcycle in the scene from a BikeDef. Layout first turns the sizes into key
 * points; BikeBuilder then makes the bodies in the order of their joints, frame, forks, wheels,
 * because each joint needs the body it hangs on. On the way it notes the flame and dirt effects,
 * and at the end it wires the parts into the controller. The root stays inactive during all of
 * this and is switched on last, if the options ask for it.
 */
#include "game/bike/bike_prefab.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/colliders.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/slider_joint.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/particles/particle_system.h"
#include "game/audio/engine_sound.h"
#include "game/bike/bike_hud.h"
#include "game/bike/bike_parts.h"
#include "game/bike/bike_tags.h"
#include "game/bike/motorcycle_controller.h"
#include "game/bike/play_on_show.h"
#include "game/bike/rider_prefab.h"
#include "game/bike/suspension.h"

namespace game {
namespace {

namespace names = bike_names;
using bike_parts::add_visual;
using bike_parts::bar_between;
using engine::GameObject;
using engine::make_box;
using engine::Material;
using glm::vec2;
using glm::vec3;

// The key points of a machine, in the root's space (the frame's centre at the origin).
struct Layout {
  // The axles lie half a wheel base either side of the origin: base 1.4 and drop 0.42 put them at
  // (-0.7, -0.42) and (0.7, -0.42).
  explicit Layout(const BikeDef& d) {
    const float rake = glm::radians(d.fork_rake_deg);
    rear_axle = {-d.wheel_base * 0.5f, -d.wheel_drop};
    front_axle = {d.wheel_base * 0.5f, -d.wheel_drop};
    // The fork climbs from the axle to the height of the frame's top edge, and its lean makes it
    // longer than that climb: (0.42 + 0.14) / cos(20°) is about 0.596.
    fork_length = (d.wheel_drop + d.frame_height * 0.5f) / std::cos(rake);
    // A positive rake tips the top backwards: with the default sizes it lands near (0.496, 0.14),
    // against the axle's x of 0.7.
    fork_top = front_axle + fork_length * vec2(-std::sin(rake), std::cos(rake));
    pivot = {-0.12f * d.frame_length, -d.frame_height * 0.5f + 0.04f};
    mounts.seat = {-0.2f * d.frame_length, d.frame_height * 0.5f + 0.03f};
    mounts.handlebar = fork_top + vec2(-0.06f, 0.2f * d.rider_scale);
    mounts.peg = {-0.05f * d.frame_length, -d.frame_height * 0.5f - 0.02f};
  }
  vec2 rear_axle, front_axle, fork_top, pivot;
  float fork_length;
  RiderMounts mounts;
};

// Serves a single build call. It keeps references to the scene and the definition, so both must
// outlive it, and the parts of one colour share one material.
class BikeBuilder {
 public:
  BikeBuilder(engine::Scene& scene, const BikeDef& def)
      : scene_(scene),
        def_(def),
        at_(def),
        paint_(Material::make(def.look.frame)),
        trim_(Material::make(def.look.trim)),
        tyre_(Material::make(def.look.tyre)),
        rim_(Material::make(def.look.rim)),
        metal_(Material::make(glm::vec4(0.62f, 0.63f, 0.66f, 1.0f))) {
    // The frame's values are the template for the other bodies made here: forks and wheels copy
    // them and replace what differs.
    frame_settings_.mass = def.frame_mass;
    frame_settings_.angular_drag = def.angular_drag;
    frame_settings_.max_angular_velocity = def.frame_max_angular_velocity;
  }

  void build(GameObject& root, Motorcycle_Controller& ctl, const BikeOptions& options) {
    engine::Rigidbody& body = frame(root);
    engine::Rigidbody& front_fork = fork_front(root, body);
    engine::Rigidbody& rear_fork = fork_rear(root, body);
    engine::Rigidbody& front_wheel = wheel(root, names::kFrontWheel, at_.front_axle, def_.front_radius, front_fork);
    engine::Rigidbody& rear_wheel = wheel(root, names::kRearWheel, at_.rear_axle, def_.rear_radius, rear_fork);
    const RiderParts rider = build_rider(scene_, root, body, def_, at_.mounts);
    // Without the HUD option the empty BikeHud leaves the controller's nosFillImage null.
    const BikeHud hud = options.hud ? build_bike_hud(scene_, root) : BikeHud{};
    GameObject& buttons = build_touch_buttons(scene_, root);
    // The buttons are built for every bike and only hidden when it is not touch-steered, so the
    // controller gets a holder either way.
    buttons.set_active(options.forMobile);

    ctl.speed = def_.speed;
    ctl.leanBackwardTargetPosition = def_.lean_backward;
    ctl.leanForwardTargetPosition = def_.lean_forward;
    ctl.forMobile = options.forMobile;
    ctl.is2D = options.is2D;
    ctl.body = &body;
    ctl.frontFork = &front_fork;
    ctl.rearFork = &rear_fork;
    ctl.frontWheel = &front_wheel;
    ctl.rearWheel = &rear_wheel;
    ctl.leftHand = rider.leftHand;
    ctl.rightHand = rider.rightHand;
    ctl.leftFoot = rider.leftFoot;
    ctl.rightFoot = rider.rightFoot;
    ctl.hips = rider.hips;
    ctl.mobileButtons = &buttons;
    // dirt_ was set by fork_rear and flame_ by frame, so these lines must come after both calls.
    ctl.dirt = dirt_;
    ctl.Particle1 = flame_;
    ctl.nosFillImage = hud.nitro;
    ctl.scoreTextColor = score_text_color();
  }

 private:
  // Used for the parts made here that carry colliders: frame, forks and wheels. build_bike puts
  // the root on the same layer.
  void motorcycle_part(GameObject& o) const { o.set_layer(engine::Physics::layer(names::kMotorcycleLayer)); }

  // 0: the frame, with the engine, the nitro flame, the flip effects and the bodywork.
  engine::Rigidbody& frame(GameObject& root) {
    const float L = def_.frame_length, H = def_.frame_height;
    GameObject& o = bike_parts::make_object(scene_, root, names::kBody, vec3(0.0f));
    o.set_tag(names::kFrameTag);
    motorcycle_part(o);
    o.add_component<engine::BoxCollider>().size = {L, H, 0.3f};
    engine::Rigidbody& rb = bike_parts::add_body(o, frame_settings_);
    // The centre of mass need not lie inside the box: by default the box ends at y = -0.14, while
    // the mass sits at -0.52, 0.1 below the axles.
    rb.set_center_of_mass(glm::vec3(def_.frame_center_of_mass, 0.0f));
    rb.set_inertia(def_.frame_inertia);

    // 0 engine block.
    add_visual(scene_, o, "engine block", make_box({0.32f * L, 0.3f, 0.26f}), metal_,
               {0.02f * L, -H * 0.5f - 0.06f, 0.0f});
    // 1 Particle1: the nitro flame out of the exhaust, shown while nitro burns.
    GameObject& flame = bike_parts::make_object(scene_, o, names::kNitroFlame, {-0.5f * L - 0.2f, 0.04f, 0.0f});
    flame.add_component<engine::ParticleSystem>(engine::ParticlePreset::nitro_flame);
    flame.add_component<PlayOnShow>();
    // Inactive from the start, so no flame shows until the object is switched on. That is why the
    // controller is given the object and not its particle system.
    flame.set_active(false);
    flame_ = &flame;
    // 2, 3: one bright star when a flip lands.
    flip_effect(o, names::kBackflipParticle, glm::vec4(1.0f, 0.84f, 0.3f, 1.0f));
    flip_effect(o, names::kFrontflipParticle, glm::vec4(0.55f, 0.9f, 1.0f, 1.0f));

    // The bodywork: tank, side panel, seat, exhaust and rear fender.
    add_visual(scene_, o, "frame tube", make_box({L * 0.95f, H * 0.45f, 0.12f}), trim_, {0.0f, 0.0f, 0.0f});
    add_visual(scene_, o, "tank", make_box({0.38f * L, 0.2f, 0.3f}), paint_, {0.16f * L, H * 0.5f, 0.0f});
    add_visual(scene_, o, "side panel", make_box({0.36f * L, H * 0.8f, 0.28f}), paint_, {-0.28f * L, 0.02f, 0.0f});
    // Drawn at the very point the rider builder gets as its seat, so the two move together when
    // the frame's size changes.
    add_visual(scene_, o, "seat", make_box({0.48f * L, 0.07f, 0.26f}), trim_,
               {at_.mounts.seat.x, at_.mounts.seat.y, 0.0f});
    add_visual(scene_, o, "rear fender", make_box({0.42f * L, 0.05f, 0.2f}), paint_,
               {-0.52f * L, H * 0.5f + 0.02f, 0.0f}, 8.0f);
    add_visual(scene_, o, "exhaust", engine::make_cylinder(0.05f, 0.5f * L, engine::Axis::x), metal_,
               {-0.4f * L, 0.02f, 0.16f});
    // The engine sound comes from the frame.
    AddEngineSound(o);
    return rb;
  }

  // Equal ends on lifetime, speed and size take the variation out of the preset's ranges. The
  // backflip and frontflip effects thus differ only in name and colour.
  void flip_effect(GameObject& parent, const char* name, const glm::vec4& colour) {
    GameObject& o = bike_parts::make_object(scene_, parent, name, {0.0f, 0.6f, -0.4f});
    engine::ParticleSettings s = engine::ParticleSettings::preset(engine::ParticlePreset::flip_sparkles);
    s.lifetime = {0.9f, 0.9f};
    s.speed = {1.2f, 1.2f};
    s.size = {0.9f, 0.9f};
    s.end_size = 1.8f;
    s.spread = 0.0f;
    s.gravity = glm::vec3(0.0f);
    s.colors = {colour};
    o.add_component<engine::ParticleSystem>(s);
  }

  // 1: the front fork slides along its own raked axis on a spring.
  engine::Rigidbody& fork_front(GameObject& root, engine::Rigidbody& frame) {
    // The object's origin is the middle of the fork and it is turned by the rake, so in its own
    // space the axle is at y = -fork_length / 2 and the top at +fork_length / 2. The drawn parts
    // below are placed by that.
    const vec2 middle = (at_.front_axle + at_.fork_top) * 0.5f;
    GameObject& o = bike_parts::make_object(scene_, root, names::kFrontFork, vec3(middle, 0.0f), def_.fork_rake_deg);
    motorcycle_part(o);
    o.add_component<engine::BoxCollider>().size = {0.08f, at_.fork_length, 0.2f};
    engine::Rigidbody& rb = bike_parts::add_body(o, fork_settings());
    auto& slide = o.add_component<engine::SliderJoint>();
    slide.connected_body = &frame;
    slide.axis = {0.0f, 1.0f, 0.0f};
    // The travel is uneven about rest: a front_travel of 0.12 gives limits of -0.036 and 0.12.
    slide.set_limits(-0.3f * def_.front_travel, def_.front_travel);
    slide.set_use_limits(true);
    slide.set_spring(fork_spring(def_, def_.fork_mass, 0.45f));

    const float len = at_.fork_length;
    // The tubes stand either side of the wheel: each is 0.04 thick, so its inner face is at 0.07,
    // just clear of the tyre's 0.065.
    for (float z : {-0.09f, 0.09f})
      add_visual(scene_, o, "fork tube", make_box({0.05f, len, 0.04f}), metal_, {0.0f, -0.02f, z});
    add_visual(scene_, o, "triple clamp", make_box({0.1f, 0.05f, 0.24f}), trim_, {0.0f, len * 0.5f - 0.04f, 0.0f});
    add_visual(scene_, o, "handlebar", make_box({0.04f, 0.04f, 0.62f}), trim_, {-0.02f, len * 0.5f + 0.12f, 0.0f});
    add_visual(scene_, o, "number plate", make_box({0.05f, 0.2f, 0.22f}), paint_, {0.06f, len * 0.5f - 0.02f, 0.0f});
    // Turned back by the rake so that it lies level, and set 0.06 beyond the tyre's radius,
    // measured from the axle up the fork.
    add_visual(scene_, o, "front fender", make_box({0.36f, 0.04f, 0.16f}), paint_,
               {0.02f, -len * 0.5f + def_.front_radius + 0.06f, 0.0f}, -def_.fork_rake_deg);
    return rb;
  }

  // 2: the swingarm from the pivot to past the rear axle; it slides up and down on a spring.
  engine::Rigidbody& fork_rear(GameObject& root, engine::Rigidbody& frame) {
    // The direction below divides by the bar's length, so the pivot and the rear axle have to lie
    // apart.
    const auto arm = bar_between(at_.pivot, at_.rear_axle);
    // Placed but not turned: the object's y axis stays upright for the slide, and the bar's slope
    // goes into the collider's points and the drawn arm instead.
    GameObject& o = bike_parts::make_object(scene_, root, names::kRearFork, vec3(arm.middle, 0.0f));
    motorcycle_part(o);
    // The bar runs 0.06 m past the axle, so the ground ray (cast from the axle) starts inside it.
    const vec2 dir = (at_.rear_axle - at_.pivot) / arm.length;
    // The bar's direction turned by 90 degrees and scaled to 0.04, which makes the bar 0.08 thick.
    const vec2 side(-dir.y * 0.04f, dir.x * 0.04f);
    const vec2 a = at_.pivot - arm.middle, b = at_.rear_axle + dir * 0.06f - arm.middle;
    // The corners run once round the outline; swapping two neighbours would make its edges cross.
    o.add_component<engine::PolygonCollider>().points = {a + side, a - side, b - side, b + side};
    engine::Rigidbody& rb = bike_parts::add_body(o, fork_settings());
    auto& slide = o.add_component<engine::SliderJoint>();
    slide.connected_body = &frame;
    slide.axis = {0.0f, 1.0f, 0.0f};
    slide.set_limits(-0.3f * def_.rear_travel, def_.rear_travel);
    slide.set_use_limits(true);
    slide.set_spring(fork_spring(def_, def_.fork_mass, 0.55f));

    // 0 dirt, thrown back off the tyre where it meets the ground.
    const vec2 contact = at_.rear_axle - arm.middle + vec2(-0.1f, -def_.rear_radius + 0.05f);
    GameObject& dirt = bike_parts::make_object(scene_, o, names::kDirt, vec3(contact, 0.0f));
    auto& ps = dirt.add_component<engine::ParticleSystem>(engine::ParticlePreset::dirt);
    ps.settings.play_on_awake = true;
    dirt_ = &ps;

    // Centred on the middle, the drawn arm overshoots by 0.03 at each end, whereas the collider
    // has its whole 0.06 past the axle.
    add_visual(scene_, o, "swingarm", make_box({arm.length + 0.06f, 0.07f, 0.2f}), metal_, vec3(0.0f), arm.angle_deg);
    add_visual(scene_, o, "shock", make_box({0.06f, 0.3f, 0.06f}), paint_, {0.08f, 0.12f, 0.0f}, 20.0f);
    return rb;
  }

  // 3, 4: a wheel turning on its fork; spokes show it spin.
  engine::Rigidbody& wheel(GameObject& root, const char* name, vec2 axle, float radius, engine::Rigidbody& fork) {
    // A child of the root and not of the fork: the hinge below is what ties the wheel to its fork.
    GameObject& o = bike_parts::make_object(scene_, root, name, vec3(axle, 0.0f));
    o.set_tag(names::kWheelTag);
    motorcycle_part(o);
    auto& disc = o.add_component<engine::CircleCollider>();
    disc.radius = radius;
    disc.set_friction(def_.tyre_friction);
    disc.set_bounciness(def_.tyre_bounce);
    bike_parts::BodySettings s = frame_settings_;
    s.mass = def_.wheel_mass;
    s.angular_drag = def_.wheel_angular_drag;
    // The wheel must not inherit the frame's cap: at a radius of 0.3, 7 rad/s is only 2.1 m/s at
    // the rim, while a speed of 60 allows 18 m/s.
    s.max_angular_velocity = def_.speed;
    engine::Rigidbody& rb = bike_parts::add_body(o, s);
    auto& axle_joint = o.add_component<engine::HingeJoint>();
    axle_joint.connected_body = &fork;

    bike_parts::draw_on(o, engine::make_cylinder(radius, 0.13f, engine::Axis::z, 28), tyre_);
    // The widths step up from 0.13 for the tyre to 0.14 for the rim, 0.16 for the spokes and 0.2
    // for the hub, so each stands out from the one before instead of being hidden in it.
    add_visual(scene_, o, "rim", engine::make_cylinder(radius * 0.74f, 0.14f, engine::Axis::z, 28), rim_);
    add_visual(scene_, o, "hub", engine::make_cylinder(radius * 0.16f, 0.2f, engine::Axis::z, 12), metal_);
    // Three bars through the centre look like six spokes. At 1.4 radii long they end inside the
    // rim, which is 1.48 radii across.
    for (float angle : {0.0f, 60.0f, 120.0f})
      add_visual(scene_, o, "spoke", make_box({radius * 1.4f, 0.03f, 0.16f}), tyre_, vec3(0.0f), angle);
    return rb;
  }

  // Drag and turning cap stay the frame's; only the mass is the fork's own.
  bike_parts::BodySettings fork_settings() const {
    bike_parts::BodySettings s = frame_settings_;
    s.mass = def_.fork_mass;
    return s;
  }

  engine::Scene& scene_;
  const BikeDef& def_;
  Layout at_;
  engine::MaterialPtr paint_, trim_, tyre_, rim_, metal_;
  bike_parts::BodySettings frame_settings_;
  // Null until frame() has run, as dirt_ is until fork_rear() has.
  GameObject* flame_ = nullptr;
  engine::ParticleSystem* dirt_ = nullptr;
};

}  // namespace

float ride_height(const BikeDef& def) { return def.wheel_drop + std::max(def.front_radius, def.rear_radius); }

engine::GameObject& build_bike(engine::Scene& scene, int index, engine::GameObject* parent, const glm::vec3& position,
                               const BikeOptions& options) {
  // The loaded definition is a temporary that lives until the call returns, which is long enough
  // because the builder that refers to it is gone by then.
  return build_bike(scene, load_bike(index), parent, position, options);
}

engine::GameObject& build_bike(engine::Scene& scene, const BikeDef& def, engine::GameObject* parent,
                               const glm::vec3& position, const BikeOptions& options) {
  // The rider's parts overlap each other in the course plane: they are held apart by their
  // joints, not by contacts.
  engine::Physics::ignore_layer_collision(names::kRagdollLayer, names::kRagdollLayer, true);

  GameObject& root = scene.create(names::kRoot, parent);
  // Switched off before the controller is added, because its body, wheel and limb pointers are
  // filled in only at the end of build.
  root.set_active(false);
  root.set_tag(names::kRootTag);
  root.set_layer(engine::Physics::layer(names::kMotorcycleLayer));
  root.transform().set_position(position);
  auto& ctl = root.add_component<Motorcycle_Controller>();
  BikeBuilder(scene, def).build(root, ctl, options);
  // Otherwise the caller gets the root inactive and has to switch it on, which leaves room for
  // changes before the bike goes live.
  if (options.active) root.set_active(true);
  return root;
}

Motorcycle_Controller* controller_of(engine::GameObject& root) { return root.get_component<Motorcycle_Controller>(); }

}  // namespace game
