/*
 * Turns a star's tag into its entry and collects the star. The sound and the smoke are looked up
 * by name and skipped one by one if absent, while the flag and the count are updated regardless.
 */
#include "game/level/star_pickup.h"

#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/render/particles/particle_system.h"
#include "game/state/shared_state.h"

namespace game {

int star_index(std::string_view tag) {
  static constexpr std::array<std::string_view, 3> kStars{"star1", "star2", "star3"};
  for (int i = 0; i < 3; ++i)
    if (tag == kStars[static_cast<std::size_t>(i)]) return i;
  return -1;
}

void pick_up_star(engine::GameObject& star, int index) {
  // A wheel and the rider can meet it in the same step: it counts once.
  if (star.destroy_pending()) return;
  engine::Scene& scene = star.scene();
  if (engine::GameObject* sounds = scene.find("AudioSources"))
    if (engine::GameObject* first = sounds->child(0))
      if (auto* source = first->get_component<engine::AudioSource>()) source->play();
  if (engine::GameObject* smoke = scene.find("CoinSmoke")) {
    smoke->transform().set_position(star.transform().position());
    if (auto* particles = smoke->get_component<engine::ParticleSystem>()) particles->play();
  }
  // The index is not checked here, so a caller must first rule out the -1 that star_index gives
  // for other tags.
  state::shared.level.isStar[static_cast<std::size_t>(index)] = true;
  ++state::shared.rider.Star;
  // The request to destroy comes last because the smoke needs the star's position.
  scene.destroy(star);
}

}  // namespace game
