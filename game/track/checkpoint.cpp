/*
 * Taking a volume records it and the current score in class-wide state, and a respawn builds a
 * fresh bike from that record, with the template that start() put there.
 */
#include "game/track/checkpoint.h"

#include "engine/core/clone_map.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"

namespace game {

bool Checkpoint::Reset() {
  if (!moto || !lastPoint) return false;
  engine::Scene& scene = lastPoint->scene();
  engine::GameObject& bike =
      scene.instantiate(*moto, lastPoint->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The template is kept hidden; its copy is the bike in play.
  bike.set_active(true);
  state::shared.bike.score = scoreAtLastPoint;
  return true;
}

void Checkpoint::start() {
  if (!audioSource) audioSource = game_object().get_component<engine::AudioSource>();
  moto = motorcyclePrefab;
}

void Checkpoint::on_trigger_enter(engine::Collider& other) {
  // Entering the volume taken last changes nothing, so its recorded score stays that of the first
  // pass.
  if (lastPoint == engine::Ref<engine::GameObject>(&game_object())) return;
  if (other.game_object().tag() != tagToCheck) return;
  lastPoint = &game_object();
  if (objectToChangeColor) objectToChangeColor->material().color = activatedColor;
  if (audioSource) audioSource->play();
  scoreAtLastPoint = state::shared.bike.score;
}

// Points a copied volume at the lamp and audio source copied with it.
void Checkpoint::remap_refs(const engine::CloneMap& map) {
  objectToChangeColor = map.map(objectToChangeColor);
  audioSource = map.map(audioSource);
}

}  // namespace game
