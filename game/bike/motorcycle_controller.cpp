#include "game/bike/motorcycle_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clone_map.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera/camera.h"
#include "game/audio/engine_sound.h"
#include "game/bike/bike_tags.h"
#include "game/camera/camera_follow_2d.h"
#include "game/camera/smooth_follow.h"
#include "game/state/shared_state.h"
#include "game/track/checkpoint.h"

namespace game {

namespace names = bike_names;

namespace {

float clamp_pitch(float p) { return std::clamp(p, 0.5f, 1.8f); }

// Depth-first search of `root`'s subtree by object name, hidden objects included.
engine::GameObject* find_below(engine::GameObject& root, const std::string& name) {
  for (engine::GameObject* c : root.children()) {
    if (c->name() == name) return c;
    if (engine::GameObject* g = find_below(*c, name)) return g;
  }
  return nullptr;
}

// The bike's own object of that name first, else any in the scene (HUD pieces may live outside).
engine::GameObject* find_named(engine::GameObject& bike, const std::string& name) {
  if (engine::GameObject* o = find_below(bike, name)) return o;
  return bike.scene().find(name, /*include_inactive=*/true);
}

// The steering choice is the menu's, in the shared state.
bool tilt_chosen() { return state::shared.menu.isAcceleormeter; }

engine::Collider* collider_of(const engine::Ref<engine::Rigidbody>& rb) {
  return rb ? rb->game_object().get_component<engine::Collider>() : nullptr;
}

}  // namespace

void Motorcycle_Controller::SetFalse() { isJump = false; }

void Motorcycle_Controller::start() {
  engine::Scene& sc = scene();
  engine::Input* input = runtime().service<engine::Input>();

  // Steering mode and the HUD control set that goes with it.
  const bool tilt = tilt_chosen();
  if (engine::GameObject* scripts = sc.find_with_tag(names::kScriptsTag, true)) {
    engine::GameObject* hud = find_below(*scripts, "HUD");
    if (!hud) hud = sc.find("HUD", true);
    if (hud) {
      if (engine::GameObject* buttons = hud->child(0)) buttons->set_active(!tilt);
      if (engine::GameObject* tilt_set = hud->child(1)) tilt_set->set_active(tilt);
    }
  }
  usingAccelerometer = tilt;
  if (input) input->set_multi_touch_enabled(true);
  // The score carries over; the rest of the run's status starts afresh.
  crash = false;
  crashed = false;
  isControllable = true;
  bFlip = 0;
  fFlip = 0;
  isJump = isAccBtn = isBrakeBtn = isLeftBtn = isRightBtn = false;
  // The touch buttons, by name.
  if (mobileButtons) {
    auto texture = [&](const char* name) -> engine::ui::OverlayTexture* {
      engine::GameObject* o = mobileButtons->find(name);
      return o ? o->get_component<engine::ui::OverlayTexture>() : nullptr;
    };
    throttleTexture = texture("throttle");
    brakeTexture = texture("brake");
    leftTexture = texture("left");
    rightTexture = texture("right");
  }
  // Flip effects and the score text, by name.
  engine::GameObject& self = game_object();
  if (engine::GameObject* o = find_named(self, names::kBackflipParticle))
    backflipParticle = o->get_component<engine::ParticleSystem>();
  if (engine::GameObject* o = find_named(self, names::kFrontflipParticle))
    frontflipParticle = o->get_component<engine::ParticleSystem>();
  if (engine::GameObject* o = find_named(self, names::kScoreText)) scoreText = o->get_component<engine::ui::Text>();
  refresh_score_text();
  if (scoreText) scoreText->color = scoreTextColor;
  if (body) follow(body->game_object());
  // The wheels sit inside the frame's outline, and the rider rides inside the bike.
  if (engine::Collider* frame = collider_of(body)) {
    if (engine::Collider* c = collider_of(frontWheel)) engine::Physics::ignore_collision(*c, *frame, true);
    if (engine::Collider* c = collider_of(rearWheel)) engine::Physics::ignore_collision(*c, *frame, true);
  }
  engine::Physics::ignore_layer_collision(names::kMotorcycleLayer, names::kRagdollLayer, true);
  engine::Physics::ignore_layer_collision(names::kMotorcycleLayer, names::kMotorcycleLayer, true);
  if (body) audioSource = body->game_object().get_component<engine::AudioSource>();
  // Neither wheel spins faster than the drive allows.
  if (rearWheel) rearWheel->max_angular_velocity = speed;
  if (frontWheel) frontWheel->max_angular_velocity = speed;
}

void Motorcycle_Controller::fixed_update() {
  const float dt = static_cast<float>(engine::Time::fixed_delta_time);
  engine::Input* input = runtime().service<engine::Input>();

  // Jump: also after the finish line, from the last ground result.
  const bool space = input && input->get_key_down("space");
  if ((isJump || space) && onGround && body) {
    body->add_force(accelerate ? glm::vec3(2, 20, 0) : glm::vec3(1, 30, 0), engine::ForceMode::impulse);
    invoke(&Motorcycle_Controller::SetFalse, 0.1);
  }
  // Past the finish or crashed: no drive, no lean, no ground test.
  if (!isControllable) {
    if (dirt) dirt->stop();
    return;
  }
  // Nitro.
  if (isNos) {
    NOS = 85.0f;
    if (rearWheel) {
      rearWheel->max_angular_velocity = NOS;
      rearWheel->set_freeze_rotation(false);
      rearWheel->add_torque({0, 0, -NOS * dt}, engine::ForceMode::impulse);
    }
    if (Particle1) Particle1->set_active(true);
    if (nosFillImage) {
      nosFillImage->set_fill_amount(nosFillImage->fill_amount() - dt / 3.0f);
      if (nosFillImage->fill_amount() <= 0.0f) {
        isNos = false;
        if (rearWheel) rearWheel->max_angular_velocity = speed;
      }
    }
  } else {
    if (body)
      if (engine::GameObject* flame = body->game_object().child(1))
        if (auto* ps = flame->get_component<engine::ParticleSystem>()) ps->stop();
    if (Particle1) Particle1->set_active(false);
    NOS = 1.0f;
  }
  // Throttle, on top of any nitro.
  if (accelerate && rearWheel) {
    rearWheel->set_freeze_rotation(false);
    rearWheel->add_torque({0, 0, -speed * dt}, engine::ForceMode::impulse);
  }
  // A locked rear wheel is the brake.
  if (rearWheel) rearWheel->set_freeze_rotation(brake);
  // Attitude: lean torques on the frame, from tilt or from the lean input.
  if (body) {
    if (usingAccelerometer) {
      const glm::vec3 a = input ? input->acceleration() : glm::vec3(0.0f);
      const float f = forMobile ? std::fabs(a.y) : -a.x;
      const float k = inAir ? inAirRotationSpeed : groundedWeightFactor;
      body->add_torque({0, 0, f * k * 100.0f * dt}, engine::ForceMode::force);
    }
    // In tilt steering the HUD's lean controls only move the rider; the keys (and the stick) still
    // lean the bike, so a keyboard player who chose tilt is not left without a lean.
    if ((left || right) && (!usingAccelerometer || keys_lean_)) {
      const float f = forMobile ? std::fabs(input ? input->acceleration().x : 0.0f) : 1.0f;
      if (left) {
        const float z = inAir ? f * inAirRotationSpeed * 600.0f * dt : f * groundedWeightFactor * 100.0f * fig * dt;
        body->add_torque({0, 0, z}, engine::ForceMode::force);
        if (!accelerate && rearWheel) rearWheel->add_torque({0, 0, -0.5f * dt}, engine::ForceMode::impulse);
      } else {
        const float z =
            inAir ? -f * inAirRotationSpeed * 100.0f * fig2 * dt : -f * groundedWeightFactor * 200.0f * fig * dt;
        body->add_torque({0, 0, z}, engine::ForceMode::force);
        if (!accelerate && frontWheel) frontWheel->add_torque({0, 0, 0.5f * dt}, engine::ForceMode::impulse);
      }
    }
  }
  // Ground test under the rear wheel, along the frame's down.
  if (rearWheel && body) {
    const glm::vec3 from = rearWheel->game_object().transform().position();
    const glm::vec3 down = -body->game_object().transform().up();
    engine::RaycastHit h;
    if (engine::Physics::raycast(scene(), from, down, h, 0.4f)) {
      hit = h;
      onGround = h.collider && h.collider->game_object().compare_tag(names::kGroundTag);
      inAir = false;
    } else {
      hit = {};
      onGround = false;
      inAir = true;
    }
  }
}

void Motorcycle_Controller::update() {
  const float dt = static_cast<float>(runtime().time().delta_time);
  engine::Input* input = runtime().service<engine::Input>();

  if (isControllable) {
    if (forMobile) read_mobile_input();
    else read_desktop_input();
    detect_flips();
    if (leftORright) lean_rider(dt);
    if (accelerate && rearWheel) {
      const float w2 = glm::dot(rearWheel->angular_velocity(), rearWheel->angular_velocity());
      // With the drive cut to 0 (on a ship) a spinning wheel revs flat out and a still one idles,
      // rather than the pitch turning into NaN for good.
      const float revs = speed > 0.0f ? w2 / speed : (w2 > 0.0f ? 1e9f : 0.0f);
      pitch = clamp_pitch(revs * 2.0f * dt + 1.0f);
    } else {
      pitch = clamp_pitch(pitch - 2.0f * dt);
    }
  }
  if (crash && !crashed) react_to_crash();

  pitch = clamp_pitch(pitch - 2.0f * dt);
  game::SetEnginePitch(audioSource.get(), pitch);

  if (!input) return;
  // Restart: R or a two-finger tap, once the crash has been handled.
  if (input->get_key_down("r") || first_touch_began(2)) {
    if (crashed) {
      score = 0;
      runtime().scenes().reload();
    }
  }
  // Respawn at the last checkpoint volume: C or a tap.
  if (state::shared.checkpoint.lastPoint) {
    if (input->get_key_down("c") || first_touch_began(1)) {
      // Without a template to copy, the wreck stays: better than no bike at all.
      if (crashed && Checkpoint::Reset()) scene().destroy(game_object());
    }
  }
}

void Motorcycle_Controller::read_mobile_input() {
  engine::Input* input = runtime().service<engine::Input>();
  accelerate = brake = left = right = leftORright = false;
  if (!input) return;
  const engine::ScreenOrientation o = input->orientation();
  if (usingAccelerometer &&
      (o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight)) {
    const float ax = input->acceleration().x;
    if (ax > 0.07f) left = true;
    if (ax < -0.07f) right = true;
    leftORright = left || right;
  }
  auto hits = [](const engine::Ref<engine::ui::OverlayTexture>& t, glm::vec2 p) {
    return t && t->hit_test_bottom_left(p);
  };
  for (const engine::Touch& t : input->touches()) {
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
    if (hits(throttleTexture, t.position)) accelerate = true;
    if (hits(brakeTexture, t.position)) brake = true;
    if (hits(leftTexture, t.position)) left = true;
    if (hits(rightTexture, t.position)) right = true;
    if (left || right) leftORright = true;
  }
}

void Motorcycle_Controller::read_desktop_input() {
  engine::Input* input = runtime().service<engine::Input>();
  const float h = input ? input->get_axis_raw("Horizontal") : 0.0f;
  const float v = input ? input->get_axis_raw("Vertical") : 0.0f;
  // Game-controller buttons 2 and 1 (X and B on most pads) throttle and brake.
  const bool pad_gas = input && input->get_gamepad_button(2);
  const bool pad_brake = input && input->get_gamepad_button(1);
  keys_lean_ = h != 0.0f;
  leftORright = h != 0.0f || isLeftBtn || isRightBtn;
  right = h > 0.0f || isRightBtn;
  left = h < 0.0f || isLeftBtn;
  accelerate = v > 0.0f || isAccBtn || pad_gas;
  brake = v < 0.0f || isBrakeBtn || pad_brake;
}

void Motorcycle_Controller::detect_flips() {
  if (!body) return;
  const float z = body->game_object().transform().euler_angles().z;
  if (z > 210.0f && z < 220.0f) flip = true;
  if (z > 320.0f && flip) {
    flip = false;
    if (backflipParticle) backflipParticle->emit(1);
    score += 100;
    refresh_score_text();
    bFlip += 1;
    if (nosFillImage) nosFillImage->set_fill_amount(0.5f);
  }
  if (z < 30.0f && flip) {
    flip = false;
    if (frontflipParticle) frontflipParticle->emit(1);
    score += 150;
    refresh_score_text();
    fFlip += 1;
    if (nosFillImage) nosFillImage->set_fill_amount(0.5f);
  }
}

void Motorcycle_Controller::lean_rider(float dt) {
  if (!hips) return;
  const float t = std::clamp(leanSpeed * dt, 0.0f, 1.0f);
  if (left) hips->target_position = glm::mix(hips->target_position, leanBackwardTargetPosition, t);
  if (right) hips->target_position = glm::mix(hips->target_position, leanForwardTargetPosition, t);
}

void Motorcycle_Controller::refresh_score_text() {
  if (scoreText) scoreText->text = "SCORE : " + std::to_string(score);
}

void Motorcycle_Controller::follow(engine::GameObject& what) {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  if (is2D) {
    if (auto* c = cam->game_object().get_component<CameraFollow2D>()) c->target = &what;
  } else {
    if (auto* c = cam->game_object().get_component<SmoothFollow>()) c->target = &what;
  }
}

void Motorcycle_Controller::react_to_crash() {
  // Watch the rider tumble rather than the bike.
  if (leftHand) follow(leftHand->game_object());
  // Let go of the rider.
  engine::Scene& sc = scene();
  for (engine::Joint* j : {static_cast<engine::Joint*>(leftHand.get()), static_cast<engine::Joint*>(rightHand.get()),
                           static_cast<engine::Joint*>(leftFoot.get()), static_cast<engine::Joint*>(rightFoot.get()),
                           static_cast<engine::Joint*>(hips.get())})
    if (j) sc.destroy_now(*j);
  // Bike and rider bump into each other from now on.
  engine::Physics::ignore_layer_collision(names::kMotorcycleLayer, names::kRagdollLayer, false);
  // A 3D bike may now fall out of the course plane.
  if (!is2D)
    for (auto* rb : {body.get(), frontFork.get(), rearFork.get(), frontWheel.get(), rearWheel.get()})
      if (rb) rb->clear_constraints();
  isControllable = false;
  crashed = true;
}

void Motorcycle_Controller::remap_refs(const engine::CloneMap& map) {
  for (auto* rb : {&body, &frontFork, &rearFork, &frontWheel, &rearWheel}) *rb = map.map(*rb);
  for (auto* j : {&leftHand, &rightHand, &leftFoot, &rightFoot}) *j = map.map(*j);
  hips = map.map(hips);
  mobileButtons = map.map(mobileButtons);
  Particle1 = map.map(Particle1);
  for (auto* t : {&throttleTexture, &brakeTexture, &leftTexture, &rightTexture}) *t = map.map(*t);
  for (auto* p : {&dirt, &backflipParticle, &frontflipParticle}) *p = map.map(*p);
  nosFillImage = map.map(nosFillImage);
  scoreText = map.map(scoreText);
  audioSource = map.map(audioSource);
}

bool Motorcycle_Controller::first_touch_began(int min_touches) const {
  engine::Input* input = runtime().service<engine::Input>();
  return input && input->touch_count() >= min_touches && input->get_touch(0).phase == engine::TouchPhase::Began;
}

}  // namespace game
