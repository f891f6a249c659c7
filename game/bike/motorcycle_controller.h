#pragma once
// Motorcycle_Controller: the script on the bike's root. Each frame it reads touch, keys and tilt
// into its input flags, leans the rider, counts flips and sets the engine pitch; each physics step
// it turns the flags into impulses and torques (jump, nitro, throttle, brake, lean) and casts the
// ground ray. On a crash it lets the rider go as a ragdoll and offers restart and respawn.
#include <glm/glm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_texture.h"
#include "engine/ui/text.h"
#include "game/state/shared_state.h"

namespace game {

class Motorcycle_Controller final : public engine::Component {
 public:
  // Class-wide fields (the bike's part of the shared state).
  static inline bool& crash = state::shared.bike.crash;
  static inline bool& crashed = state::shared.bike.crashed;
  static inline bool& isControllable = state::shared.bike.isControllable;
  static inline int& score = state::shared.bike.score;
  static inline int& bFlip = state::shared.bike.bFlip;
  static inline int& fFlip = state::shared.bike.fFlip;
  static inline float& NOS = state::shared.bike.NOS;

  // Tuning (the prefab may override these).
  float speed = 60.0f;
  float groundedWeightFactor = 20.0f;
  float inAirRotationSpeed = 10.0f;
  float leanSpeed = 2.0f;
  glm::vec3 leanBackwardTargetPosition{0.0f};
  glm::vec3 leanForwardTargetPosition{0.0f};

  // Configuration.
  bool forMobile = false;
  bool is2D = false;
  bool usingAccelerometer = false;  ///< copied from the menu's tilt choice at start

  // Parts of the bike.
  engine::Ref<engine::Rigidbody> body, frontFork, rearFork, frontWheel, rearWheel;
  engine::Ref<engine::HingeJoint> leftHand, rightHand, leftFoot, rightFoot;
  engine::Ref<engine::ConfigurableJoint> hips;
  engine::Ref<engine::GameObject> mobileButtons;
  engine::Ref<engine::ui::OverlayTexture> throttleTexture, brakeTexture, leftTexture, rightTexture;
  engine::Ref<engine::ParticleSystem> dirt;
  engine::Ref<engine::GameObject> Particle1;
  engine::Ref<engine::ui::Image> nosFillImage;
  engine::Ref<engine::ParticleSystem> backflipParticle, frontflipParticle;
  engine::Ref<engine::ui::Text> scoreText;
  glm::vec4 scoreTextColor{1.0f};
  engine::Ref<engine::AudioSource> audioSource;

  // Input flags: derived each frame, or held by the HUD buttons.
  bool accelerate = false, brake = false, left = false, right = false, leftORright = false;
  bool isAccBtn = false, isBrakeBtn = false, isLeftBtn = false, isRightBtn = false;
  bool isJump = false, isNos = false;

  // Results of the last physics step and frame.
  bool onGround = false, inAir = false;
  engine::RaycastHit hit;
  float pitch = 0.0f;
  bool flip = false;

  /// Clears `isJump`; runs 0.1 s after a jump impulse.
  void SetFalse();

  void start() override;
  void fixed_update() override;
  void update() override;
  /// A copied bike (a checkpoint respawn) drives its own parts, not the template's.
  void remap_refs(const engine::CloneMap& map) override;

 private:
  // Fixed multipliers of the lean torques; not for the scene to change.
  int fig = 10;
  int fig2 = 6;
  bool keys_lean_ = false;  ///< the lean comes from the keys or the stick this frame

  void read_mobile_input();
  void read_desktop_input();
  void detect_flips();
  void lean_rider(float dt);
  void refresh_score_text();
  void react_to_crash();
  void follow(engine::GameObject& what);
  bool first_touch_began(int min_touches) const;
};

}  // namespace game
