#pragma once
// SplashVideo: goes straight on to the main menu (scene list position 1) when its object starts.
#include "engine/core/component.h"

namespace game {

class SplashVideo : public engine::Component {
 public:
  void start() override;
};

}  // namespace game
