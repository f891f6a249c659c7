/*
 * Takes a read-only snapshot of one bike, mixing its own fields with the run status that all bikes
 * share through static references.
 */
#include "game/bike/bike_report.h"

#include <glm/geometric.hpp>

#include "game/bike/motorcycle_controller.h"

namespace game {

std::optional<nlohmann::json> read_bike_report(engine::Scene& scene) {
  const Motorcycle_Controller* bike = scene.find_component<Motorcycle_Controller>();
  if (!bike) return std::nullopt;
  // Without a frame body the root's position stands in, and speed and angle read 0.
  const engine::Rigidbody* frame = bike->body.get();
  const glm::vec3 p = frame ? frame->game_object().transform().position() : bike->game_object().transform().position();
  const glm::vec3 v = frame ? frame->velocity() : glm::vec3(0.0f);
  nlohmann::json out;
  out["position"] = {p.x, p.y};
  // Sideways z motion is left out: a velocity of (3, 4, 12) gives 5, not 13.
  out["speed"] = glm::length(glm::vec2(v.x, v.y));
  out["angle"] = frame ? frame->game_object().transform().euler_angles().z : 0.0f;
  out["onGround"] = bike->onGround;
  out["inAir"] = bike->inAir;
  // crash can be true while crashed is still false, until the controller's next update handles it.
  out["crash"] = Motorcycle_Controller::crash;
  out["crashed"] = Motorcycle_Controller::crashed;
  out["isControllable"] = Motorcycle_Controller::isControllable;
  out["score"] = Motorcycle_Controller::score;
  out["bFlip"] = Motorcycle_Controller::bFlip;
  out["fFlip"] = Motorcycle_Controller::fFlip;
  out["flip"] = bike->flip;
  // A bike with no gauge reads 0, the same as an empty one.
  out["nitro"] = bike->nosFillImage ? bike->nosFillImage->fill_amount() : 0.0f;
  out["isNos"] = bike->isNos;
  out["pitch"] = bike->pitch;
  return out;
}

}  // namespace game
