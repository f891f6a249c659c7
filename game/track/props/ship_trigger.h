#pragma once
// shipTrigger: a volume at a ship's landing that lets the bike off. When the rider comes in, or
// while the ship lies in it, the animation player there is set going and the bike is set free of
// the ship, so it no longer sails along.
#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace game {

class shipTrigger : public engine::Component {
 public:
  void on_trigger_enter(engine::Collider& other) override;
  void on_trigger_stay(engine::Collider& other) override;

 private:
  static void release(engine::GameObject& from);
};

}  // namespace game
