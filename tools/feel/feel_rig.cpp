/*
 * Loads a feel course with one bike, steps it frame by frame and reads the bike's state back for
 * the measurements. ride() has to come first: it stores the course and the bike, which the scene's
 * builder reads while loading, and attaches a probe to the rider's torso. After that callers
 * alternate key() and frames(). The readings look the bike up in the active scene on each call, so
 * they hold no pointers from an earlier ride.
 */
#include "tools/feel/feel_rig.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/bike/bike_tags.h"
#include "game/state/shared_state.h"

namespace feel {

namespace names = game::bike_names;

// Sits on the rider's torso, whose trigger covers body and head: anything but a wheel-only
// contact that reaches it would end a run.
struct Rig::Probe : engine::Component {
  // Once set it stays set, so a brief touch between two readings is not lost. Each ride() attaches
  // a new probe, which starts clear.
  bool hit = false;
  void on_trigger_enter(engine::Collider& other) override {
    if (other.game_object().compare_tag(names::kGroundTag)) hit = true;
  }
};

Rig::Rig() : runtime_(&clock_) {
  input_ = &runtime_.set_service(std::make_shared<engine::Input>());
  runtime_.set_input_hook([this] { input_->begin_frame(); });
  runtime_.scenes().add("feel", [this](engine::Scene& s) { build_course(s, course_, def_); });
}

// Scenes go first, while the input, course and bike members they were built with still exist.
Rig::~Rig() { runtime_.scenes().unload_all(); }

void Rig::ride(Course course, const game::BikeDef& bike) {
  course_ = course;
  def_ = bike;
  release_all();
  game::state::shared.reset();
  runtime_.scenes().load(0);
  time_ = 0.0;
  // The old probe belonged to the previous scene. Until the new one is attached, rider_hit()
  // answers false.
  probe_ = nullptr;
  frames(1);
  engine::GameObject* torso = bike_root().find(names::kRider)->find(names::kTorso);
  probe_ = &torso->add_component<Probe>();
}

void Rig::frames(int n) {
  for (int i = 0; i < n; ++i) {
    clock_.advance(kFrame);
    runtime_.frame(kFrame);
    time_ += kFrame;
  }
}

void Rig::key(const char* name, bool down) {
  // Only a change is passed on, so callers can state the wanted key position every frame without
  // repeating the press.
  if (down && !input_->get_key(name)) input_->key_down(name);
  else if (!down && input_->get_key(name)) input_->key_up(name);
}

void Rig::release_all() {
  for (const char* k : {"up", "down", "left", "right"}) key(k, false);
}

engine::GameObject& Rig::bike_root() const { return *runtime_.active_scene()->find_with_tag(names::kRootTag); }

game::Motorcycle_Controller& Rig::bike() const { return *bike_root().get_component<game::Motorcycle_Controller>(); }

glm::vec2 Rig::position() const { return glm::vec2(frame().position()); }
glm::vec2 Rig::velocity() const { return glm::vec2(frame().velocity()); }

float Rig::pitch_deg() const {
  const float z = frame().game_object().transform().euler_angles().z;
  // Folds the upper half of the circle to negative angles: 350 becomes -10, while 180 stays 180.
  return z > 180.0f ? z - 360.0f : z;
}

float Rig::spin_deg() const { return glm::degrees(frame().angular_velocity().z); }

bool Rig::rider_hit() const { return probe_ && probe_->hit; }

bool Rig::wheel_down(bool front) const {
  const engine::Rigidbody& w = front ? *bike().frontWheel : *bike().rearWheel;
  const float r = front ? def_.front_radius : def_.rear_radius;
  const glm::vec3 p = w.position();
  // The gap is taken straight down from the tyre's lowest point. With a radius of 0.30 and the
  // axle 0.33 above the ground it is 0.03, which counts as down, as does a tyre pressed below the
  // line.
  return p.y - r - ground_height(course_, p.x) < 0.04f;
}

}  // namespace feel
