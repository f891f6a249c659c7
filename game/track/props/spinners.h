#pragma once
// Props that turn by themselves: `rotate` spins its object 1° a frame about its own z axis,
// `rotateRamp` 1° a frame about its own y axis (so both follow the frame rate). `rotateFan` marks a
// fan's blades; their spin is the fan's animation.
#include "engine/core/component.h"

namespace game {

class rotate : public engine::Component {
 public:
  void update() override;
};

class rotateRamp : public engine::Component {
 public:
  void update() override;
};

class rotateFan : public engine::Component {};

}  // namespace game
