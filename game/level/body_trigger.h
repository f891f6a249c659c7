#pragma once
// BodyTrigger: the script on the rider's body. Whatever enters its trigger volume is told apart
// by tag: the finish line wins the run, a few track features are harmless or set moving parts
// going, stars are picked up, signals record a checkpoint, and anything else the rider touches
// (the ground included) is a crash. It also runs the finish routine once the line is crossed.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/state/shared_state.h"

namespace game {

class BodyTrigger : public engine::Component {
 public:
  // Class-wide fields (the rider's part of the shared state).
  static inline bool& finish = state::shared.rider.finish;
  static inline int& Star = state::shared.rider.Star;
  static inline engine::Ref<engine::GameObject>& playerBike = state::shared.rider.playerBike;
  static inline float& bikesSpeed = state::shared.rider.bikesSpeed;

  // The three crash sounds (set by the scene) and the sources made for them at start.
  engine::ClipRef bonesCrackSound, hitSound, oohCrowdSound;
  engine::Ref<engine::AudioSource> bonesCrackSC, hitSC, oohCrowdSC;
  /// Found by the names "win text" and "crash text" at start, then hidden and tinted.
  engine::Ref<engine::ui::Text> winText, crashText;
  glm::vec4 winTextColor{1.0f, 0.78f, 0.24f, 1.0f};
  glm::vec4 crashTextColor{0.9f, 0.28f, 0.3f, 1.0f};
  /// The start signal light, found by the tag "greenlight".
  engine::Ref<engine::GameObject> GreenLight;
  /// The camera whose 3D follow the "Change camera" tag changes.
  engine::Ref<engine::GameObject> BikeCamera;

  /// Seconds from the finish line to the finish routine.
  static constexpr double kFinishDelay = 0.7;

  /// The finish routine: locks the rear wheel, raises "levels", completes the level, credits the
  /// coins and fills the complete panel.
  void enableFinishDialog();

  void start() override;
  /// The rider's body is one volume made of several colliders: a collider is dispatched when it
  /// first touches any of them, not again for each one.
  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;

  /// Runs the dispatch table for a collider entering the volume.
  void dispatch(engine::Collider& other);

 private:
  struct Touch {
    engine::Ref<engine::Collider> collider;
    int count = 0;
  };
  std::vector<Touch> touching_;

  void record_signal(engine::GameObject& signal);
  void crash_into();
};

}  // namespace game
