/*
 * Sorts the solid pieces a wheel hits by tag and changes their look, the bike's speed or the
 * follow camera. The camera and the bike are looked up at each use, and if either is missing its
 * part is skipped. The camera distance saved at the start is what a reset returns to, while the
 * speed comes from the shared state.
 */
#include "game/level/wheels_triggers.h"

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/bike_tags.h"
#include "game/bike/motorcycle_controller.h"
#include "game/camera/smooth_follow.h"
#include "game/level/game_play_design.h"
#include "game/state/shared_state.h"

namespace game {

namespace {

void set_look(engine::GameObject& o, const engine::MaterialPtr& material) {
  if (auto* renderer = o.get_component<engine::MeshRenderer>()) renderer->set_material(material);
}

Motorcycle_Controller* player_bike() {
  return state::shared.rider.playerBike ? state::shared.rider.playerBike->get_component<Motorcycle_Controller>()
                                        : nullptr;
}

}  // namespace

bool WheelsTriggers::is_rear_wheel() const { return game_object().name() == bike_names::kRearWheel; }

SmoothFollow* WheelsTriggers::camera() const {
  GamePlayDesign* controller = GamePlayDesign::instance.get();
  return controller && controller->mainCam ? controller->mainCam->get_component<SmoothFollow>() : nullptr;
}

// The distance has to be read before any piece changes it, because it is the value later restored.
void WheelsTriggers::start() {
  if (SmoothFollow* follow = camera()) {
    camDistance = follow->distance;
    camHeight = follow->height;
  }
}

// It sets fixed values instead of undoing a change, so it may run repeatedly: a reset piece
// triggers it when either wheel lands and again when the rear wheel leaves.
void WheelsTriggers::restore_speed_and_camera() const {
  if (SmoothFollow* follow = camera()) follow->distance = camDistance;
  if (Motorcycle_Controller* bike = player_bike()) bike->speed = state::shared.rider.bikesSpeed;
}

void WheelsTriggers::on_collision_enter(engine::Collision& collision) {
  engine::GameObject* o = collision.game_object;
  if (!o) return;
  const std::string& tag = o->tag();
  if (tag == "pipe" || tag == "container") {
    set_look(*o, pipeTranMat);
  } else if (tag == "bridge break" && is_rear_wheel()) {
    // The section keeps holding for a moment, but the camera pulls back at once.
    if (auto* section = o->get_component<engine::Rigidbody>()) start_sequence(drop(section));
    if (SmoothFollow* follow = camera()) follow->distance = kBridgeCamDistance;
  } else if (tag == "broken bridge") {
    // The animator is searched for up the hierarchy, so the piece that was hit can be a child of
    // the animated rig.
    if (auto* animator = o->get_component_in_parent<engine::anim::Animator>()) animator->set_enabled(true);
    if (Motorcycle_Controller* bike = player_bike()) {
      bike->speed = 0.0f;
      // Zero speed takes away the drive; freezing the rotation also keeps the wheel from rolling
      // on.
      if (bike->rearWheel) bike->rearWheel->set_freeze_rotation(true);
    }
  } else if (tag == "speed slow") {
    if (SmoothFollow* follow = camera()) follow->distance = kSlowCamDistance;
    if (Motorcycle_Controller* bike = player_bike()) bike->speed = kSlowSpeed;
  } else if (tag == "break bridge reset cam") {
    restore_speed_and_camera();
  }
}

void WheelsTriggers::on_collision_exit(engine::Collision& collision) {
  engine::GameObject* o = collision.game_object;
  // The front wheel is ignored here, so a pipe or container stays see-through until the rear wheel
  // is off it.
  if (!o || !is_rear_wheel()) return;
  const std::string& tag = o->tag();
  if (tag == "pipe") set_look(*o, pipeOrigMat);
  else if (tag == "container") set_look(*o, containerOrigMat);
  else if (tag == "break bridge reset cam") restore_speed_and_camera();
}

engine::Sequence WheelsTriggers::drop(engine::Ref<engine::Rigidbody> section) {
  co_await engine::wait(kBridgeHold);
  // A kinematic body ignores gravity, so clearing the flag is what lets the section fall. The
  // reference is tested because the section may be gone after the wait.
  if (section) section->set_kinematic(false);
}

}  // namespace game
