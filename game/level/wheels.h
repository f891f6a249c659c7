#pragma once
// Wheels: the script on each of the bike's wheels for the trigger volumes they roll through. Fans
// lift the bike ("fan") or blow against it ("fan2") while the wheel is inside; a pipe turns
// see-through as a wheel goes in and solid again when the rear wheel comes out; stars are picked
// up by a wheel as well as by the rider. A loose piece of ground (tagged "Ground" with a rigid
// body of its own) is let go shortly after a wheel lands on it, and taken away after its fall.
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"

namespace game {

class Wheels : public engine::Component {
 public:
  engine::MaterialPtr pipeOrigMat;  ///< a pipe's own look, back when the rear wheel leaves it
  engine::MaterialPtr pipeTranMat;  ///< a pipe's see-through look while a wheel is in it
  bool isFanOn = false;             ///< inside a lifting fan's volume
  bool isFanOn2 = false;            ///< inside a head-wind fan's volume

  /// How long a loose piece holds after a wheel lands on it, and how long it falls before it goes.
  static constexpr double kLooseHold = 0.35, kLooseFall = 2.0;

  void start() override;
  void fixed_update() override;
  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_exit(engine::Collider& other) override;
  void on_collision_enter(engine::Collision& collision) override;

 private:
  engine::Sequence release(engine::Ref<engine::Rigidbody> piece);
  bool is_rear_wheel() const;
};

}  // namespace game
