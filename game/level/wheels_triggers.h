#pragma once
// WheelsTriggers: the script on each wheel for the solid pieces it touches. Pipes and containers
// turn see-through while a wheel is on them and solid again when the rear wheel leaves; a
// breaking bridge drops its section shortly after the rear wheel lands on it and pulls the
// camera back; a broken bridge sets its rig going and stops the throttle; a slow zone brings the
// camera in and the throttle down; a reset piece puts both back.
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"

namespace game {

class SmoothFollow;

class WheelsTriggers : public engine::Component {
 public:
  engine::MaterialPtr pipeOrigMat;       ///< back on a pipe when the rear wheel leaves it
  engine::MaterialPtr pipeTranMat;       ///< on a pipe or container while a wheel touches it
  engine::MaterialPtr containerOrigMat;  ///< back on a container when the rear wheel leaves it
  float camDistance = 0.0f;              ///< the follow camera's distance at the start
  float camHeight = 0.0f;                ///< and its height (kept)

  /// How long a bridge section holds after the rear wheel lands on it.
  static constexpr double kBridgeHold = 0.1;
  /// The follow distances over a breaking bridge and in a slow zone, and the slow zone's speed.
  static constexpr float kBridgeCamDistance = 12.0f, kSlowCamDistance = 6.0f, kSlowSpeed = 5.0f;

  void start() override;
  void on_collision_enter(engine::Collision& collision) override;
  void on_collision_exit(engine::Collision& collision) override;

 private:
  engine::Sequence drop(engine::Ref<engine::Rigidbody> section);
  bool is_rear_wheel() const;
  SmoothFollow* camera() const;
  void restore_speed_and_camera() const;
};

}  // namespace game
