#pragma once
// Checkpoint: a volume on the track that remembers itself as `lastPoint` when the bike passes,
// so that after a crash a fresh bike can be made there with the score it had then.
#include <string>

#include <glm/vec4.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "game/state/shared_state.h"

namespace game {

class Checkpoint : public engine::Component {
 public:
  /// The checkpoint volume passed last (class-wide, in the shared state).
  static inline engine::Ref<engine::GameObject>& lastPoint = state::shared.checkpoint.lastPoint;

  /// The bike template a respawn copies (every volume of a scene uses the player's bike).
  engine::Ref<engine::GameObject> motorcyclePrefab;
  std::string tagToCheck = "Player";
  glm::vec4 activatedColor{0.0f, 1.0f, 0.0f, 1.0f};
  /// The part of the checkpoint that lights up when it is taken.
  engine::Ref<engine::MeshRenderer> objectToChangeColor;
  engine::Ref<engine::AudioSource> audioSource;

  /// Makes a new bike from the template at `lastPoint`'s position, unrotated, and puts the score
  /// back to what it was when that checkpoint was taken. Does nothing without both, and then
  /// returns false, so the caller keeps the bike it has.
  static bool Reset();

  void start() override;
  void on_trigger_enter(engine::Collider& other) override;
  void remap_refs(const engine::CloneMap& map) override;

 private:
  static inline engine::Ref<engine::GameObject>& moto = state::shared.checkpoint.moto;
  static inline int& scoreAtLastPoint = state::shared.checkpoint.scoreAtLastPoint;
};

}  // namespace game
