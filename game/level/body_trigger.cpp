/*
 * Decides what happens when the rider's body touches something, mostly by the tag of the touched
 * object. Enter and exit events keep a count for each collider, and the first touch goes on to
 * dispatch, which picks one reaction. Those reactions write the shared crash, finish and
 * checkpoint state, switch on animators or ask the level controller for a panel. The start method
 * must have run first, since it finds the bike, remembers its speed and makes the sound sources
 * that a crash plays.
 */
#include "game/level/body_trigger.h"

#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/audio/play_sound.h"
#include "game/bike/motorcycle_controller.h"
#include "game/camera/smooth_follow.h"
#include "game/level/game_play_design.h"
#include "game/level/star_pickup.h"

namespace game {

namespace {

using engine::GameObject;
using engine::anim::Animator;

void enable(Animator* animator) {
  if (animator) animator->set_enabled(true);
}

Animator* own_animator(GameObject& o) { return o.get_component<Animator>(); }
Animator* animator_up(GameObject& o) { return o.get_component_in_parent<Animator>(); }
Animator* animator_down(GameObject& o) { return o.get_component_in_children<Animator>(); }

void disable_box_collider(GameObject& o) {
  if (auto* box = o.get_component<engine::BoxCollider>()) box->set_enabled(false);
}

// Null when no object has the tag or the object lacks the component; callers then skip the panel.
GamePlayDesign* controller_by_tag(engine::Scene& scene) {
  GameObject* scripts = scene.find_with_tag("scripts");
  return scripts ? scripts->get_component<GamePlayDesign>() : nullptr;
}

Motorcycle_Controller* bike_of(const engine::Ref<GameObject>& bike) {
  return bike ? bike->get_component<Motorcycle_Controller>() : nullptr;
}

void play(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->play();
}

}  // namespace

void BodyTrigger::start() {
  // Touches counted before this start must not hide a first contact in the new run.
  touching_.clear();
  if (GamePlayDesign::instance) {
    GamePlayDesign& controller = *GamePlayDesign::instance;
    // A bike made afresh at a checkpoint volume replaces the one the controller knew.
    if (!controller.Player)
      if (auto* own = game_object().get_component_in_parent<Motorcycle_Controller>())
        controller.Player = own->game_object();
    playerBike = controller.Player;
  }
  // Kept so that the "ship" row can give the bike its speed back after "ship move" has set it to
  // 0.
  if (auto* bike = bike_of(playerBike)) bikesSpeed = bike->speed;

  GreenLight = scene().find_with_tag("greenlight");
  // The flag lives in the shared state, not in this object, so a true from an earlier run could
  // carry over. It would keep the level clock still and a crash from opening the try-again panel.
  finish = false;

  // Gives an empty reference when the object or its text is absent, so a scene may leave either
  // label out.
  auto hide_tinted = [this](const char* name, glm::vec4 color) -> engine::Ref<engine::ui::Text> {
    GameObject* o = scene().find(name, true);
    engine::ui::Text* text = o ? o->get_component<engine::ui::Text>() : nullptr;
    if (!text) return {};
    o->set_active(false);
    text->color = color;
    return text;
  };
  winText = hide_tinted("win text", winTextColor);
  crashText = hide_tinted("crash text", crashTextColor);

  // The rider sits on the bike's frame: that touch is no crash.
  GameObject* parent = game_object().parent();
  engine::Collider* own = game_object().get_component<engine::Collider>();
  engine::Collider* below = parent ? parent->get_component<engine::Collider>() : nullptr;
  if (own && below) engine::Physics::ignore_collision(*own, *below);

  // One source for each clip, because crash_into starts the three sounds together. They stay
  // silent until then, as play_on_awake is off.
  auto make_source = [this](const engine::ClipRef& clip) -> engine::Ref<engine::AudioSource> {
    auto& source = game_object().add_component<engine::AudioSource>();
    source.play_on_awake = false;
    source.set_linear_rolloff(1.0f, 500.0f);
    source.set_clip(clip);
    return source;
  };
  bonesCrackSC = make_source(bonesCrackSound);
  hitSC = make_source(hitSound);
  oohCrowdSC = make_source(oohCrowdSound);
}

void BodyTrigger::on_trigger_enter(engine::Collider& other) {
  // Entries whose collider is gone are dropped first, as no exit may ever come for them.
  std::erase_if(touching_, [](const Touch& t) { return !t.collider; });
  for (Touch& t : touching_)
    if (t.collider.get() == &other) {
      // A collider that touches two of the body's parts is dispatched once and counted to 2. The
      // first exit brings it to 1, the second to 0, and only then does a new touch dispatch again.
      ++t.count;
      return;
    }
  touching_.push_back({&other, 1});
  dispatch(other);
}

void BodyTrigger::on_trigger_exit(engine::Collider& other) {
  // The entry is only emptied inside the loop and erased after it, so the vector doesn't change
  // while it is being walked.
  for (Touch& t : touching_)
    if (t.collider.get() == &other && --t.count <= 0) t.collider.reset();
  std::erase_if(touching_, [](const Touch& t) { return !t.collider; });
}

// The rows are tried in order and the first that matches decides.
void BodyTrigger::dispatch(engine::Collider& other) {
  GameObject& o = other.game_object();
  const std::string& t = o.tag();

  // After a crash the line no longer wins: this row fails, and the last row needs a run without a
  // crash too.
  if (t == "Finish" && !state::shared.bike.crash) {
    finish = true;
    state::shared.bike.isControllable = false;
    PlaySound::StopEffect();
    if (PlaySound::instance) PlaySound::PlayEffect(PlaySound::audioEffect, PlaySound::instance->CrowdSound, 1.0f);
    // The flag, the controls and the sound change at once; only the finish routine waits.
    invoke(&BodyTrigger::enableFinishDialog, kFinishDelay);
  } else if (t == "fan" || t == "fan2") {
    // Fans push through the wheels.
  } else if (t == "pipe" && dynamic_cast<engine::BoxCollider*>(&other)) {
    // A pipe's box-shaped mouths are safe; its walls are not.
  } else if (t == "nos") {
  } else if (t == "water") {
    // Water opens the panel without going through crash_into, so the crash flag and the crash
    // sounds are left alone.
    if (GamePlayDesign* controller = controller_by_tag(scene())) controller->TryAgainPanel(0.1f);
  } else if (t == "signal") {
    record_signal(o);
  } else if (t == "greenlight") {
    if (GreenLight && GamePlayDesign::instance)
      if (auto* renderer = GreenLight->get_component<engine::MeshRenderer>())
        renderer->set_material(GamePlayDesign::instance->SignalLightGreen);
  } else if (t == "Change camera") {
    if (BikeCamera)
      if (auto* follow = BikeCamera->get_component<SmoothFollow>()) follow->heightDamping = 1.0f;
  } else if (const int star = star_index(t); star >= 0) {
    pick_up_star(o, star);
  } else if (t == "stage up trigger" || t == "sea saw trigger") {
    enable(animator_up(o));
  } else if (t == "straight path") {
    enable(animator_up(o));
    // With its box collider off, this trigger fires once only.
    disable_box_collider(o);
  } else if (t == "straight trigger child") {
    enable(animator_down(o));
  } else if (t == "ship move") {
    // Boarding: the bike rides along with the ship and stops driving itself.
    enable(animator_up(o));
    if (playerBike) playerBike->set_parent(o.parent(), true);
    disable_box_collider(o);
    if (auto* bike = bike_of(playerBike)) bike->speed = 0.0f;
  } else if (t == "stage stairs" || t == "moving stage") {
    enable(animator_up(o));
  } else if (t == "big moving stage") {
    if (o.parent()) enable(own_animator(*o.parent()));
  } else if (t == "ship") {
    enable(animator_down(o));
    // Landing undoes the boarding: the bike leaves the ship's hierarchy and gets back the speed
    // saved at start.
    if (playerBike) playerBike->set_parent(nullptr, true);
    if (auto* bike = bike_of(playerBike)) bike->speed = bikesSpeed;
  } else if (t == "circle plank" || t == "plank drop") {
    enable(own_animator(o));
  } else if (t == "hurdle break") {
    // One push for each of the first three children, by position; a child that is absent or has no
    // rigid body is passed over.
    static constexpr glm::vec3 kKnocks[] = {{50, 50, 40}, {50, 20, 30}, {50, 100, 40}};
    for (std::size_t i = 0; i < 3; ++i)
      if (GameObject* part = o.child(i))
        if (auto* body = part->get_component<engine::Rigidbody>())
          body->add_force(kKnocks[i], engine::ForceMode::force);
  } else if (t == "container up") {
    enable(animator_up(o));
  } else if (t == "Checkpoint") {
    // Respawn volumes look after themselves.
  } else if (!state::shared.bike.crash) {
    crash_into();
  }
}

// Each signal overwrites the position stored before it, so the last one touched is the checkpoint.
// The notice and the lamps are found by child position, so reordering the HUD or the signal's
// children would switch the wrong objects.
void BodyTrigger::record_signal(GameObject& signal) {
  state::shared.level.isCheckPointCollected = true;
  state::shared.level.checkPointsPosition = signal.transform().position();
  if (GamePlayDesign::instance && GamePlayDesign::instance->HUD)
    if (GameObject* notice = GamePlayDesign::instance->HUD->child(8))
      if (auto* animator = notice->get_component<Animator>()) animator->set_trigger("isChk");
  // Level 35 still swaps its lamps; from level 36 on they stay as the scene has them.
  if (state::shared.menu.CurrentLevel <= 35) {
    if (GameObject* green = signal.child(2)) green->set_active(true);
    if (GameObject* red = signal.child(1)) red->set_active(false);
  }
}

void BodyTrigger::crash_into() {
  // Set first, as the last row of dispatch tests it: further touches of the ground don't start a
  // second crash while it stays true.
  state::shared.bike.crash = true;
  play(bonesCrackSC);
  play(hitSC);
  play(oohCrowdSC);
  // A fall after the finish line still sounds and sets the crash flag, but no try-again panel
  // covers the win.
  if (!finish)
    if (GamePlayDesign* controller = controller_by_tag(scene())) controller->TryAgainPanel(0.1f);
}

}  // namespace game
