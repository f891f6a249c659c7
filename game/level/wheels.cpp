/*
 * Trigger callbacks note which fans the wheel is in, and the fixed update turns those flags into
 * pushes on the bike's body. Pipes and stars are dealt with at once in the callbacks, while a
 * loose piece of ground is handed to a timed sequence.
 */
#include "game/level/wheels.h"

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "game/bike/bike_tags.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/star_pickup.h"

namespace game {

namespace {

void set_look(engine::GameObject& o, const engine::MaterialPtr& material) {
  if (auto* renderer = o.get_component<engine::MeshRenderer>()) renderer->set_material(material);
}

}  // namespace

bool Wheels::is_rear_wheel() const { return game_object().name() == bike_names::kRearWheel; }

void Wheels::start() { isFanOn = false; }

void Wheels::fixed_update() {
  // The bike's controller is looked for on the wheel's direct parent; without it or its body no
  // push is applied.
  engine::GameObject* root = game_object().parent();
  Motorcycle_Controller* bike = root ? root->get_component<Motorcycle_Controller>() : nullptr;
  if (!bike || !bike->body) return;
  // Every wheel in a volume pushes on its own, so two wheels in a fan lift twice as hard.
  if (isFanOn)
    bike->body->add_force(bike->accelerate ? glm::vec3(0.1f, 1.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f),
                          engine::ForceMode::impulse);
  // An impulse is applied in full on each fixed step, so changing the step length changes how hard
  // the fans push.
  if (isFanOn2) bike->body->add_force({-10.0f, 0.0f, 0.0f}, engine::ForceMode::impulse);
}

void Wheels::on_trigger_enter(engine::Collider& other) {
  engine::GameObject& o = other.game_object();
  const std::string& tag = o.tag();
  if (tag == "pipe") set_look(o, pipeTranMat);
  if (tag == "fan") isFanOn = true;
  if (tag == "fan2") isFanOn2 = true;
  if (const int star = star_index(tag); star >= 0) pick_up_star(o, star);
}

void Wheels::on_trigger_exit(engine::Collider& other) {
  engine::GameObject& o = other.game_object();
  const std::string& tag = o.tag();
  // Only the rear wheel restores the look; otherwise the front wheel leaving would turn the pipe
  // solid with the rear one still inside.
  if (tag == "pipe" && is_rear_wheel()) set_look(o, pipeOrigMat);
  if (tag == "fan") isFanOn = false;
  if (tag == "fan2") isFanOn2 = false;
}

void Wheels::on_collision_enter(engine::Collision& collision) {
  engine::GameObject* o = collision.game_object;
  if (!o || o->tag() != bike_names::kGroundTag) return;
  // Only a piece with a body of its own is loose; the course itself stays.
  auto* body = o->get_component<engine::Rigidbody>();
  if (!body) return;
  start_sequence(release(body));
}

// The piece is held by reference and tested after the wait, since it may be gone by then.
engine::Sequence Wheels::release(engine::Ref<engine::Rigidbody> piece) {
  co_await engine::wait(kLooseHold);
  if (!piece) co_return;
  piece->set_drag(0.0f);
  piece->set_angular_drag(0.0f);
  piece->clear_constraints();
  // Waking the body comes after the constraints are cleared, so a piece at rest starts to move
  // with its new freedom.
  piece->wake_up();
  scene().destroy(piece->game_object(), kLooseFall);
}

}  // namespace game
